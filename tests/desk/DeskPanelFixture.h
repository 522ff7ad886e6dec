#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "desk/QuillhavenDesk.h"
#include "desk/StructureTab.h"
#include "tests/desk/TownDeskFixture.h"
#include "tests/support/DeskPanelPictures.h"
#include "tests/support/DeskPictures.h"
#include "tests/support/DrawnFrame.h"
#include "tests/support/RecordingRenderer.h"
#include "tests/support/ScopedPlatform.h"
#include "tests/support/TownStage.h"

// The test district's town with the whole desk's pictures, drawing on a
// recording renderer, read back as named pictures, clips and texts.
class DeskPanelTest : public ::testing::Test {
 protected:
  using Item = DrawnFrame::Item;
  using Kind = DrawnFrame::Item::Kind;

  DeskPanelTest() {
    ArchiveEntries pictures = DeskTestPictures();
    const ArchiveEntries panel = DeskPanelTestPictures();
    pictures.insert(pictures.end(), panel.begin(), panel.end());
    town_ = stage_.Start(TestDistrict(), pictures);
    desk_ = dynamic_cast<CQuillhavenDesk*>(town_->desk.get());
    tab_ = dynamic_cast<CStructureTab*>(desk_->GetTab(kStructureTab));
    for (const std::u16string& path : DeskPanelPicturePaths()) {
      frame_.Name(path);
    }
    for (const std::u16string_view path :
         {CQuillhavenDesk::kTopImage, CQuillhavenDesk::kClosedDeskImage, CStructureTab::kInactiveHeader,
          CStructureTab::kActiveHeader, CStructureTab::kHoverHeader, CStructureTab::kPanel, CStructureTab::kBackImage}) {
      frame_.Name(path);
    }
  }

  CQuillhaven& Town() { return *town_; }
  CLot& Lot(std::int32_t id) { return *stage_.SceneLot(id); }

  // Everything the desk draws in one frame.
  std::vector<Item> Draw() {
    frame_.Take(recorder_);
    desk_->Render();
    return frame_.Take(recorder_);
  }
  // What the structure tab alone draws, open.
  std::vector<Item> DrawTab() {
    frame_.Take(recorder_);
    tab_->Render();
    return frame_.Take(recorder_);
  }

  static std::vector<Item> Named(const std::vector<Item>& items, std::u16string_view name) {
    std::vector<Item> found;
    std::copy_if(items.begin(), items.end(), std::back_inserter(found),
                 [name](const Item& item) { return item.kind == Kind::kImage && item.name == name; });
    return found;
  }
  static std::vector<Item> Texts(const std::vector<Item>& items) {
    std::vector<Item> found;
    std::copy_if(items.begin(), items.end(), std::back_inserter(found),
                 [](const Item& item) { return item.kind == Kind::kText; });
    return found;
  }
  // The first text drawn that starts with the words; a text of "?" when none.
  static Item TextStarting(const std::vector<Item>& items, std::u16string_view start) {
    for (const Item& item : items) {
      if (item.kind == Kind::kText && item.name.starts_with(start)) {
        return item;
      }
    }
    return {Kind::kText, u"?", 0, 0, 0, -1, std::nullopt};
  }
  // The clip rectangle set just before the picture's first drawing; none when it was not clipped.
  static std::optional<platform::Rect> ClipOf(const std::vector<Item>& items, std::u16string_view name) {
    for (std::size_t i = 1; i < items.size(); ++i) {
      if (items[i].kind == Kind::kImage && items[i].name == name) {
        return items[i - 1].kind == Kind::kClip ? items[i - 1].clip : std::nullopt;
      }
    }
    return std::nullopt;
  }

  RecordingRenderer recorder_;
  TownStage stage_;
  ScopedPlatform drawing_{&recorder_, &stage_.fonts, 2048};
  DrawnFrame frame_{10};
  CQuillhaven* town_ = nullptr;
  CQuillhavenDesk* desk_ = nullptr;
  CStructureTab* tab_ = nullptr;
};
