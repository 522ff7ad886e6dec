#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/ui/ButtonBox.h"

class CodeRequests;

// The box of one achievement (type 20): its icon, title and description, with
// OK. Its text is the achievement's number, after a minus sign when the
// achievement is still locked: a locked one shows its icon faded. The town
// opens it when an achievement is earned, with a sound; the achievements
// screen opens it for any icon, silently.
class CAchievementBox : public CButtonBox {
 public:
  static constexpr std::u16string_view kBackground = u"interface\\achievement_box.png";
  static constexpr std::u16string_view kSound = u"sounds\\achievement.wav";
  static constexpr std::u16string_view kTextFile = u"text\\achievements.txt";
  static constexpr std::int32_t kAchievementCount = 45;
  // A title keeps at most this many units.
  static constexpr std::size_t kTitleUnits = 32;
  // A locked achievement's icon is drawn at this alpha at most.
  static constexpr std::uint16_t kLockedAlpha = 64;

  static void AddCodeRequests(CodeRequests& requests);
  // The icon file of an achievement, 0 to 44.
  static std::u16string IconPath(std::int32_t achievement);

  CAchievementBox() = default;
  ~CAchievementBox() override;

  void Init(std::int16_t type, std::u16string_view text) override;
  // The box, the title over it and the icon between them.
  void Render() override;

  std::int32_t Number() const { return number_; }
  bool IsUnlocked() const { return unlocked_; }
  const std::u16string& Title() const { return title_; }
  const C2DObject* Icon() const { return icon_.get(); }

 protected:
  std::vector<C2DObject*> OwnImages() override;

 private:
  // The title and the description of the achievement's line; an achievement
  // without a line, or a missing file, leaves both as they are.
  void ReadTexts();

  std::unique_ptr<C2DObject> icon_;
  bool unlocked_ = true;
  std::int32_t number_ = 0;
  std::u16string title_;
};
