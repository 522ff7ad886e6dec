/*
 * Builds archive entries of plain PNGs for the desk's strip and the structure tab, and the list of
 * the paths they stand under. DeskPanelPicturePaths and DeskPanelTestPictures walk the same image
 * tables of CQuillhavenDesk and CStructureTab, so a picture added to one function has to be added
 * to the other. The size constants go straight into the pictures, so a test can work out expected
 * positions from the same numbers.
 */
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "desk/QuillhavenDesk.h"
#include "desk/StructureTab.h"
#include "engine/resources/WideText.h"
#include "tests/support/ArchiveFixture.h"
#include "tests/support/ImageWriter.h"

// The pictures of the desk's strip and of the structure tab's information,
// each of a size that the drawing's arithmetic can be checked with.
inline constexpr int kTestBarWidth = 340;
// Also the height of the bar's tip, so bar and tip line up row for row.
inline constexpr int kTestBarHeight = 14;
inline constexpr int kTestTipWidth = 8;
inline constexpr int kTestMeterWidth = 150;
inline constexpr int kTestMeterHeight = 30;
inline constexpr int kTestFillWidth = 144;
inline constexpr int kTestFillHeight = 12;
inline constexpr int kTestFrameWidth = 160;
inline constexpr int kTestFrameHeight = 24;
inline constexpr int kTestCalendarWidth = 48;
inline constexpr int kTestBoxWidth = 390;
inline constexpr int kTestBoxHeight = 96;
// The gray box is 10 narrower and 6 lower than the box of 390 by 96, so a mix-up of the two shows
// in the sizes.
inline constexpr int kTestGrayWidth = 380;
inline constexpr int kTestGrayHeight = 90;
inline constexpr int kTestTextBoxHeight = 80;
// The status icons for bits 1, 2, 4 and 8: 20, 22, 24 and 26 wide, 20 high.
inline constexpr int TestStatusIconWidth(std::size_t icon) { return 20 + 2 * static_cast<int>(icon); }
inline constexpr int kTestStatusIconHeight = 20;
// Upgrade icon i is 10 + i wide.
inline constexpr int TestUpgradeIconWidth(std::size_t icon) { return 10 + static_cast<int>(icon); }
// The calendar pages the tests load.
inline constexpr int kTestCalendarDays[] = {5, 7, 10, 12, 20};

inline std::vector<std::u16string> DeskPanelPicturePaths() {
  std::vector<std::u16string> paths;
  // One index serves the bar, its tip and its meter, so the three tables have to keep the same
  // order.
  for (std::size_t i = 0; i < CQuillhavenDesk::kBarCount; ++i) {
    paths.emplace_back(CQuillhavenDesk::kBarImages[i]);
    paths.emplace_back(CQuillhavenDesk::kBarTipImages[i]);
    paths.emplace_back(CQuillhavenDesk::kMeterImages[i]);
  }
  for (const std::u16string_view path :
       {CQuillhavenDesk::kDayFillImage, CQuillhavenDesk::kDayFrameImage, CQuillhavenDesk::kTickImage,
        CStructureTab::kTextBoxImage, CStructureTab::kGrayBoxImage, CStructureTab::kSummaryBoxImage}) {
    paths.emplace_back(path);
  }
  for (const std::u16string_view path : CStructureTab::kBoxImages) {
    paths.emplace_back(path);
  }
  for (const std::u16string_view path : CStructureTab::kStatusIcons) {
    paths.emplace_back(path);
  }
  // Icon 7 shares icon 0's file.
  for (std::size_t i = 0; i < CStructureTab::kUpgradeIconCount; ++i) {
    if (i != 7) {
      paths.emplace_back(CStructureTab::kUpgradeIcons[i]);
    }
  }
  for (const int days : kTestCalendarDays) {
    // Only the pages in kTestCalendarDays are listed; a test that shows another number of days has
    // to add it there, which also gives it a picture below.
    paths.push_back(CQuillhavenDesk::CalendarFile(false, days));
  }
  return paths;
}

inline ArchiveEntries DeskPanelTestPictures() {
  ArchiveEntries entries;
  // The path is copied into the entry, so the view has to last only for the call. The pictures
  // share one opaque grey and can't be told apart by colour, only by file or size.
  const auto add = [&entries](std::u16string_view path, int width, int height) {
    entries.push_back({std::u16string(path), SolidPng(width, height, 0xFF808080)});
  };
  for (std::size_t i = 0; i < CQuillhavenDesk::kBarCount; ++i) {
    add(CQuillhavenDesk::kBarImages[i], kTestBarWidth, kTestBarHeight);
    add(CQuillhavenDesk::kBarTipImages[i], kTestTipWidth, kTestBarHeight);
    add(CQuillhavenDesk::kMeterImages[i], kTestMeterWidth, kTestMeterHeight);
  }
  add(CQuillhavenDesk::kDayFillImage, kTestFillWidth, kTestFillHeight);
  add(CQuillhavenDesk::kDayFrameImage, kTestFrameWidth, kTestFrameHeight);
  add(CQuillhavenDesk::kTickImage, 4, 18);
  add(CStructureTab::kTextBoxImage, 330, kTestTextBoxHeight);
  add(CStructureTab::kGrayBoxImage, kTestGrayWidth, kTestGrayHeight);
  add(CStructureTab::kSummaryBoxImage, 330, 18);
  for (const std::u16string_view path : CStructureTab::kBoxImages) {
    add(path, kTestBoxWidth, kTestBoxHeight);
  }
  // The index sets the width, so the four icons are counted by hand here, while the path list
  // walks the whole table; a table of another length needs this bound changed.
  for (std::size_t i = 0; i < 4; ++i) {
    add(CStructureTab::kStatusIcons[i], TestStatusIconWidth(i), kTestStatusIconHeight);
  }
  for (std::size_t i = 0; i < CStructureTab::kUpgradeIconCount; ++i) {
    // Icon 7 would add icon 0's path a second time with another size, 17 wide instead of 10.
    if (i != 7) {
      add(CStructureTab::kUpgradeIcons[i], TestUpgradeIconWidth(i), 10);
    }
  }
  for (const int days : kTestCalendarDays) {
    add(CQuillhavenDesk::CalendarFile(false, days), kTestCalendarWidth, 52);
  }
  return entries;
}
