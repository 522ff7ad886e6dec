#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/ui/ButtonBox.h"

// Asks for a player's name and gender: for the first player (type 1, who
// cannot skip it) or for a further one over the players box (type 2). The
// name is typed into a field with a blinking caret; OK is enabled once the
// name holds more than spaces.
class CNameBox : public CButtonBox {
 public:
  static constexpr size_t kMaxNameLength = 31;
  static constexpr float kCaretSeconds = 0.33f;

  CNameBox() = default;
  ~CNameBox() override;

  void Init(std::int16_t type, std::u16string_view textKey) override;
  // Fade and hover, then the caret's blink.
  void Update(float dt) override;
  void Render() override;
  // OK as in every box; a gender area even while the box fades in.
  void OnMouseDown(std::int16_t x, std::int16_t y) override;
  // Typing, Backspace, Enter and (for a further player) Escape.
  void OnKey(std::uint16_t character) override;
  // The first player gets a profile of their own; a further one is handed
  // to the players box beneath.
  void OnConfirm() override;

  // Not empty and more than spaces.
  static bool IsValidName(std::u16string_view text);

  const std::u16string& Name() const { return name_; }
  std::uint16_t Gender() const { return gender_; }
  bool IsCaretOn() const { return caretOn_; }
  const platform::Rect& NameRect() const { return nameRect_; }

 protected:
  std::vector<C2DObject*> OwnImages() override;

 private:
  void ConfirmFirstPlayer();
  void ConfirmFurtherPlayer();

  std::u16string name_;
  platform::Rect nameRect_;
  std::unique_ptr<C2DObject> caret_;
  float caretTimer_ = 0.0f;
  bool caretOn_ = false;
  std::unique_ptr<C2DObject> genderMark_;
  std::uint16_t gender_ = 0;
  std::array<platform::Rect, 2> genderRects_;
};
