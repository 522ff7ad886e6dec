#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/ui/BoxFactory.h"
#include "engine/ui/ButtonBox.h"
#include "tests/support/ScopedCreators.h"

// What the test boxes were asked, in order: "init TYPE", "update TYPE",
// "render TYPE", "key TYPE C", "down TYPE X,Y", "up TYPE X,Y", "lost TYPE",
// "reset TYPE", "deleted TYPE".
inline std::vector<std::string>& BoxCalls() {
  static std::vector<std::string> calls;
  return calls;
}

// A plain box that records what it is asked and still does what a plain box does.
class RecordingBox : public CButtonBox {
 public:
  ~RecordingBox() override { Record("deleted"); }
  void Init(std::int16_t type, std::u16string_view textKey) override {
    CButtonBox::Init(type, textKey);
    Record("init");
  }
  void Update(float dt) override {
    Record("update");
    CButtonBox::Update(dt);
  }
  void Render() override { Record("render"); }
  void OnKey(std::uint16_t character) override {
    Record("key", static_cast<char>(character));
    CButtonBox::OnKey(character);
  }
  void OnMouseDown(std::int16_t x, std::int16_t y) override {
    Record("down", 0, std::to_string(x) + "," + std::to_string(y));
    CButtonBox::OnMouseDown(x, y);
  }
  void OnMouseUp(std::int16_t x, std::int16_t y) override {
    Record("up", 0, std::to_string(x) + "," + std::to_string(y));
  }
  void OnLostDevice() override { Record("lost"); }
  void OnResetDevice() override { Record("reset"); }

 private:
  void Record(const std::string& what, char character = 0, const std::string& where = {}) {
    std::string line = what + " " + std::to_string(Type());
    if (character != 0) {
      line += std::string(" ") + character;
    }
    if (!where.empty()) {
      line += " " + where;
    }
    BoxCalls().push_back(line);
  }
};

inline std::unique_ptr<CButtonBox> MakeRecordingBox() { return std::make_unique<RecordingBox>(); }

// Recording boxes in place of the classes of the name, players, options and
// menu boxes while it lives; the old creators come back after.
class ScopedRecordingBoxes {
 public:
  ScopedRecordingBoxes() { BoxCalls().clear(); }

 private:
  ScopedCreators<std::int16_t, BoxCreator> creators_{
      SetBoxCreator, {{2, MakeRecordingBox}, {3, MakeRecordingBox}, {5, MakeRecordingBox}, {6, MakeRecordingBox}}};
};
