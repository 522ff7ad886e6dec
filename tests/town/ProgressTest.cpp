// The player's lasting progress: the unlocks, technologies, district upgrades,
// achievements and stars that outlast a level, continue after a win, and the
// two restarts.
#include <gtest/gtest.h>

#include <array>
#include <string>

#include "engine/script/VariableStore.h"
#include "tests/support/RecordingTownDesk.h"
#include "tests/support/ScriptRecordingTown.h"
#include "tests/support/TownStage.h"
#include "town/Lot.h"

namespace {

constexpr std::int32_t kPreFabHome1 = 7;

std::string ProgressLots() {
  return LotText(1, 100, 100, "Occupied Residential", "OLD_HOME_1") + LotText(2, 160, 100, "Empty Residential") +
         LotText(3, 220, 100, "Empty Residential") + LotText(4, 280, 100, "Empty Residential");
}

// Campaign level 1 gives the second green technology and offers the bike paths;
// sandbox level 2 plays the same district.
ArchiveEntries ProgressLevels() {
  return {{u"text\\level_1.csv",
           Utf16TextFile(u"level\t1\ndistrict\tSUBURBEAST_DISTRICT\n@level_parameters\n"
                         u"give_greentech\tGREENTECH_GREEN_COTTAGE\n"
                         u"unlock_district_upgrade\tDISTRICT_UPGRADE_BIKE_PATHS\n@level_script\n@level_goals\n"
                         u"buy_materials\t1\tGOAL_TEXT_1\n")},
          {u"text\\sandbox_2.csv",
           Utf16TextFile(u"level\t2\ndistrict\tSUBURBEAST_DISTRICT\n@level_parameters\n@level_script\n@level_goals\n")}};
}

class ProgressTest : public ::testing::Test {
 protected:
  CQuillhaven& Start() {
    stage_.Start(ProgressLots(), ProgressLevels());
    return Town();
  }
  // The district's scene again: resumed, restarted or begun, as the store says.
  CQuillhaven& Again() {
    stage_.manager.LoadScene(u"test");
    return Town();
  }
  CQuillhaven& Town() const { return *stage_.Town(); }
  CLot& Lot(std::int32_t id) { return *stage_.SceneLot(id); }
  static std::u16string State(std::u16string_view name) {
    std::u16string value;
    gVariableStore->GetState(name, &value);
    return value;
  }

  ScopedRecordingDesk desk_;
  TownStage stage_;
};

// With no progress in the store: nothing unlocked, but the twelve groups no
// player can build count as built and the energy district has every upgrade;
// the next save writes those forced entries.
TEST_F(ProgressTest, AStoreWithoutProgressForcesTheUnbuildableGroupsAndTheEnergyDistrict) {
  CQuillhaven& town = Start();
  EXPECT_EQ(town.smartGridUnlocked, (std::array<bool, 4>{}));
  std::string built;
  for (std::size_t group = 0; group < town.groupsBuilt.size(); ++group) {
    built += town.groupsBuilt[group] ? std::to_string(group) + " " : "";
  }
  EXPECT_EQ(built, "0 3 5 7 9 10 11 15 22 23 24 25 ");
  for (std::size_t row = 0; row < 6; ++row) {
    for (std::size_t district = 0; district < 9; ++district) {
      EXPECT_EQ(town.districtUpgradeTracking[row][district], district == 2) << row << " " << district;
    }
  }
  town.districtUpgradeTracking[1][0] = true;  // bike paths in district 0
  stage_.LeaveTown();
  EXPECT_EQ(gVariableStore->GetTag(u"g_achievements_structures_built_3"), 1);
  EXPECT_EQ(gVariableStore->GetTag(u"g_achievements_structures_built_1"), 0);
  // District by district, the six rows of each.
  EXPECT_EQ(State(u"g_achievements_district_tracking"),
            u"1:2:1:1:1:1:1:1:1:1:1:1:2:2:2:2:2:2:" + [] {
              std::u16string rest;
              for (int i = 18; i < 54; ++i) {
                rest += u"1:";
              }
              return rest;
            }() + u"-1");
}

// Stars: level 1's three stars stored plus 2, every other level "1" (none).
TEST_F(ProgressTest, StarRatingsAreStoredPlusTwo) {
  CQuillhaven& town = Start();
  town.levelStarRatings[0] = 3;
  stage_.LeaveTown();
  std::u16string expected = u"5:";
  for (int i = 1; i < 45; ++i) {
    expected += u"1:";
  }
  EXPECT_EQ(State(u"g_level_star_ratings"), expected + u"-1");
  EXPECT_EQ(Again().levelStarRatings[0], 3);
  EXPECT_EQ(Town().levelStarRatings[1], -1);
}

// The level file's technology is kept in the unlock list and the first
// start's copy; a restart after two upgrades bought, three lots built and a
// technology researched returns to the first start, keeping the achievement
// earned meanwhile and the unlocks.
TEST_F(ProgressTest, ACampaignRestartReturnsToTheFirstStart) {
  CQuillhaven& first = Start();
  EXPECT_TRUE(first.greenTechResearched[1]);
  EXPECT_EQ(State(u"g_greentech_unlocked_0"), u"1:2:1:1:1:1:1:1:1:1:1:1:1:-1");
  EXPECT_EQ(State(u"g_district_upgrade_unlocked_0"), u"1:1:1:2:1:1:-1");
  EXPECT_EQ(gVariableStore->GetTag(u"snapshot_g_greentech_purchased_1"), 1);
  first.districtUpgradeBought[0] = first.districtUpgradeBought[3] = true;
  for (const std::int32_t id : {2, 3, 4}) {
    Lot(id).StartConstruction(kPreFabHome1);
  }
  first.greenTechResearched[6] = true;
  first.achievementsEarned[9] = true;
  first.RestartLevel();
  EXPECT_EQ(gVariableStore->GetTag(u"campaign_restore_game"), kAbsentTag);
  CQuillhaven& restarted = Again();
  EXPECT_EQ(restarted.districtUpgradeBought, (std::array<bool, 6>{}));
  for (const std::int32_t id : {2, 3, 4}) {
    EXPECT_TRUE(Lot(id).IsEmpty()) << id;
  }
  EXPECT_TRUE(restarted.greenTechResearched[1]);
  EXPECT_FALSE(restarted.greenTechResearched[6]);
  EXPECT_TRUE(restarted.achievementsEarned[9]);
  EXPECT_TRUE(restarted.districtUpgradeUnlocked[3]);
  EXPECT_EQ(gVariableStore->GetTag(u"g_do_restart_level"), kAbsentTag);
  // The live state in the store is the restart's too.
  EXPECT_EQ(gVariableStore->GetTag(u"d_5_district_upgrade_purchased_0"), 0);
  EXPECT_EQ(gVariableStore->GetTag(u"g_greentech_purchased_6"), 0);
  EXPECT_EQ(State(u"l_5_2_lot_state"), State(u"snap_l_5_2_lot_state"));
}

// A sandbox restart empties the district under the sandbox's own names and
// leaves the campaign's as it was; technologies come from the live tags.
TEST_F(ProgressTest, ASandboxRestartEmptiesItsOwnDistrict) {
  Start();
  Lot(2).StartConstruction(kPreFabHome1);
  stage_.manager.UnloadCurrentScene();
  const std::u16string campaignLot = State(u"l_5_2_lot_state");
  gVariableStore->SetTag(u"sandbox_mode", 1);
  gVariableStore->SetTag(u"sandbox_level", 2);
  gVariableStore->SetTag(u"g_greentech_purchased_8", 1);
  CQuillhaven& sandbox = Again();
  EXPECT_TRUE(Lot(2).IsUnderConstruction());  // the campaign's district, as a start
  sandbox.districtUpgradeBought.fill(true);
  sandbox.RestartLevel();
  CQuillhaven& restarted = Again();
  EXPECT_EQ(restarted.districtUpgradeBought, (std::array<bool, 6>{}));
  for (const std::int32_t id : {1, 2, 3, 4}) {
    EXPECT_TRUE(Lot(id).IsEmpty()) << id;
  }
  EXPECT_TRUE(restarted.greenTechResearched[8]);
  EXPECT_EQ(State(u"l_5_2_lot_state"), campaignLot);
  EXPECT_EQ(gVariableStore->GetTag(u"sb2_snapshot_d_5_district_upgrade_purchased_3"), 0);
  EXPECT_EQ(gVariableStore->GetTag(u"sb2_d_5_district_upgrade_purchased_3"), 0);
}

// A sandbox starts from the campaign's unlocks and technologies, and what it
// unlocks or researches stays under its own names: the campaign's are as
// the campaign left them, and the sandbox finds its own again.
TEST_F(ProgressTest, ASandboxKeepsItsUnlocksAndTechnologiesApartFromTheCampaigns) {
  Start();
  stage_.manager.UnloadCurrentScene();
  const std::u16string campaignUnlocks = State(u"g_greentech_unlocked_0");
  gVariableStore->SetTag(u"sandbox_mode", 1);
  gVariableStore->SetTag(u"sandbox_level", 2);
  CQuillhaven& sandbox = Again();
  EXPECT_TRUE(sandbox.greenTechResearched[1]);  // the campaign's, as a start
  EXPECT_TRUE(sandbox.districtUpgradeUnlocked[3]);
  sandbox.greenTechResearched[8] = true;
  sandbox.greenTechUnlocked[9] = true;
  sandbox.smartGridUnlocked[2] = true;
  sandbox.natureUnlocked[1] = 1;
  stage_.manager.UnloadCurrentScene();
  EXPECT_EQ(gVariableStore->GetTag(u"g_greentech_purchased_8"), 0);
  EXPECT_EQ(State(u"g_greentech_unlocked_0"), campaignUnlocks);
  EXPECT_EQ(State(u"g_smart_grid_unlocked_0"), u"1:1:1:1:-1");
  EXPECT_EQ(State(u"g_natural_structure_unlocked_0"), u"1:1:1:-1");
  EXPECT_EQ(gVariableStore->GetTag(u"sb2_g_greentech_purchased_8"), 1);
  EXPECT_EQ(gVariableStore->GetTag(u"sb2_g_greentech_purchased_1"), 1);

  gVariableStore->SetTag(u"sandbox_mode", 0);
  CQuillhaven& campaign = Again();
  EXPECT_FALSE(campaign.greenTechResearched[8]);
  EXPECT_FALSE(campaign.greenTechUnlocked[9]);
  EXPECT_FALSE(campaign.smartGridUnlocked[2]);
  EXPECT_EQ(campaign.natureUnlocked[1], 0);
  stage_.manager.UnloadCurrentScene();

  gVariableStore->SetTag(u"sandbox_mode", 1);
  CQuillhaven& again = Again();
  EXPECT_TRUE(again.greenTechResearched[8]);
  EXPECT_TRUE(again.greenTechUnlocked[9]);
  EXPECT_TRUE(again.smartGridUnlocked[2]);
}

// Three levels won in a district, each closed with continue, raise its visits
// from 1 to 4; a replay raises nothing. A won level is not resumed and its
// ending not replayed, and its lasting progress is written.
TEST_F(ProgressTest, ContinueCountsTheVisitAndEndsTheLevel) {
  Start();
  EXPECT_EQ(gVariableStore->GetTag(u"d_5_num_visits"), 1);
  for (int won = 1; won <= 3; ++won) {
    CQuillhaven& town = Town();
    town.hasLevelEndEvent = true;
    town.bvars[bResearching] = true;
    town.ivars[iResearchTech] = 4;
    town.districtUpgradeBought[5] = true;
    town.SavePlayerProgress();
    EXPECT_FALSE(town.bvars[bResearching]);
    EXPECT_EQ(town.ivars[iResearchTech], -1);
    EXPECT_TRUE(town.levelCompleted);
    stage_.manager.UnloadCurrentScene();
    EXPECT_EQ(gVariableStore->GetTag(u"d_5_num_visits"), 1 + won);
    EXPECT_EQ(gVariableStore->GetTag(u"campaign_restore_game"), kAbsentTag);
    EXPECT_EQ(gVariableStore->GetTag(u"0_g_in_level_end_event"), kAbsentTag);
    EXPECT_EQ(gVariableStore->GetTag(u"d_5_district_upgrade_purchased_5"), 1);
    Again();
  }
  EXPECT_EQ(Town().GetDistrictVisitCount(), 4);
  Town().RestartLevel();
  Again();
  EXPECT_EQ(gVariableStore->GetTag(u"d_5_num_visits"), 4);
}

}  // namespace
