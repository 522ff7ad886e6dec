/*
 * Checks the green guide tab: which research buttons can be pressed, which group the tab shows
 * before, during and after a research, and what it draws. Tests either set the town's research
 * state directly and run the button rules, or press buttons and let the town's updates carry the
 * research to its end. The town holds the running research and the results, while the tab holds
 * the group shown and the script's limits. Many tests therefore check both sides after a step.
 */
#include "desk/GreenGuideTab.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "tests/desk/TabsFixture.h"

namespace {

// Starts with every technology recorded, unlocked and affordable, so a button is off only for a
// reason the test itself brings in.
class GreenGuideTabTest : public TownTabsTest {
 protected:
  GreenGuideTabTest() {
    for (std::int32_t tech = 0; tech < 13; ++tech) {
      town_.data.greenTechRecords[tech] = {tech, 1000.0f, u"Tech", u"What it does."};
    }
    town_.greenTechUnlocked.fill(true);
    // A research takes 4 units of time, and the rate is its inverse: one unit is a quarter of the
    // work.
    town_.fvars[fResearchTime] = 4.0f;
    town_.fvars[fResearchRate] = 0.25f;
    SetBank(50000.0f, 0.0f);
  }
  // Frames until the research has ended (the first frame only resets the clock).
  void RunResearch() {
    town_.Update(0.0f);
    // Five frames of 1.0 are enough for a research time of 4. The bound keeps a research that
    // never ends from hanging the test.
    for (int frame = 0; frame < 5 && town_.bvars[bResearching]; ++frame) {
      town_.Update(1.0f);
    }
    // A fatal check in a helper leaves only the helper; the calling test goes on with its own
    // checks.
    ASSERT_FALSE(town_.bvars[bResearching]);
  }
};

// Button 108 is technology 1 (green cottage), 110 technology 3.
TEST_F(GreenGuideTabTest, AResearchButtonFollowsItsTechnology) {
  // The rows fix the precedence. Locked and done keep their overlays while another research runs,
  // and only an otherwise free button goes off without one. In sandbox mode nothing can be
  // started: a technology shows as done or as locked, even when it is unlocked.
  const struct {
    const char* name;
    bool sandbox;
    bool unlocked;
    bool researched;
    bool running;  // another technology's research under way
    bool record;
    bool enabled;
    std::int32_t overlay;
  } cases[] = {
      {"unlocked", false, true, false, false, true, true, kOverlayNone},
      {"locked", false, false, false, false, true, false, kOverlayLocked},
      {"researched", false, true, true, false, true, false, kOverlayDone},
      {"sandbox, not researched", true, true, false, false, true, false, kOverlayLocked},
      {"sandbox, researched", true, true, true, false, true, false, kOverlayDone},
      // While a research is under way none other can start.
      {"running, unlocked", false, true, false, true, true, false, kOverlayNone},
      {"running, locked", false, false, false, true, true, false, kOverlayLocked},
      {"running, researched", false, true, true, true, true, false, kOverlayDone},
      {"no record", false, true, false, false, false, false, kOverlayLocked},
  };
  for (const auto& c : cases) {
    town_.sandboxMode = c.sandbox;
    town_.greenTechUnlocked[1] = c.unlocked;
    town_.greenTechResearched[1] = c.researched;
    town_.bvars[bResearching] = c.running;
    // The research under way is technology 3, a different one from the technology 1 that button
    // 108 stands for. It matters only in the rows where a research is running.
    town_.ivars[iResearchTech] = 3;
    if (!c.record) {
      town_.data.greenTechRecords.erase(1);
    }
    // Money plays no part.
    SetBank(0.0f, 0.0f);
    green_->UpdateResearchButtons();
    EXPECT_EQ(State(*green_, 108), std::pair(c.enabled, c.overlay)) << c.name;
    // Put back after every row, since a row without a record erases it from the town that the next
    // row uses.
    town_.data.greenTechRecords[1] = {1, 1000.0f, u"Tech", u""};
  }
}

// The running flag is still set, but technology 3 already counts as researched. The other buttons
// are judged by the result and not by the flag alone, so they are free again while 110 is done.
TEST_F(GreenGuideTabTest, AResearchAtItsEndNoLongerHoldsTheOthers) {
  town_.bvars[bResearching] = true;
  town_.ivars[iResearchTech] = 3;
  town_.greenTechResearched[3] = true;
  green_->UpdateResearchButtons();
  EXPECT_EQ(State(*green_, 108), std::pair(true, kOverlayNone));
  EXPECT_EQ(State(*green_, 110), std::pair(false, kOverlayDone));
}

TEST_F(GreenGuideTabTest, ACategoryAllResearchedIsDone) {
  desk_->SelectTab(kGreenGuideTab, false);
  EXPECT_EQ(Row(*green_), (std::vector<std::int32_t>{103, 104, 105, 106}));
  // With technologies 5 to 7 researched, nothing is left behind button 104, while 103 and 105
  // still have something to offer.
  for (std::size_t tech = 5; tech <= 7; ++tech) {
    town_.greenTechResearched[tech] = true;
  }
  desk_->UpdateButtons();
  EXPECT_EQ(State(*green_, 103), std::pair(true, kOverlayNone));
  EXPECT_EQ(State(*green_, 104), std::pair(false, kOverlayDone));
  EXPECT_EQ(State(*green_, 105), std::pair(true, kOverlayNone));
  // A press on a button that is off is not taken, and the group stays as it was.
  EXPECT_FALSE(Press(104));
  EXPECT_EQ(green_->CurrentGroup(), kResearchGroup);
}

// Opening a category leaves the script's limits aside; BACK applies them again.
TEST_F(GreenGuideTabTest, OnlyBackAppliesTheScriptsLimits) {
  desk_->SelectTab(kGreenGuideTab, false);
  // The list is what BACK reads later; the calls after it put the same limits on the buttons now.
  // Running the button rules afterwards must not bring the commercial category back.
  green_->scriptEnabled = {kResearchResidentialButton, kBackButton};
  green_->DisableAllButtons();
  green_->EnableButton(kResearchResidentialButton);
  green_->EnableButton(kBackButton);
  green_->UpdateButtons();
  EXPECT_FALSE(green_->IsButtonEnabled(kResearchCommercialButton));
  ASSERT_TRUE(Press(kResearchResidentialButton));
  EXPECT_EQ(Row(*green_), (std::vector<std::int32_t>{108, 109, 111, 110, 0}));
  // 108 is not in the script's list, yet it is on while its category is open. After BACK the list
  // holds again and 108 is off.
  EXPECT_TRUE(green_->IsButtonEnabled(108));
  ASSERT_TRUE(Press(kBackButton));
  EXPECT_EQ(green_->CurrentGroup(), kResearchGroup);
  EXPECT_FALSE(green_->IsButtonEnabled(108));
  EXPECT_FALSE(green_->IsButtonEnabled(kResearchCommercialButton));
  EXPECT_TRUE(green_->IsButtonEnabled(kResearchResidentialButton));
}

// A click on the town while a research runs deselects the tabs; the research
// still ends on the first group.
TEST_F(GreenGuideTabTest, AResearchEndsOnTheFirstGroupAfterADeselect) {
  desk_->SelectTab(kGreenGuideTab, false);
  ASSERT_TRUE(Press(kResearchFacilityButton));
  // Button 118 starts technology 11. The press also takes the tab's buttons away, leaving it
  // without a group until the research ends or the tabs are deselected.
  ASSERT_TRUE(Press(118));
  EXPECT_TRUE(town_.bvars[bResearching]);
  EXPECT_EQ(green_->CurrentGroup(), kNoGroup);
  desk_->DeselectTabs();
  RunResearch();
  EXPECT_TRUE(town_.greenTechResearched[11]);
  // The deselect has made the tab forget the facility category, so the end of the research leads
  // to the first group and not back to where it started.
  EXPECT_EQ(green_->CurrentGroup(), kResearchGroup);
  desk_->SelectTab(kGreenGuideTab, false);
  EXPECT_EQ(Row(*green_), (std::vector<std::int32_t>{103, 104, 105, 106}));
}

// After such a deselect a category opens during the research: none of its
// buttons can start a second one.
TEST_F(GreenGuideTabTest, NoSecondResearchWhileOneRuns) {
  desk_->SelectTab(kGreenGuideTab, false);
  ASSERT_TRUE(Press(kResearchFacilityButton));
  ASSERT_TRUE(Press(118));
  // One technology costs 1000, so 50000 has become 49000. The same figure is checked again at the
  // end to show that the refused press cost nothing.
  EXPECT_FLOAT_EQ(town_.GetMoney(), 49000.0f);
  desk_->DeselectTabs();
  desk_->SelectTab(kGreenGuideTab, false);
  ASSERT_TRUE(Press(kResearchResidentialButton));
  for (const std::int32_t id : {108, 109, 110, 111}) {
    EXPECT_EQ(State(*green_, id), std::pair(false, kOverlayNone)) << id;
  }
  EXPECT_FALSE(Press(108));
  EXPECT_FLOAT_EQ(town_.GetMoney(), 49000.0f);
  EXPECT_EQ(town_.ivars[iResearchTech], 11);
}

// Without a deselect in between, the tab returns to the category it was started from. There 113 is
// done, and its neighbour 112, held back during the research, can be pressed again.
TEST_F(GreenGuideTabTest, AResearchEndsOnTheCategoryItStartedFrom) {
  desk_->SelectTab(kGreenGuideTab, false);
  ASSERT_TRUE(Press(kResearchCommercialButton));
  ASSERT_TRUE(Press(113));
  RunResearch();
  EXPECT_EQ(green_->CurrentGroup(), kResearchCommercialGroup);
  EXPECT_EQ(State(*green_, 113), std::pair(false, kOverlayDone));
  EXPECT_EQ(State(*green_, 112), std::pair(true, kOverlayNone));
}

class GreenGuideRenderTest : public GreenGuideTabTest {
 protected:
  // The list names the pictures that the expected sequences below are made of; the result is in
  // drawing order.
  std::vector<DrawnPicture> DrawTab() {
    return Draw(*green_, {std::u16string(CGreenGuideTab::kTextBox), std::u16string(DeskProgressBox::kDayFill),
                          std::u16string(DeskProgressBox::kDayFrame), std::u16string(CGreenGuideTab::kInfoBox),
                          std::u16string(CGreenGuideTab::kResearchedBox), std::u16string(CGreenGuideTab::kGrayBox),
                          std::u16string(CGreenGuideTab::kLockedIcon), std::u16string(CGreenGuideTab::kCheckmarkIcon)});
  }
};

// While a research runs only its progress shows, even over a button; the
// fill is one pixel wider than the share done.
TEST_F(GreenGuideRenderTest, AResearchShowsOnlyItsProgress) {
  desk_->SelectTab(kGreenGuideTab, false);
  ASSERT_TRUE(Press(kResearchResidentialButton));
  Hover(108);
  town_.bvars[bResearching] = true;
  // The whole fill is 144 wide. Elapsed 1.0 is a quarter, 36 + 1 = 37, and 2.0 is half, 72 + 1 =
  // 73. At 0.0 the extra pixel alone is left.
  for (const auto& [elapsed, width] : {std::pair{0.0f, 1}, std::pair{1.0f, 37}, std::pair{2.0f, 73}}) {
    town_.fvars[fResearchElapsed] = elapsed;
    const std::vector<DrawnPicture> drawn = DrawTab();
    // The closed desk's middle is 718: box from 718 - 30, frame at 720, fill clipped from 726.
    EXPECT_EQ(Names(drawn), (std::vector<std::string>{"interface\\text_box_green.png", "interface\\tab_bar_frame.png",
                                                      "font 12", "clip 20 726 " + std::to_string(width) + " 12",
                                                      "interface\\tab_bar.png", "unclip"}))
        << elapsed;
    EXPECT_EQ(drawn[0], (DrawnPicture{"interface\\text_box_green.png", 8, 688}));
    EXPECT_EQ(drawn[1], (DrawnPicture{"interface\\tab_bar_frame.png", 12, 720}));
    EXPECT_EQ(drawn[4], (DrawnPicture{"interface\\tab_bar.png", 20, 726}));
  }
}

TEST_F(GreenGuideRenderTest, AHoveredTechnologyShowsItsBox) {
  desk_->SelectTab(kGreenGuideTab, false);
  ASSERT_TRUE(Press(kResearchResidentialButton));
  // Sets up one condition for each button: 110 locked, 111 researched, 109 at the first cost in
  // the small font, and 108 one below it. Both high costs exceed the bank of 50000, yet no money
  // sign is expected.
  town_.greenTechUnlocked[3] = false;
  town_.greenTechResearched[4] = true;
  town_.data.greenTechRecords[2].cost = 100000.0f;
  town_.data.greenTechRecords[1].cost = 99999.0f;
  green_->UpdateResearchButtons();
  const struct {
    std::int32_t button;
    std::vector<std::string> drawn;
  } cases[] = {
      // Name, description, cost; in font 10 from 100000.
      {108, {"interface\\structure_box_5.jpg", "font 12", "font 12", "font 12"}},
      {109, {"interface\\structure_box_5.jpg", "font 12", "font 12", "font 10"}},
      {110, {"interface\\structure_box_5.jpg", "font 12", "font 12", "font 12", "interface\\structure_box_gray.png",
             "interface\\locked.png"}},
      // Researched: no cost.
      {111, {"interface\\structure_box_6.jpg", "font 12", "font 12", "interface\\structure_box_gray.png",
             "interface\\checkmark.png"}},
  };
  for (const auto& c : cases) {
    Hover(c.button);
    const std::vector<DrawnPicture> drawn = DrawTab();
    EXPECT_EQ(Names(drawn), c.drawn) << c.button;
    // Stops before the first and last entries are read, which an empty list does not have.
    ASSERT_FALSE(drawn.empty());
    EXPECT_EQ(drawn[0].x, 5.0f);
    EXPECT_EQ(drawn[0].y, 672.0f);
    // Only the locked case, button 110, gets here. Its icon stands at 359, 742, measured from the
    // right and bottom edges of the 380 by 90 box.
    if (drawn.back().what == "interface\\locked.png") {
      EXPECT_EQ(drawn.back(), (DrawnPicture{"interface\\locked.png", 5 + 380 - 26, 672 + 90 - 20}));
    }
  }
}

}  // namespace
