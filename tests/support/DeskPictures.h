#pragma once

#include <cstdint>
#include <set>
#include <string>
#include <string_view>

#include "desk/DeskButtonImages.h"
#include "desk/DistrictTab.h"
#include "desk/GreenGuideTab.h"
#include "desk/QuillhavenDesk.h"
#include "desk/StructureTab.h"
#include "tests/support/ArchiveFixture.h"
#include "tests/support/ImageWriter.h"
#include "tests/support/ToneWave.h"

// The town desk's pictures for tests: every button of the structure tab 40
// by 30 and one colour, so a row of n buttons starts at 1015 - 40 n; a strip
// of 20 at the top and closed and open panels of 100 at the bottom (from y
// 668); headers 100 by 30 (hover 34); the overlay icons 10 by 10; the desk's sounds.
inline constexpr int kTestDeskButtonWidth = 40;
inline constexpr int kTestDeskButtonHeight = 30;
inline constexpr std::uint32_t kTestDeskButtonColour = 0xFF00C000;
inline constexpr std::uint32_t kTestLockedIconColour = 0xFFFF0000;
inline constexpr std::uint32_t kTestCheckmarkColour = 0xFF0000FF;

// The green guide and district tabs' own pictures: their buttons as the
// structure tab's, their own boxes as big as the panel's (390 by 96, so that
// they stand from y 672) in a colour of their own, and their text boxes 300
// by 60. The pictures they share with the structure tab's information (the
// progress bar, the gray veil, the bought box and the status icons) are the
// panel's (tests/support/DeskPanelPictures.h).
inline constexpr int kTestInfoBoxHeight = 96;

inline void AddTabsTestPictures(ArchiveEntries& entries, std::set<std::u16string>& buttons) {
  for (std::int32_t id = kDistrictRepButton; id <= kLastResearchButton; ++id) {
    buttons.insert(ButtonImagePath(id));
  }
  for (std::int32_t id = kFirstSmartGridButton; id <= kLastSmartGridButton; ++id) {
    buttons.insert(CDistrictTab::SmartGridImage(id, true));
  }
  buttons.insert(std::u16string(CGreenGuideTab::kBackImage));
  buttons.insert(std::u16string(CDistrictTab::kBackImage));
  const struct {
    std::u16string_view path;
    int width;
    int height;
    std::uint32_t colour;
  } pictures[] = {
      {CGreenGuideTab::kInactiveHeader, 100, 30, 0xFF00FF40},
      {CGreenGuideTab::kActiveHeader, 100, 30, 0xFF40FF40},
      {CGreenGuideTab::kHoverHeader, 100, 34, 0xFF80FF40},
      {CGreenGuideTab::kPanel, 1024, 100, 0xFF204020},
      {CDistrictTab::kInactiveHeader, 100, 30, 0xFF0040FF},
      {CDistrictTab::kActiveHeader, 100, 30, 0xFF4040FF},
      {CDistrictTab::kHoverHeader, 100, 34, 0xFF8040FF},
      {CDistrictTab::kPanel, 1024, 100, 0xFF202040},
      {CGreenGuideTab::kTextBox, 300, 60, 0xFF103010},
      {CDistrictTab::kTextBox, 300, 60, 0xFF101030},
      {CGreenGuideTab::kInfoBox, 390, kTestInfoBoxHeight, 0xFF505000},
      {CDistrictTab::kInfoBox, 390, kTestInfoBoxHeight, 0xFF500050},
  };
  for (const auto& picture : pictures) {
    entries.push_back({std::u16string(picture.path), SolidPng(picture.width, picture.height, picture.colour)});
  }
}

inline ArchiveEntries DeskTestPictures() {
  ArchiveEntries entries;
  std::set<std::u16string> buttons;
  for (std::int32_t id = 1; id < kButtonCount; ++id) {
    if (id <= 77 || id == kMoveFacilityButton) {
      buttons.insert(ButtonImagePath(id));
    }
  }
  buttons.insert(std::u16string(CStructureTab::kBackImage));
  AddTabsTestPictures(entries, buttons);
  for (const std::u16string& path : buttons) {
    entries.push_back({path, SolidPng(kTestDeskButtonWidth, kTestDeskButtonHeight, kTestDeskButtonColour)});
  }
  entries.push_back({std::u16string(CQuillhavenDesk::kTopImage), SolidPng(1024, 20, 0xFF202020)});
  entries.push_back({std::u16string(CQuillhavenDesk::kClosedDeskImage), SolidPng(1024, 100, 0xFF303030)});
  entries.push_back({std::u16string(CStructureTab::kPanel), SolidPng(1024, 100, 0xFF404040)});
  entries.push_back({std::u16string(CStructureTab::kInactiveHeader), SolidPng(100, 30, 0xFF0000FF)});
  entries.push_back({std::u16string(CStructureTab::kActiveHeader), SolidPng(100, 30, 0xFFFFFF00)});
  entries.push_back({std::u16string(CStructureTab::kHoverHeader), SolidPng(100, 34, 0xFFFF00FF)});
  entries.push_back({u"interface\\locked_small.png", SolidPng(10, 10, kTestLockedIconColour)});
  entries.push_back({u"interface\\checkmark_small.png", SolidPng(10, 10, kTestCheckmarkColour)});
  entries.push_back({std::u16string(CQuillhavenDesk::kTabOverSound), ToneWave(100)});
  entries.push_back({std::u16string(CDeskTab::kButtonOverSound), ToneWave(100)});
  return entries;
}
