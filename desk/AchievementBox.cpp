/*
 * Shows one achievement as a button box, with the number in the box's text as the key to
 * everything. Init splits that text into a locked flag and a number, which then picks both the
 * line of the text file and the icon file. Render lets the base box draw first and lays the title
 * and the icon over it.
 */
#include "desk/AchievementBox.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>

#include "engine/modes/Puzzle.h"
#include "engine/resources/CodeRequests.h"
#include "engine/resources/Numeric.h"
#include "engine/resources/UnicodeText.h"
#include "engine/resources/WideText.h"
#include "engine/ui/InterfaceManager.h"

namespace {

constexpr int kOkTopAboveBottom = 55;
// Where the title, the icon and the description lie on the box.
constexpr platform::Rect kTitleRect = {50, 54, 470, 95};
constexpr int kIconTop = 95;
constexpr platform::Rect kDescriptionRect = {50, 320, 470, 390};
constexpr int kTitleFont = 8;
constexpr int kTitleColour = 1;
// The lines of the text file, as its reader holds them.
constexpr std::size_t kLineUnits = 512;
// What a box's text holds.
constexpr std::size_t kBoxTextUnits = 256;

}  // namespace

CAchievementBox::~CAchievementBox() = default;

// Names the files that Init and ReadTexts open from code, so a picture, sound or text added there
// belongs here too.
void CAchievementBox::AddCodeRequests(CodeRequests& requests) {
  requests.AddImages(u"the achievement box", {kBackground, u"interface\\ok.png", u"interface\\ok_over.png"});
  requests.AddSounds(u"the achievement box", {kSound});
  requests.AddArchiveFiles(u"the achievement box", {kTextFile});
  // Any of the 45 may be announced.
  for (std::int32_t achievement = 0; achievement < kAchievementCount; ++achievement) {
    const std::u16string icon = IconPath(achievement);
    requests.AddImages(u"the achievement box", {icon});
  }
}

// Achievements count from 0 but their files from 1: achievement 0 has achieve01.png and
// achievement 44 has achieve45.png.
std::u16string CAchievementBox::IconPath(std::int32_t achievement) {
  return FormatW(u"interface\\achievements\\achieve%02d.png", achievement + 1);
}

void CAchievementBox::Init(std::int16_t type, std::u16string_view text) {
  BeginInit(type);
  // Earned in the town it is an event; looked at on the screen it is not.
  if (TownGameIsCurrent()) {
    PlayBoxSound(kSound);
  }
  LoadBackground(kBackground);
  SetButton(0, u"interface\\ok.png", u"interface\\ok_over.png", {}, kOkTopAboveBottom);
  // A minus sign marks it locked, also before 0.
  unlocked_ = text.empty() || text.front() != u'-';
  // The sign is dropped here because the flag already holds it: "-7" gives a locked number 7. The
  // limit is applied in 64 bits before narrowing, so a larger value becomes 32767 instead of
  // wrapping.
  const std::int64_t value = WideToInt(text);
  number_ = static_cast<std::int32_t>(std::min<std::int64_t>(std::llabs(value), INT16_MAX));
  // Needs number_ set, as it picks the line by it.
  ReadTexts();
  icon_ = LoadBoxImage(IconPath(number_));
  textRect_ = OnBackground(kDescriptionRect);
}

void CAchievementBox::ReadTexts() {
  std::unique_ptr<ArchiveFile> file = OpenUnicodeText(kTextFile);
  if (file == nullptr) {
    return;
  }
  std::int32_t count = 0;
  ForEachTableLine(*file, kLineUnits, [&](std::u16string_view line) {
    // The line's position counts, not the number written in its first field: number 7 takes the
    // eighth table line. Reordering the file therefore changes which achievement a text belongs
    // to.
    if (count++ != number_) {
      return true;
    }
    std::u16string number;
    std::u16string title;
    std::u16string description;
    SplitFields(line, u"\t", &number, &title, &description, nullptr, nullptr);
    // The capacity is one more than the units kept, so a title keeps 32 units and a description
    // 255.
    title_ = CutToCapacity(title, kTitleUnits + 1);
    text_ = CutToCapacity(description, kBoxTextUnits);
    return false;
  });
}

void CAchievementBox::Render() {
  CButtonBox::Render();
  // The title and the icon are placed relative to the background, so without one there is nothing
  // to place them on.
  if (background_ == nullptr) {
    return;
  }
  const std::int32_t alpha = TruncateTo<std::int32_t>(alpha_);
  if (gInterfaceManager != nullptr && !title_.empty()) {
    gInterfaceManager->DrawTextInRect(kTitleFont, OnBackground(kTitleRect), kTitleColour, title_, alpha,
                                      kTextCentre | kTextMiddle);
  }
  if (icon_ != nullptr) {
    // Centres the icon across the box: 200 wide on a background of 520, it starts 160 from the
    // left edge.
    const int x = static_cast<int>(background_->position.x) + (background_->width - icon_->width) / 2;
    const int y = static_cast<int>(background_->position.y) + kIconTop;
    // The lower of the two lets a locked icon still fade with its box: at alpha 255 it is drawn at
    // 64, at alpha 30 at 30.
    const std::int32_t iconAlpha = unlocked_ ? alpha : std::min<std::int32_t>(alpha, kLockedAlpha);
    icon_->RenderAt(static_cast<float>(x), static_cast<float>(y), 0.0f, static_cast<std::uint16_t>(iconAlpha));
  }
}

// The pointer is lent, as icon_ keeps ownership, and it is null while no icon is loaded.
std::vector<C2DObject*> CAchievementBox::OwnImages() { return {icon_.get()}; }
