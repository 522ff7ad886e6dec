#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/2DObject.h"
#include "platform/Rect.h"

class CodeRequests;

// The box types that have buttons, actions, classes or words of their own;
// every other type is a plain box without buttons.
inline constexpr std::int16_t kQuitQuestionBox = 0;
inline constexpr std::int16_t kFirstPlayerBox = 1;
inline constexpr std::int16_t kFurtherPlayerBox = 2;
inline constexpr std::int16_t kPlayersBox = 3;
inline constexpr std::int16_t kDeletePlayerBox = 4;
inline constexpr std::int16_t kOptionsBox = 5;
inline constexpr std::int16_t kInGameMenuBox = 6;
inline constexpr std::int16_t kClueBox = 8;
// Notices with OK.
inline constexpr std::int16_t kNoticeBox = 9;
inline constexpr std::int16_t kSecondNoticeBox = 10;
inline constexpr std::int16_t kTakenNoticeBox = 11;  // also the notice of a screen too small for a window
inline constexpr std::int16_t kLeadOnNoticeBox = 12;
inline constexpr std::int16_t kNewGameQuestionBox = 13;
inline constexpr std::int16_t kStoryBox = 14;
inline constexpr std::int16_t kLetterBox = 15;
inline constexpr std::int16_t kNewGameOrMapQuestionBox = 16;
inline constexpr std::int16_t kHelpBox = 17;
inline constexpr std::int16_t kScoreBox = 18;
inline constexpr std::int16_t kDemolishQuestionBox = 19;
inline constexpr std::int16_t kAchievementBox = 20;
inline constexpr std::int16_t kRestartQuestionBox = 21;
inline constexpr std::int16_t kBuyOfferBox = 22;
// The highest box type there is.
inline constexpr std::int16_t kLastBoxType = kBuyOfferBox;

inline constexpr int kMaxBoxButtons = 5;

// What a pressed box button sounds like, and a button the mouse comes over.
inline constexpr std::u16string_view kBoxClickSound = u"sounds\\dialog_click.wav";
inline constexpr std::u16string_view kBoxOverSound = u"sounds\\dialog_over.wav";

// A pop-up box: a background centred on the screen, a text from the interface
// texts, up to five image buttons with hover and disabled images, and a fade
// of its own. Button 0 and Enter confirm, button 1 and Escape cancel; each
// answer runs the type's action and starts the box's fade-out, after which the
// pop-up manager deletes it. The boxes with classes of their own derive from
// it and use its helpers to lay out their backgrounds and buttons.
class CButtonBox {
 public:
  struct Button {
    std::unique_ptr<C2DObject> normal;
    std::unique_ptr<C2DObject> hover;
    std::unique_ptr<C2DObject> disabledImage;
    platform::Rect rect;
    bool disabled = false;
  };

  static constexpr float kFadeSpeed = 1000.0f;  // alpha a second: a quarter of a second each way
  static constexpr float kOpaque = 255.0f;

  // What it asks for of its own accord (engine/resources/CodeRequests.h):
  // every box's click and hover sounds.
  static void AddCodeRequests(CodeRequests& requests);

  CButtonBox() = default;
  virtual ~CButtonBox();
  CButtonBox(const CButtonBox&) = delete;
  CButtonBox& operator=(const CButtonBox&) = delete;

  // Sets the box up for its type: its text (the interface text of the key,
  // none without a key), background, text rectangle and buttons.
  virtual void Init(std::int16_t type, std::u16string_view textKey);
  // Fade and hover.
  virtual void Update(float dt);
  // Background, text, buttons.
  virtual void Render();
  // Only when fully shown: button 0 confirms, button 1 cancels.
  virtual void OnMouseDown(std::int16_t x, std::int16_t y);
  virtual void OnMouseUp(std::int16_t x, std::int16_t y);
  // Only when fully shown: Enter (13) confirms, Escape (27) cancels.
  virtual void OnKey(std::uint16_t character);
  // The first enabled button whose rectangle holds the point; -1 for none and
  // while the pause veil shows.
  virtual std::int16_t ButtonAt(std::int16_t x, std::int16_t y);
  // The button that a press at the point presses, which sounds its click; -1 for none.
  std::int16_t PressedButton(std::int16_t x, std::int16_t y);
  // The type's action for the answer, then the box starts closing.
  virtual void OnConfirm();
  virtual void OnCancel();
  virtual void OnLostDevice();
  virtual void OnResetDevice();

  std::int16_t Type() const { return type_; }
  float Alpha() const { return alpha_; }
  void SetAlpha(float alpha) { alpha_ = alpha; }
  // Up and taking input: alpha 255, not held beneath another box and not yet
  // answered (a second Enter in the same frame must not answer twice).
  bool IsUp() const { return alpha_ == kOpaque && shown_ && !closing_; }
  bool IsShown() const { return shown_; }
  void SetShown(bool shown) { shown_ = shown; }
  // Answered and fading out: the pop-up manager deletes the box at alpha 0.
  bool IsClosing() const { return closing_; }
  void StartClosing() { closing_ = true; }
  // The event engine's start of the command that opened the box and waits for
  // its closing word; 0 when none did.
  std::uint64_t OpeningCommand() const { return openingCommand_; }
  void SetOpeningCommand(std::uint64_t start) { openingCommand_ = start; }
  std::int16_t HoveredButton() const { return hoveredButton_; }
  const std::u16string& Text() const { return text_; }
  const platform::Rect& TextRect() const { return textRect_; }
  const C2DObject* Background() const { return background_.get(); }
  std::uint16_t ButtonCount() const { return buttonCount_; }
  const Button& GetButton(int index) const { return buttons_.at(static_cast<size_t>(index)); }
  void SetButtonDisabled(int index, bool disabled) { buttons_.at(static_cast<size_t>(index)).disabled = disabled; }

  // Plays one of the box sounds once, when there is sound.
  static void PlayBoxSound(std::u16string_view path);

 protected:
  // What every Init starts with: shown, alpha 0, the type, no text, not closing.
  void BeginInit(std::int16_t type);
  // The background image, enabled, shown and centred on the screen.
  void LoadBackground(std::u16string_view path);
  // A button's images (an empty path: none); its rectangle gets the normal
  // image's size, centred horizontally in the background with its top that
  // many pixels above the background's bottom edge. The button count grows
  // to cover it.
  void SetButton(int index, std::u16string_view normal, std::u16string_view hover, std::u16string_view disabled,
                 int topAboveBottom);
  // Moves a button's rectangle.
  void OffsetButton(int index, int dx, int dy);
  // The width of a button's rectangle.
  int ButtonWidth(int index) const;
  // The type's action, then the fade-out.
  void Answer(bool confirm);
  // A rectangle given from the background's top-left corner, on the screen.
  platform::Rect OnBackground(const platform::Rect& relative) const;
  // One of the box's images with its top-left corner at (x, y) and the box's
  // alpha; nothing for none.
  void RenderImage(C2DObject* image, int x, int y) const;
  // A derived box's images beside its background and buttons, for the device
  // pair; null entries are skipped.
  virtual std::vector<C2DObject*> OwnImages();

  std::unique_ptr<C2DObject> background_;
  std::array<Button, kMaxBoxButtons> buttons_;
  std::uint16_t buttonCount_ = 0;
  bool shown_ = true;
  bool closing_ = false;
  float alpha_ = 0.0f;
  std::int16_t type_ = 0;
  std::int16_t hoveredButton_ = -1;
  std::u16string text_;
  platform::Rect textRect_;

 private:
  std::uint64_t openingCommand_ = 0;
  void SetPlainTypeButtons();
  // The device pair's step on the background, every button image and the
  // derived box's own images.
  void ForEachImage(void (C2DObject::*operation)());
};

// A box image: loaded, enabled and shown; null for an empty path.
std::unique_ptr<C2DObject> LoadBoxImage(std::u16string_view path);
