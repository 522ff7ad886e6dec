/*
 * Checks how the district tab's buttons, groups and drawing follow the town's state. A test writes
 * flags, figures or records straight into the town, has the tab run its button rules, and then
 * reads button states as pairs of enabled flag and overlay. The render tests go one step further:
 * they draw the tab and compare the recorded sequence of pictures, texts and clips. Town and tab
 * are shared within a test, so changes to the town show in the buttons after the rules have been
 * run again.
 */
#include "desk/DistrictTab.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "tests/desk/TabsFixture.h"
#include "town/Lot.h"

namespace {

// Starts from a town where nothing stands in the way of a purchase, so a test has to change only
// the one condition it is about.
class DistrictTabTest : public TownTabsTest {
 protected:
  DistrictTabTest() {
    for (std::int32_t upgrade = 0; upgrade < 6; ++upgrade) {
      // Each upgrade costs 10000 money and 2000 materials. The bank of 20000 and 5000 set below
      // covers one, and the cases for short money or materials are chosen around these two
      // figures.
      town_.data.districtUpgradeRecords[upgrade] = {upgrade, u"Upgrade", u"What it gives.", 10000.0f, 2000.0f,
                                                    5.0f, 7.0f};
    }
    town_.districtUpgradeUnlocked.fill(true);
    // Package, materials, cost.
    town_.data.materialsCosts = {{0, 1000.0f, 10000.0f},
                                 {1, 4000.0f, 50000.0f},
                                 {2, 9000.0f, 100000.0f},
                                 {3, 21000.0f, 250000.0f},
                                 {4, 45000.0f, 500000.0f}};
    SetBank(20000.0f, 5000.0f);
  }
  // The order matters: selecting the tab with false brings it back to its first group, so the
  // wanted group is shown afterwards. The button rules run last, on the town as the test has left
  // it.
  void Open(std::int32_t group) {
    desk_->SelectTab(kDistrictTab, false);
    district_->ShowGroup(group);
    district_->UpdateButtons();
  }
  // Both ends are included and the ids ascend, so States(89, 93) gives five pairs in id order,
  // whatever order the buttons have on the desk.
  std::vector<std::pair<bool, std::int32_t>> States(std::int32_t first, std::int32_t last) {
    std::vector<std::pair<bool, std::int32_t>> states;
    for (std::int32_t id = first; id <= last; ++id) {
      states.push_back(State(*district_, id));
    }
    return states;
  }
};

using S = std::pair<bool, std::int32_t>;
// Enabled with no overlay at all, the state of a button that can be pressed.
constexpr S kOn{true, kOverlayNone};

// Button 86 is upgrade 3 (bike paths); 83 and 85 need the district's empty lot.
TEST_F(DistrictTabTest, AnUpgradeButtonFollowsTheTownsState) {
  // Each case makes its change to the affordable town. Overlays are bit flags, so both shortages
  // can show at once. Two cases fix an order of precedence: in the energy district a bought
  // upgrade still shows as locked, and while another upgrade is being bought the button is off
  // without any overlay. A missing record shows as short of both.
  const struct {
    const char* name;
    std::function<void(CQuillhaven&)> change;
    S button86;
  } cases[] = {
      {"affordable", [](CQuillhaven&) {}, kOn},
      {"costs exactly met", [](CQuillhaven& t) { t.fvars[fMoney] = 10000.0f; t.fvars[fMaterials] = 2000.0f; }, kOn},
      {"money short", [](CQuillhaven& t) { t.fvars[fMoney] = 9999.0f; }, {false, kOverlayNoMoney}},
      {"materials short", [](CQuillhaven& t) { t.fvars[fMaterials] = 1999.0f; }, {false, kOverlayNoMaterials}},
      {"both short", [](CQuillhaven& t) { t.fvars[fMoney] = 0.0f; t.fvars[fMaterials] = 0.0f; },
       {false, kOverlayNoMoney | kOverlayNoMaterials}},
      {"locked", [](CQuillhaven& t) { t.districtUpgradeUnlocked[3] = false; }, {false, kOverlayLocked}},
      {"bought", [](CQuillhaven& t) { t.districtUpgradeBought[3] = true; }, {false, kOverlayDone}},
      {"energy district", [](CQuillhaven& t) { t.ivars[iDistrict] = 2; t.districtUpgradeBought[3] = true; },
       {false, kOverlayLocked}},
      {"another one being bought",
       [](CQuillhaven& t) { t.bvars[bBuyingDistrictUpgrade] = true; t.ivars[iDistrictUpgradeBuying] = 1; },
       {false, kOverlayNone}},
      {"no record", [](CQuillhaven& t) { t.data.districtUpgradeRecords.erase(3); },
       {false, kOverlayNoMoney | kOverlayNoMaterials}},
  };
  for (const auto& c : cases) {
    // The district is kept because the fixture never sets it; the other values put back below are
    // known from the constructor.
    const std::int32_t district = town_.ivars[iDistrict];
    c.change(town_);
    Open(kDistrictUpgradesGroup);
    EXPECT_EQ(State(*district_, 86), c.button86) << c.name;
    // Put the town back.
    town_.ivars[iDistrict] = district;
    // These values have to match the constructor's. A change left behind would leak into the next
    // case, because the loop runs all cases on one town.
    town_.districtUpgradeUnlocked.fill(true);
    town_.districtUpgradeBought.fill(false);
    town_.bvars[bBuyingDistrictUpgrade] = false;
    town_.ivars[iDistrictUpgradeBuying] = -1;
    town_.data.districtUpgradeRecords[3] = {3, u"Upgrade", u"", 10000.0f, 2000.0f, 5.0f, 7.0f};
    SetBank(20000.0f, 5000.0f);
  }
}

TEST_F(DistrictTabTest, BuildingUpgradesNeedAnEmptyDistrictLot) {
  Open(kDistrictUpgradesGroup);
  EXPECT_EQ(State(*district_, 83), kOn);
  EXPECT_EQ(State(*district_, 85), kOn);
  // Building on the empty lot takes away the place that upgrades 0 and 2 (buttons 83 and 85) need.
  stage_.SceneLot(kEmptyDistrict)->StartConstruction(CLot::kRecyclingCentre);
  // Stops the test if the construction put a lot in the flagged state, so that the locks below are
  // seen with the occupied lot alone.
  ASSERT_FALSE(town_.AnyLotInFlaggedState());
  district_->UpdateButtons();
  EXPECT_EQ(State(*district_, 83), S(false, kOverlayLocked));
  EXPECT_EQ(State(*district_, 85), S(false, kOverlayLocked));
  EXPECT_EQ(State(*district_, 84), kOn);
  // Upgrade 0 belongs to button 83. Once bought it shows as done although the lot is still taken,
  // so here done goes before locked.
  town_.districtUpgradeBought[0] = true;
  district_->UpdateButtons();
  EXPECT_EQ(State(*district_, 83), S(false, kOverlayDone));
}

// Buttons 89 to 93 stand for packages 0 to 4. With 20000 in the bank only the first, at 10000, can
// be paid; with exactly 50000 the second is on too, so an exact match is enough.
TEST_F(DistrictTabTest, APackageIsOnWhileTheTownCanPayIt) {
  Open(kDistrictMaterialsGroup);
  const S off{false, kOverlayNoMoney};
  EXPECT_EQ(States(89, 93), (std::vector<S>{kOn, off, off, off, off}));
  SetBank(50000.0f, 0.0f);
  district_->UpdateButtons();
  EXPECT_EQ(States(89, 93), (std::vector<S>{kOn, kOn, off, off, off}));
  town_.bvars[bBuyingMaterials] = true;
  town_.ivars[iMaterialsPackage] = 0;
  district_->UpdateButtons();
  // During a purchase all five are off with no overlay, even those the town could not pay: waiting
  // replaces the money sign.
  const S waiting{false, kOverlayNone};
  EXPECT_EQ(States(89, 93), (std::vector<S>(5, waiting)));
  // A table of fewer packages leaves the rest off.
  town_.bvars[bBuyingMaterials] = false;
  // Only package 0 keeps its cost. The other four show the money overlay despite a billion in the
  // bank, so a missing entry counts as one that cannot be paid.
  town_.data.materialsCosts.resize(1);
  SetBank(1e9f, 0.0f);
  district_->UpdateButtons();
  EXPECT_EQ(States(89, 93), (std::vector<S>{kOn, off, off, off, off}));
}

// The limits are inclusive: 4999 credits allow no sale, 5000 the smallest, and 100000 all five. A
// sale under way turns them all off. Unlike the packages, a button short of credits carries no
// overlay.
TEST_F(DistrictTabTest, ASaleIsOnFromItsAmount) {
  Open(kDistrictWattsGroup);
  const S off{false, kOverlayNone};
  const struct {
    float credits;
    bool selling;
    std::vector<S> states;
  } cases[] = {
      {4999.0f, false, {off, off, off, off, off}},
      {5000.0f, false, {kOn, off, off, off, off}},
      {100000.0f, false, {kOn, kOn, kOn, kOn, kOn}},
      {100000.0f, true, {off, off, off, off, off}},
  };
  for (const auto& c : cases) {
    town_.fvars[fEnergyCredits] = c.credits;
    town_.bvars[bSellingEnergyCredits] = c.selling;
    district_->UpdateButtons();
    EXPECT_EQ(States(98, 102), c.states) << c.credits << (c.selling ? " selling" : "");
  }
}

TEST_F(DistrictTabTest, TheGridsPicturesFollowTheirFlags) {
  town_.smartGridUnlocked = {true, true, false, true};  // energy, tax, environmental, happiness
  // A level resumed without the desk's state: the tax grid is on.
  town_.bvars[bTaxSmartGrid] = true;
  Open(kDistrictSmartGridGroup);
  // Buttons 94 energy, 95 environment, 96 happiness, 97 taxes.
  EXPECT_EQ(States(94, 97), (std::vector<S>{kOn, {false, kOverlayLocked}, kOn, kOn}));
  // A picture counts as on when the button's sprite has the name of the "on" image for that id.
  // This reads what the button shows and not the town's flag, so a picture that lags behind its
  // flag is noticed.
  const auto pictures = [this] {
    std::vector<bool> on;
    for (std::int32_t id = 94; id <= 97; ++id) {
      on.push_back(district_->ButtonSprite(id)->name == CDistrictTab::SmartGridImage(id, true));
    }
    return on;
  };
  EXPECT_EQ(pictures(), (std::vector<bool>{false, false, false, true}));
  // At most one grid runs here: pressing energy switches the tax grid off in the same step, and
  // both pictures change. Pressing energy again leaves none on.
  ASSERT_TRUE(Press(94));
  EXPECT_TRUE(town_.bvars[bEnergySmartGrid]);
  EXPECT_FALSE(town_.bvars[bTaxSmartGrid]);
  EXPECT_EQ(pictures(), (std::vector<bool>{true, false, false, false}));
  EXPECT_GT(district_->ButtonSprite(94)->width, 0);
  ASSERT_TRUE(Press(94));
  EXPECT_EQ(pictures(), (std::vector<bool>{false, false, false, false}));
}

// The second argument of SelectTab decides what is seen on the return: with false the tab is back
// at its first group, with true it still has the group that was open.
TEST_F(DistrictTabTest, TheTabComesBackToItsFirstGroup) {
  desk_->SelectTab(kDistrictTab, false);
  EXPECT_EQ(Row(*district_), (std::vector<std::int32_t>{80, 82, 78, 79, 81}));
  ASSERT_TRUE(Press(kDistrictUpgradesButton));
  EXPECT_EQ(Row(*district_), (std::vector<std::int32_t>{83, 86, 87, 88, 84, 85, 0}));
  desk_->SelectTab(kGreenGuideTab, false);
  desk_->SelectTab(kDistrictTab, false);
  EXPECT_EQ(district_->CurrentGroup(), kDistrictGroup);
  // Kept groups stay.
  ASSERT_TRUE(Press(81));
  desk_->SelectTab(kGreenGuideTab, true);
  desk_->SelectTab(kDistrictTab, true);
  EXPECT_EQ(district_->CurrentGroup(), kDistrictSmartGridGroup);
  ASSERT_TRUE(Press(kBackButton));
  EXPECT_EQ(district_->CurrentGroup(), kDistrictGroup);
  // Every upgrade bought: nothing left to open.
  town_.districtUpgradeBought.fill(true);
  // With all six upgrades bought the button that opens their group is done and off, while its
  // neighbour 78 is untouched.
  district_->UpdateButtons();
  EXPECT_EQ(State(*district_, kDistrictUpgradesButton), S(false, kOverlayDone));
  EXPECT_EQ(State(*district_, 78), kOn);
}

// Adds drawing to the same town. Expected sequences are in drawing order; a text is recorded as
// its font and a clip as its rectangle.
class DistrictRenderTest : public DistrictTabTest {
 protected:
  // The list names the pictures that the expected sequences below are made of.
  std::vector<DrawnPicture> DrawTab() {
    return Draw(*district_, {std::u16string(CDistrictTab::kTextBox), std::u16string(DeskProgressBox::kDayFill),
                             std::u16string(DeskProgressBox::kDayFrame), std::u16string(CDistrictTab::kInfoBox),
                             std::u16string(CDistrictTab::kBoughtBox), std::u16string(CDistrictTab::kGrayBox),
                             std::u16string(CDistrictTab::kNoMaterialsIcon), std::u16string(CDistrictTab::kNoMoneyIcon),
                             std::u16string(CDistrictTab::kCheckmarkIcon), std::u16string(CDistrictTab::kLockedIcon)});
  }
};

// The first group shows the day's progress with the daily income; a day of no length shows no fill.
TEST_F(DistrictRenderTest, TheFirstGroupShowsTheDay) {
  desk_->SelectTab(kDistrictTab, false);
  town_.fvars[fTimePerDay] = 30.0f;
  const std::vector<std::string> box{"interface\\text_box_blue.png", "interface\\tab_bar_frame.png", "font 12"};
  // The fill is one pixel plus the share of 144, cut to whole pixels: 15 of 30 gives 72 + 1 = 73,
  // and 29.99 of 30 gives 143 + 1 = 144.
  for (const auto& [time, width] : {std::pair{0.0f, 1}, std::pair{15.0f, 73}, std::pair{29.99f, 144}}) {
    town_.fvars[fTimeOfDay] = time;
    std::vector<std::string> expected = box;
    expected.insert(expected.end(), {"clip 20 726 " + std::to_string(width) + " 12", "interface\\tab_bar.png", "unclip"});
    EXPECT_EQ(Names(DrawTab()), expected) << time;
  }
  // A zero or negative length allows no share to be worked out, so box, frame and text remain and
  // the clip and fill are left out.
  for (const float length : {0.0f, -1.0f}) {
    town_.fvars[fTimePerDay] = length;
    EXPECT_EQ(Names(DrawTab()), box) << length;
  }
}

TEST_F(DistrictRenderTest, APurchaseShowsItsProgressAndNoBox) {
  desk_->SelectTab(kDistrictTab, false);
  ASSERT_TRUE(Press(kDistrictUpgradesButton));
  Hover(86);
  EXPECT_EQ(Names(DrawTab()).front(), "interface\\structure_box_4.jpg");
  town_.bvars[bBuyingDistrictUpgrade] = true;
  town_.ivars[iDistrictUpgradeBuying] = 3;
  // Elapsed 1.0 at a rate of 0.5 is half done, which gives the same 73 pixel fill as half a day.
  town_.fvars[fDistrictUpgradeRate] = 0.5f;
  town_.fvars[fDistrictUpgradeElapsed] = 1.0f;
  district_->UpdateButtons();
  // The button is hovered again so that the missing info box is due to the running purchase and
  // not to a lost hover.
  Hover(86);
  EXPECT_EQ(Names(DrawTab()), (std::vector<std::string>{"interface\\text_box_blue.png",
                                                        "interface\\tab_bar_frame.png", "font 12",
                                                        "clip 20 726 73 12", "interface\\tab_bar.png", "unclip"}));
  // Nothing runs in the smart grids' group.
  ASSERT_TRUE(Press(kBackButton));
  // The purchase is still running at this point, so the empty drawing shows that the progress
  // depends on the group as well.
  ASSERT_TRUE(Press(81));
  EXPECT_TRUE(Names(DrawTab()).empty());
}

TEST_F(DistrictRenderTest, AnUpgradesBoxShowsItsFiguresAndWhyNot) {
  desk_->SelectTab(kDistrictTab, false);
  ASSERT_TRUE(Press(kDistrictUpgradesButton));
  // Records 4 and 5 belong to buttons 87 and 88. The bank is then set below both of an upgrade's
  // costs, which makes 86 short of money and materials.
  town_.data.districtUpgradeRecords[4].money = 100000.0f;
  town_.districtUpgradeBought[5] = true;
  SetBank(5000.0f, 0.0f);
  district_->UpdateButtons();
  // 86 is short of both: its icons stand right to left, no money at the right edge.
  Hover(86);
  const std::vector<DrawnPicture> shortOfBoth = DrawTab();
  EXPECT_EQ(Names(shortOfBoth),
            (std::vector<std::string>{"interface\\structure_box_4.jpg", "font 12", "font 12", "font 12", "font 12",
                                      "font 12", "font 12", "interface\\structure_box_gray.png",
                                      "interface\\no_money.png", "interface\\no_materials.png"}));
  EXPECT_EQ(shortOfBoth[0], (DrawnPicture{"interface\\structure_box_4.jpg", 5, 672}));
  // The box is 380 by 90 from (5, 672), so the first icon stands at 365, 742. The next is 22
  // further left, at 343. Indexes 8 and 9 follow the box, six texts and the gray cover.
  EXPECT_EQ(shortOfBoth[8], (DrawnPicture{"interface\\no_money.png", 5 + 380 - 20, 672 + 90 - 20}));
  EXPECT_EQ(shortOfBoth[9], (DrawnPicture{"interface\\no_materials.png", 5 + 380 - 20 - 22, 672 + 90 - 20}));
  // 87 costs 100000: its money in font 10.
  Hover(87);
  // Index 3 is the money figure: the box comes first, then name and description.
  EXPECT_EQ(Names(DrawTab())[3], "font 10");
  // 88 is bought: the bought box, no figures, the check mark.
  Hover(88);
  EXPECT_EQ(Names(DrawTab()),
            (std::vector<std::string>{"interface\\structure_box_6.jpg", "font 12", "font 12",
                                      "interface\\structure_box_gray.png", "interface\\checkmark.png"}));
}

}  // namespace
