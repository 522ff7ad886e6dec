#include "desk/Desk.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <memory>

#include "tests/desk/DeskFixture.h"

namespace {

// Three tabs with headers 100, 80 and 120 wide (30 high, hover 34 high).
class DeskTest : public ::testing::Test {
 protected:
  DeskTest() {
    for (const auto& [id, width] : {std::pair{0, 100}, std::pair{1, 80}, std::pair{2, 120}}) {
      auto tab = std::make_unique<TestTab>(id, width);
      tabs_[static_cast<size_t>(id)] = tab.get();
      desk_.AddTab(std::move(tab), true);
    }
  }
  platform::Frame Draw() {
    stage_.stage.Renderer().Clear(0xFF000000);
    desk_.Render();
    return stage_.stage.Renderer().ReadPixels();
  }

  DeskStage stage_;
  TestDesk desk_;
  std::array<TestTab*, 3> tabs_{};
};

TEST_F(DeskTest, HeadersStandSideBySideOnTheBaseline) {
  const int xs[] = {18, 118, 198};
  for (size_t i = 0; i < 3; ++i) {
    EXPECT_EQ(tabs_[i]->InactiveHeader()->position.x, static_cast<float>(xs[i]));
    EXPECT_EQ(tabs_[i]->InactiveHeader()->position.y, 638.0f);
    EXPECT_EQ(tabs_[i]->HoverHeader()->position.x, static_cast<float>(xs[i]));
    EXPECT_EQ(tabs_[i]->HoverHeader()->position.y, 634.0f);
  }
  // Every panel lies where the closed desk lies.
  EXPECT_TRUE(tabs_[1]->PanelHit(500, 700));
  EXPECT_FALSE(tabs_[1]->PanelHit(500, 660));
}

TEST_F(DeskTest, HeaderClicks) {
  EXPECT_TRUE(desk_.TabHeaderClick(120, 650));
  EXPECT_EQ(desk_.GetActiveTabIndex(), 1);
  EXPECT_EQ(desk_.ActiveTab(), tabs_[1]);
  EXPECT_EQ(tabs_[1]->updates, 1);
  // The active one's header is taken and changes nothing.
  EXPECT_TRUE(desk_.TabHeaderClick(120, 650));
  EXPECT_EQ(desk_.GetActiveTabIndex(), 1);
  EXPECT_EQ(tabs_[1]->updates, 1);
  // One that is not selectable is not taken, yet it is desk area.
  tabs_[2]->Disable();
  EXPECT_FALSE(desk_.TabHeaderClick(250, 650));
  EXPECT_TRUE(desk_.HitTest(250, 650));
  EXPECT_EQ(desk_.GetActiveTabIndex(), 1);
  // The script may still select it.
  desk_.SelectTab(2, false);
  EXPECT_TRUE(tabs_[2]->IsActive());
  EXPECT_FALSE(tabs_[1]->IsActive());
  // Open ground is not a header.
  EXPECT_FALSE(desk_.TabHeaderClick(500, 300));
}

TEST_F(DeskTest, DeskArea) {
  EXPECT_TRUE(desk_.HitTest(500, 5));     // the strip
  EXPECT_TRUE(desk_.HitTest(500, 700));   // the closed desk
  EXPECT_TRUE(desk_.HitTest(20, 640));    // a header
  EXPECT_FALSE(desk_.HitTest(500, 300));  // the town
  EXPECT_FALSE(desk_.HitTest(500, 650));  // beside the headers
  desk_.SelectTab(0, false);
  EXPECT_TRUE(desk_.HitTest(500, 700));  // the open tab's panel
}

TEST_F(DeskTest, HoveredHeaderShowsItsHoverPicture) {
  desk_.HoverTabHeaders(120, 650);
  EXPECT_EQ(desk_.HoveredHeader(), 1);
  EXPECT_EQ(Draw().At(120, 635), 0xFFFF00FFu);
  desk_.HoverTabHeaders(500, 300);
  EXPECT_EQ(desk_.HoveredHeader(), -1);
  const platform::Frame frame = Draw();
  EXPECT_EQ(frame.At(120, 635), 0xFF000000u);
  EXPECT_EQ(frame.At(120, 640), 0xFF0000C0u);
  // Neither the active tab nor one that is not selectable hovers.
  desk_.SelectTab(1, false);
  tabs_[0]->Disable();
  desk_.HoverTabHeaders(120, 650);
  EXPECT_EQ(desk_.HoveredHeader(), -1);
  desk_.HoverTabHeaders(20, 650);
  EXPECT_EQ(desk_.HoveredHeader(), -1);
}

TEST_F(DeskTest, ClosedDeskWhileNoTabIsOpen) {
  EXPECT_EQ(Draw().At(500, 700), 0xFF303030u);
  desk_.SelectTab(0, false);
  const platform::Frame open = Draw();
  EXPECT_EQ(open.At(500, 700), 0xFF404040u);
  EXPECT_EQ(open.At(20, 640), 0xFFFFFF00u);  // the active header
  EXPECT_EQ(open.At(500, 5), 0xFF202020u);
}

TEST_F(DeskTest, DeselectingShowsEveryDefaultGroup) {
  tabs_[0]->SetDefaultGroup(5);
  tabs_[0]->ShowGroup(1);
  tabs_[1]->ShowGroup(2);
  desk_.SelectTab(0, false);
  desk_.DeselectTabs();
  EXPECT_EQ(desk_.ActiveTab(), nullptr);
  EXPECT_EQ(desk_.GetActiveTabIndex(), -1);
  EXPECT_FALSE(tabs_[0]->IsActive());
  EXPECT_EQ(tabs_[0]->CurrentGroup(), 5);
  EXPECT_EQ(tabs_[1]->CurrentGroup(), kNoGroup);
  EXPECT_EQ(desk_.GetPressedButton(), kNoButton);
  EXPECT_FALSE(desk_.ButtonPress(500, 700));
}

TEST_F(DeskTest, IndexesOutsideTheTabsChangeNothing) {
  EXPECT_EQ(desk_.GetTab(3), nullptr);
  EXPECT_EQ(desk_.GetTab(-1), nullptr);
  desk_.SelectTab(1, false);
  desk_.SelectTab(-1, false);
  desk_.SelectTab(kAllTabs, false);
  EXPECT_EQ(desk_.GetActiveTabIndex(), 1);
  EXPECT_TRUE(tabs_[1]->IsActive());
}

TEST_F(DeskTest, PressesGoToTheActiveTab) {
  tabs_[1]->AddButton(0, 40);
  const std::array<std::int32_t, 2> group = {0, -1};
  tabs_[1]->AddGroup(1, group);
  tabs_[1]->ShowGroup(1);
  EXPECT_FALSE(desk_.ButtonPress(990, 690));
  desk_.SelectTab(1, false);
  EXPECT_TRUE(desk_.ButtonPress(990, 690));
  EXPECT_EQ(desk_.GetPressedButton(), 0);
  // Every tab's rules are run.
  desk_.UpdateButtons();
  for (const TestTab* tab : tabs_) {
    EXPECT_GE(tab->updates, 1);
  }
}

}  // namespace
