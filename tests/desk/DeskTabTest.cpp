#include "desk/DeskTab.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <set>
#include <vector>

#include "tests/desk/DeskFixture.h"

namespace {

class DeskTabTest : public ::testing::Test {
 protected:
  // Buttons 0 (BACK, 40 wide), 1, 2 and 3 (30 wide) in group 1, shown.
  DeskTabTest() {
    tab_.AddButton(0, 40);
    for (const std::int32_t id : {1, 2, 3}) {
      tab_.AddButton(id, 30);
    }
    const std::array<std::int32_t, 5> group = {1, 2, 3, 0, -1};
    tab_.AddGroup(1, group);
    tab_.ShowGroup(1);
    tab_.SetActive(true, false);
    tab_.MouseOver(0, 0);
  }

  // Where button id stands in the row after the last layout.
  platform::Point At(std::int32_t id) const {
    for (const DeskRowButton& button : tab_.ShownRow()) {
      if (button.id == id) {
        return {static_cast<int>(button.image->position.x), static_cast<int>(button.image->position.y)};
      }
    }
    return {-1, -1};
  }
  // A point well inside button id.
  std::int16_t InX(std::int32_t id) const { return static_cast<std::int16_t>(At(id).x + 10); }
  std::int16_t InY(std::int32_t id) const { return static_cast<std::int16_t>(At(id).y + 10); }

  DeskStage desk_;
  TestTab tab_{0};
};

TEST(DeskTabRowTest, StartsFromTheBackWidthAlone) {
  DeskStage desk;
  const struct {
    int backWidth;
    std::vector<int> others;
    std::int32_t spacing;
    std::vector<int> xs;  // BACK last
  } cases[] = {
      {40, {40, 40}, 0, {895, 935, 975}},  // all as wide as BACK: ends at the right edge
      {40, {30, 30}, 0, {895, 925, 955}},  // narrower: stops short of it
      {40, {50, 60}, 0, {895, 945, 1005}},  // wider: runs past it
      {40, {30}, 5, {925, 960}},
      {20, {50, 50}, 10, {925, 985, 1045}},
      {30, {}, 0, {985}},  // BACK alone
  };
  for (const auto& c : cases) {
    TestTab tab(0);
    std::vector<std::int32_t> ids;
    for (size_t i = 0; i < c.others.size(); ++i) {
      const auto id = static_cast<std::int32_t>(i + 1);
      tab.AddButton(id, c.others[i]);
      ids.push_back(id);
    }
    tab.AddButton(0, c.backWidth);
    ids.push_back(0);
    ids.push_back(-1);
    tab.SetRow(1015, 672, c.spacing);
    tab.AddGroup(7, ids);
    tab.ShowGroup(7);
    tab.MouseOver(0, 0);
    std::vector<int> xs;
    for (const DeskRowButton& button : tab.ShownRow()) {
      xs.push_back(static_cast<int>(button.image->position.x));
      EXPECT_EQ(button.image->position.y, 672.0f);
    }
    EXPECT_EQ(xs, c.xs) << "BACK " << c.backWidth << ", spacing " << c.spacing;
  }
}

TEST_F(DeskTabTest, PressTakesOnlyEnabledButtonsWhereTheirPixelsAre) {
  EXPECT_TRUE(tab_.ButtonPress(InX(2), InY(2)));
  EXPECT_EQ(tab_.GetPressedButton(), 2);

  tab_.DisableButton(2);
  EXPECT_FALSE(tab_.ButtonPress(InX(2), InY(2)));
  EXPECT_EQ(tab_.GetPressedButton(), kNoButton);

  // The clear corner of button 3 is no hit, and nothing lies under it.
  const platform::Point corner = At(3);
  EXPECT_FALSE(tab_.ButtonPress(static_cast<std::int16_t>(corner.x + 1), static_cast<std::int16_t>(corner.y + 1)));
  EXPECT_EQ(tab_.GetPressedButton(), kNoButton);
  EXPECT_TRUE(tab_.ButtonPress(static_cast<std::int16_t>(corner.x + kTestButtonClearCorner),
                               static_cast<std::int16_t>(corner.y + 1)));
  EXPECT_EQ(tab_.GetPressedButton(), 3);
}

TEST_F(DeskTabTest, TheHoveredButtonIsPressedWhereItIsDrawn) {
  const platform::Point at = At(1);
  ASSERT_TRUE(tab_.MouseOver(InX(1), InY(1)));
  // Lifted 2.5 pixels: two pixels left of its place is still on it, three are not.
  EXPECT_TRUE(tab_.ButtonPress(static_cast<std::int16_t>(at.x - 2), static_cast<std::int16_t>(at.y + 10)));
  EXPECT_EQ(tab_.GetPressedButton(), 1);
  tab_.MouseOver(InX(1), InY(1));
  EXPECT_FALSE(tab_.ButtonPress(static_cast<std::int16_t>(at.x - 3), static_cast<std::int16_t>(at.y + 10)));
  // Not hovered, it is hit only at its place.
  tab_.MouseOver(0, 0);
  EXPECT_FALSE(tab_.ButtonPress(static_cast<std::int16_t>(at.x - 2), static_cast<std::int16_t>(at.y + 10)));
}

TEST_F(DeskTabTest, HoverGrowsOneButtonUntilAWalkPassesIt) {
  const auto scale = [this](std::int32_t id) { return tab_.ButtonSprite(id)->scale.x; };
  EXPECT_TRUE(tab_.MouseOver(InX(2), InY(2)));
  EXPECT_EQ(tab_.HoveredButton(), 2);
  EXPECT_FLOAT_EQ(scale(2), CDeskTab::kHoverScale);
  // An earlier button stops the walk before button 2, which keeps its scale.
  EXPECT_TRUE(tab_.MouseOver(InX(1), InY(1)));
  EXPECT_EQ(tab_.HoveredButton(), 1);
  EXPECT_FLOAT_EQ(scale(1), CDeskTab::kHoverScale);
  EXPECT_FLOAT_EQ(scale(2), CDeskTab::kHoverScale);
  // Off the row every button is back to 1.
  EXPECT_FALSE(tab_.MouseOver(10, 10));
  EXPECT_EQ(tab_.HoveredButton(), kNoButton);
  for (const std::int32_t id : {0, 1, 2, 3}) {
    EXPECT_FLOAT_EQ(scale(id), 1.0f) << id;
  }
  // A disabled button is under the mouse but not hovered.
  tab_.DisableButton(3);
  EXPECT_FALSE(tab_.MouseOver(InX(3), InY(3)));
  EXPECT_EQ(tab_.ButtonUnderMouse(), 3);
  EXPECT_EQ(tab_.HoveredButton(), kNoButton);
  EXPECT_FLOAT_EQ(scale(3), 1.0f);
}

TEST_F(DeskTabTest, HoverSoundPlaysOnceOnEnteringAnEnabledButton) {
  tab_.DisableButton(3);
  const auto moveTo = [this](std::int16_t x, std::int16_t y) {
    gMouseX = x;
    gMouseY = y;
    tab_.Update(0.1f);
  };
  moveTo(InX(1), InY(1));
  EXPECT_EQ(desk_.HoverSounds(), 1);
  moveTo(static_cast<std::int16_t>(InX(1) + 1), InY(1));
  EXPECT_EQ(desk_.HoverSounds(), 1);
  moveTo(InX(3), InY(3));
  EXPECT_EQ(desk_.HoverSounds(), 1);
  moveTo(InX(2), InY(2));
  EXPECT_EQ(desk_.HoverSounds(), 2);
  // An inactive tab hovers nothing.
  tab_.SetActive(false, false);
  moveTo(InX(1), InY(1));
  EXPECT_EQ(desk_.HoverSounds(), 2);
}

TEST_F(DeskTabTest, DisabledButtonsAreDrawnHalfTransparent) {
  tab_.DisableButton(2);
  tab_.MouseOver(0, 0);
  desk_.stage.Renderer().Clear(0xFF000000);
  tab_.Render();
  const platform::Frame frame = desk_.stage.Renderer().ReadPixels();
  const std::uint32_t enabled = frame.At(InX(1), InY(1));
  const std::uint32_t disabled = frame.At(InX(2), InY(2));
  EXPECT_EQ(enabled & 0xFF00, 0xC000u);
  EXPECT_NEAR(static_cast<int>((disabled >> 8) & 0xFF), 0xC0 * 128 / 255, 2);
}

TEST_F(DeskTabTest, ScriptLimitsApplyLast) {
  const struct {
    bool allAllowed;
    std::set<std::int32_t> enabled;
    std::set<std::int32_t> disabled;
    std::array<bool, 4> result;  // buttons 0 to 3, button 3 disabled before
  } cases[] = {
      {true, {}, {}, {true, true, true, false}},
      {true, {}, {1}, {true, false, true, false}},
      {true, {2}, {}, {true, true, true, false}},  // the enabled set counts only when not all are allowed
      {false, {}, {}, {false, false, false, false}},
      {false, {}, {1}, {false, false, false, false}},
      {false, {1, 3}, {}, {false, true, false, false}},  // allowed by name does not enable
      {false, {1, 2}, {2}, {false, true, false, false}},
  };
  for (const auto& c : cases) {
    TestTab tab(0);
    for (const std::int32_t id : {0, 1, 2, 3}) {
      tab.AddButton(id, 30);
    }
    if (!c.allAllowed) {
      tab.DisableAllButtons();
      for (const std::int32_t id : {0, 1, 2}) {
        tab.EnableButton(id);
      }
    }
    tab.DisableButton(3);
    tab.scriptEnabled = c.enabled;
    tab.scriptDisabled = c.disabled;
    tab.ApplyScriptButtons();
    for (const std::int32_t id : {0, 1, 2, 3}) {
      EXPECT_EQ(tab.IsButtonEnabled(id), c.result[static_cast<size_t>(id)])
          << "button " << id << (c.allAllowed ? " all allowed" : " not all allowed");
    }
    EXPECT_EQ(tab.AllButtonsAllowed(), c.allAllowed);
  }
}

TEST_F(DeskTabTest, ButtonMapsReadAsScriptsExpect) {
  // Reading makes the entry, as the saved desk counts them.
  EXPECT_FALSE(tab_.IsButtonEnabled(50));
  EXPECT_EQ(tab_.ButtonState(51), kOverlayNone);
  EXPECT_TRUE(tab_.EnabledStates().contains(50));
  EXPECT_TRUE(tab_.OverlayStates().contains(51));
  tab_.EnableAllButtons();
  EXPECT_TRUE(tab_.IsButtonEnabled(50));
  tab_.SetButtonState(1, kOverlayLocked);
  tab_.ClearButtonStates();
  EXPECT_EQ(tab_.ButtonState(1), kOverlayNone);
  // Groups, parents and targets never make entries.
  EXPECT_EQ(tab_.ParentGroup(9), 0);
  EXPECT_EQ(tab_.TargetGroup(9), kNoGroup);
  EXPECT_FALSE(tab_.HasGroup(9));
  EXPECT_EQ(tab_.GetButtonData(9), nullptr);
}

TEST_F(DeskTabTest, AGroupListEndsAtItsFirstNegativeId) {
  const std::array<std::int32_t, 4> list = {2, -1, 3, 0};
  tab_.AddGroup(2, list);
  tab_.ShowGroup(2);
  tab_.MouseOver(0, 0);
  ASSERT_EQ(tab_.ShownRow().size(), 1u);
  EXPECT_EQ(tab_.ShownRow()[0].id, 2);
  const std::array<std::int32_t, 2> empty = {-1, 1};
  tab_.AddGroup(2, empty);
  tab_.MouseOver(0, 0);
  EXPECT_TRUE(tab_.ShownRow().empty());
  EXPECT_EQ(tab_.PreviousGroup(), 1);
}

// A group the tab never made (another tab's, or one that is never created)
// keeps its id and shows an empty row.
TEST_F(DeskTabTest, AGroupNeverMadeShowsNothing) {
  const std::int16_t x = InX(1);
  const std::int16_t y = InY(1);
  tab_.ShowGroup(16);
  EXPECT_EQ(tab_.CurrentGroup(), 16);
  desk_.stage.Renderer().Clear(0xFF000000);
  tab_.Render();
  const platform::Frame frame = desk_.stage.Renderer().ReadPixels();
  EXPECT_EQ(frame.At(x, y) & 0xFF00, 0u);
  EXPECT_TRUE(tab_.ShownRow().empty());
  EXPECT_FALSE(tab_.ButtonPress(x, y));
  EXPECT_EQ(tab_.GetPressedButton(), kNoButton);
  EXPECT_FALSE(tab_.MouseOver(x, y));
  EXPECT_EQ(tab_.ButtonUnderMouse(), kNoButton);
}

TEST_F(DeskTabTest, AListedButtonWithoutAPictureIsSkipped) {
  const std::array<std::int32_t, 4> list = {1, 44, 0, -1};
  tab_.AddGroup(3, list);
  tab_.ShowGroup(3);
  tab_.EnableButton(44);
  tab_.MouseOver(0, 0);
  ASSERT_EQ(tab_.ShownRow().size(), 2u);
  EXPECT_EQ(At(1).x, 935);
  EXPECT_EQ(At(0).x, 965);
}

TEST(DeskCommandTest, TabsDeleteTheirCommandsThroughTheBase) {
  DeskStage desk;
  int runs = 0;
  int destroyed = 0;
  {
    TestTab tab(0);
    CDeskCommand* command = tab.Command(std::make_unique<CountingCommand>(runs, destroyed));
    tab.SetButtonData(4, command);
    tab.SetButtonData(5, command);
    tab.Command(std::make_unique<CountingCommand>(runs, destroyed));
    tab.GetButtonData(5)->Execute();
    EXPECT_EQ(tab.GetButtonData(4), tab.GetButtonData(5));
  }
  EXPECT_EQ(runs, 1);
  EXPECT_EQ(destroyed, 2);
}

}  // namespace
