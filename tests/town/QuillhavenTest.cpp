#include "town/Quillhaven.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/AppState.h"
#include "engine/modes/GameModes.h"
#include "engine/script/EventManager.h"
#include "engine/script/VariableStore.h"
#include "engine/ui/PopupManager.h"
#include "tests/support/GameFiles.h"
#include "tests/support/LogCapture.h"
#include "tests/support/RecordingTownDesk.h"
#include "tests/support/ShellState.h"
#include "tests/support/StoreDump.h"
#include "tests/support/TownStage.h"
#include "town/GameEvents.h"

namespace {

// Lots 1 to 4 of a district-5 scene: an old home, an empty residential lot,
// an empty facility lot and an old shop, 60 pixels apart.
std::string FourLots() {
  return LotText(1, 100, 100, "Occupied Residential", "OLD_HOME_1") + LotText(2, 160, 100, "Empty Residential") +
         LotText(3, 220, 100, "Empty Facility") + LotText(4, 280, 100, "Occupied Commercial", "OLD_SHOP_1");
}

class QuillhavenTest : public ::testing::Test {
 protected:
  ~QuillhavenTest() override { ResetMouse(); }

  CQuillhaven& Start(const std::string& scene = FourLots()) {
    CQuillhaven* town = stage_.Start(scene);
    EXPECT_NE(town, nullptr);
    return *town;
  }
  CLot& Lot(std::int32_t id) { return *stage_.SceneLot(id); }
  std::vector<std::string> Log() const { return desk_.log; }
  bool Has(std::u16string_view state) const { return gVariableStore->HasState(state); }

  ScopedRecordingDesk desk_;
  TownStage stage_;
};

TEST_F(QuillhavenTest, AResetBankHoldsItsStartingValues) {
  CQuillhaven& town = Start();
  town.bvars.fill(true);
  town.ivars.fill(7);
  town.fvars.fill(3.0f);
  town.sandboxMode = true;
  town.levelStarRatings.fill(2);
  town.allowedLots.insert(1);
  town.ResetLevelState();
  for (std::size_t i = 0; i < kBankBoolCount; ++i) {
    EXPECT_EQ(town.bvars[i], i == bInputEnabled || i == bClockRunning) << i;
  }
  for (const std::int32_t value : town.ivars) {
    EXPECT_EQ(value, -1);
  }
  for (std::size_t i = 0; i < kBankFloatCount; ++i) {
    EXPECT_EQ(town.fvars[i], i == fDay ? 1.0f : 0.0f) << i;
  }
  EXPECT_FALSE(town.sandboxMode);
  EXPECT_EQ(town.levelStarRatings[44], -1);
  EXPECT_TRUE(town.allowedLots.empty());
}

TEST_F(QuillhavenTest, TheQueriesReadTheBank) {
  CQuillhaven& town = Start();
  EXPECT_EQ(town.GetActiveSmartGrid(), -1);
  town.bvars[bHappinessSmartGrid] = true;
  EXPECT_EQ(town.GetActiveSmartGrid(), 3);
  town.bvars[bTaxSmartGrid] = true;  // as a damaged save might have it
  EXPECT_EQ(town.GetActiveSmartGrid(), 1);
  town.fvars[fDay] = 12.0f;
  EXPECT_EQ(town.GetCurrentDay(), 12);
  town.fvars[fShownMoney] = 150.0f;
  EXPECT_EQ(town.GetShownMoney(), 150.0f);
  EXPECT_EQ(town.GetMoney(), 20000.0f);
  town.greenTechResearched.fill(true);
  town.greenTechResearched[6] = false;
  EXPECT_TRUE(town.AllResidentialResearched());
  EXPECT_FALSE(town.AllCommercialResearched());
  EXPECT_TRUE(town.AllFacilitiesResearched());
  EXPECT_FALSE(town.AllDistrictUpgradesPurchased());
  town.districtUpgradeBought.fill(true);
  EXPECT_TRUE(town.AllDistrictUpgradesPurchased());
  EXPECT_EQ(town.GetMaxStarBonus(), 3.0f);
  EXPECT_EQ(town.GetScoreboxStarBonusTime(), 0.0f);
  EXPECT_TRUE(town.data.parameters.Has(u"scorebox_star_bonus_time"));
  EXPECT_EQ(town.AsTownGame(), &town);
  EXPECT_EQ(town.District(), 5);
  EXPECT_FALSE(town.IsSandboxMode());
}

// A new level: the desk is made, registered on every lot before the town,
// and laid out last; the level file and the parameters give the level's values.
TEST_F(QuillhavenTest, ANewLevelIsBuiltInItsOrder) {
  CQuillhaven& town = Start();
  EXPECT_EQ(Log(), (std::vector<std::string>{"made", "observer", "observer", "observer", "observer", "calendar 142",
                                             "pre-game"}));
  ASSERT_EQ(town.lots.size(), 4u);
  for (CLot* lot : town.lots) {
    ASSERT_EQ(lot->Observers().size(), 2u);
    EXPECT_EQ(lot->Observers()[0], desk_.desk->LotObserver());
    EXPECT_EQ(lot->Observers()[1], &town);
    EXPECT_EQ(lot->Owner(), &town);
    EXPECT_EQ(lot->GetSmartGrid(), -1);
    EXPECT_TRUE(town.goalUndo.contains(lot->LotId()));
  }
  EXPECT_EQ(town.ModeNumber(), CPuzzle::kTownMode);
  EXPECT_EQ(town.levelTime, 0);
  EXPECT_EQ(gVariableStore->GetTag(u"level_time"), 0);
  EXPECT_TRUE(town.bvars[bShowLevelStatus]);
  EXPECT_TRUE(town.firstUpdate);
  EXPECT_EQ(town.ivars[iLevel], 1);
  EXPECT_EQ(gVariableStore->GetTag(u"cur_level"), 1);
  EXPECT_EQ(town.ivars[iDistrict], 5);
  EXPECT_EQ(town.ivars[iDistrictVisits], 1);
  EXPECT_EQ(gVariableStore->GetTag(u"d_5_num_visits"), 1);
  EXPECT_EQ(town.ivars[iDaysForBonus], 20);
  EXPECT_EQ(town.ivars[iStarBonus], 3);
  EXPECT_EQ(town.fvars[fMoney], 20000.0f);
  EXPECT_EQ(town.fvars[fShownMoney], 20000.0f);
  EXPECT_EQ(town.fvars[fMaterials], 5000.0f);
  EXPECT_EQ(town.fvars[fTimePerDay], 30.0f);
  EXPECT_EQ(town.fvars[fDaysPerMonth], 28.0f);
  EXPECT_EQ(town.fvars[fLotBuildTime], 8.0f);
  EXPECT_EQ(town.fvars[fResearchTime], 20.0f);
  EXPECT_EQ(town.fvars[fResearchRate], 0.05f);
  EXPECT_EQ(town.fvars[fMaterialsRate], 0.1f);
  EXPECT_EQ(town.fvars[fCreditSaleRate], 0.0f);  // no such time: no rate
  EXPECT_EQ(town.fvars[fMaxHappiness], 100.0f);
  EXPECT_EQ(town.fvars[fMaxEnvironment], 90.0f);
  // The district's lasting state is copied for a later restart.
  for (const std::int32_t id : {1, 2, 3, 4}) {
    EXPECT_TRUE(Has(FormatW(u"snap_l_5_%d_lot_state", id))) << id;
    EXPECT_FALSE(Has(FormatW(u"l_5_%d_lot_state", id))) << id;
  }
}

TEST_F(QuillhavenTest, ANewLevelReadsTheLotsAsTheyWereLeft) {
  stage_.PackTown(FourLots());
  gVariableStore->SetState(u"l_5_2_lot_state",
                           u"4:2:2:1:1:1:2:1:4:3:1:2:2:1:1:1:1:1:1:1:1:1:2:1:1:1:1:1:1:1:1:1:1:1:1:1:0.000000:"
                           u"0.000000:-1");
  stage_.manager.LoadScene(u"test");
  EXPECT_EQ(Lot(2).GetStructure(), 2);
  std::u16string snapshot;
  ASSERT_TRUE(gVariableStore->GetState(u"snap_l_5_2_lot_state", &snapshot));
  EXPECT_EQ(snapshot.substr(0, 4), u"4:2:");
}

// A restart takes the lots from the copies of the level's first start and
// takes no new copy; the restart's tag goes.
TEST_F(QuillhavenTest, ARestartBeginsFromTheFirstStartsCopies) {
  stage_.PackTown(FourLots());
  gVariableStore->SetTag(u"g_do_restart_level", 1);
  const std::u16string copy =
      u"4:2:2:1:1:1:2:1:4:3:1:2:2:1:1:1:1:1:1:1:1:1:2:1:1:1:1:1:1:1:1:1:1:1:1:1:0.000000:0.000000:-1";
  gVariableStore->SetState(u"snap_l_5_2_lot_state", copy);
  gVariableStore->SetState(u"l_5_2_lot_state", u"garbage");
  stage_.manager.LoadScene(u"test");
  EXPECT_EQ(Lot(2).GetStructure(), 2);
  EXPECT_EQ(gVariableStore->GetTag(u"g_do_restart_level"), kAbsentTag);
  EXPECT_FALSE(Has(u"snap_l_5_1_lot_state"));
  EXPECT_EQ(Log(), (std::vector<std::string>{"made", "observer", "observer", "observer", "observer", "calendar 142",
                                             "pre-game"}));
}

// With its restore flag a level is resumed instead of read: the desk's
// buttons are brought up to date before its layout.
TEST_F(QuillhavenTest, ARestoredLevelReadsNoLevelFile) {
  stage_.PackTown(FourLots());
  gVariableStore->SetTag(u"campaign_restore_game", 1);
  gVariableStore->SetTag(u"0_g_var_i_1", 5);  // the saved level's district
  gVariableStore->SetTag(u"g_do_restart_level", 1);
  stage_.manager.LoadScene(u"test");
  CQuillhaven& town = *stage_.Town();
  EXPECT_EQ(town.ivars[iLevel], -1);
  EXPECT_EQ(gVariableStore->GetTag(u"cur_level"), kAbsentTag);
  EXPECT_EQ(gVariableStore->GetTag(u"g_do_restart_level"), kAbsentTag);
  EXPECT_FALSE(Has(u"snap_l_5_1_lot_state"));
  EXPECT_EQ(Log(), (std::vector<std::string>{"made", "observer", "observer", "observer", "observer",
                                             "update buttons", "calendar 152", "pre-game"}));
}

// The file is the current level's; what its header names is taken, and the
// file read stays the one chosen. Without a file the parameters alone count,
// and the district is the scene's (none in this scene's name: 0).
TEST_F(QuillhavenTest, TheLevelFileIsChosenByTheCurrentLevel) {
  const struct {
    std::uint16_t curLevel;
    std::int32_t level;
    std::int32_t district;
    std::uint16_t tagAfter;
  } cases[] = {{0, 1, 5, 1}, {3, 7, 2, 3}, {4, 4, 0, 4}};
  for (const auto& c : cases) {
    stage_.PackTown(FourLots(), {{u"text\\level_3.csv",
                                  Utf16TextFile(u"# level three\n\tlevel\t7\ndistrict\tENERGY_AND_WASTE_DISTRICT\n"
                                                u"@level_parameters\ndistrict\tURBAN_DISTRICT\n")}});
    gVariableStore->SetTag(u"cur_level", c.curLevel);
    stage_.manager.LoadScene(u"test");
    const CQuillhaven& town = *stage_.Town();
    EXPECT_EQ(town.ivars[iLevel], c.level) << c.curLevel;
    EXPECT_EQ(town.ivars[iDistrict], c.district) << c.curLevel;
    EXPECT_EQ(gVariableStore->GetTag(u"cur_level"), c.tagAfter) << c.curLevel;
    EXPECT_EQ(town.fvars[fMoney], 20000.0f) << c.curLevel;
  }
}

TEST_F(QuillhavenTest, TheSandboxPlaysItsLevelAndWithoutOneTheCampaign) {
  stage_.PackTown(FourLots());
  gVariableStore->SetTag(u"sandbox_mode", 1);
  gVariableStore->SetTag(u"sandbox_level", 2);
  stage_.manager.LoadScene(u"test");
  EXPECT_TRUE(stage_.Town()->IsSandboxMode());
  EXPECT_EQ(stage_.Town()->GetSandboxLevel(), 2);
  EXPECT_EQ(stage_.Town()->ivars[iLevel], 2);
  EXPECT_EQ(Log().at(5), "calendar 0");
  // A sandbox without a level to play is the campaign.
  gVariableStore->SetTag(u"sandbox_level", 0);
  stage_.manager.LoadScene(u"test");
  EXPECT_FALSE(stage_.Town()->IsSandboxMode());
  EXPECT_EQ(stage_.Town()->GetSandboxLevel(), -1);
  EXPECT_EQ(stage_.Town()->ivars[iLevel], 1);
}

// The town saves at every level start, but only into a named player's chosen slot.
TEST_F(QuillhavenTest, TheLevelStartSavesTheChosenProfileSlotOnly) {
  const std::filesystem::path root = stage_.stage.Folder().Path();
  gPlayerName = u"Ann";
  gSettings.slot = 0;
  Start();
  EXPECT_FALSE(std::filesystem::exists(SlotFileUnder(root, 0)));
  gSettings.slot = 2;
  Start();
  EXPECT_TRUE(std::filesystem::exists(SlotFileUnder(root, 2)));
  gPlayerName.clear();
  gSettings.slot = 0;
}

TEST_F(QuillhavenTest, LeavingTheDistrictSavesItsLotsAndLetsGoOfThem) {
  // The scene is kept, stopped, and its lots with it.
  const std::vector<CLot*> lots = Start().lots;
  stage_.manager.UnloadCurrentScene();
  std::u16string location;
  ASSERT_TRUE(gVariableStore->GetState(u"last_location", &location));
  EXPECT_EQ(location, u"test");
  for (CLot* lot : lots) {
    EXPECT_TRUE(Has(FormatW(u"l_5_%d_lot_state", lot->LotId()))) << lot->LotId();
    EXPECT_EQ(lot->Owner(), nullptr);
    EXPECT_TRUE(lot->Observers().empty());
  }
  EXPECT_EQ(Log().back(), "deleted");
}

// The sandbox keeps its lots under its own names.
TEST_F(QuillhavenTest, ACompletedOrRestartedLevelIsNotSavedForResuming) {
  const struct {
    bool completed;
    bool restarting;
    bool sandbox;
    bool location;
    std::u16string_view saved;  // the lot's state saved, or none
  } cases[] = {{true, false, false, false, {}},
               {false, true, false, true, {}},
               {false, false, true, false, u"sb2_l_5_1_lot_state"},
               {false, false, false, true, u"l_5_1_lot_state"}};
  for (const auto& c : cases) {
    CQuillhaven& town = Start();
    gVariableStore->Clear();
    town.levelCompleted = c.completed;
    town.levelRestartPending = c.restarting;
    town.sandboxMode = c.sandbox;
    town.sandboxLevel = c.sandbox ? 2 : -1;
    stage_.manager.UnloadCurrentScene();
    SCOPED_TRACE(testing::Message() << c.completed << c.restarting << c.sandbox);
    EXPECT_EQ(Has(u"last_location"), c.location);
    for (const std::u16string_view key : {u"l_5_1_lot_state", u"sb2_l_5_1_lot_state"}) {
      EXPECT_EQ(Has(key), key == c.saved) << ToUtf8(key);
    }
    EXPECT_EQ(gVariableStore->GetTag(c.sandbox ? u"sandbox_restore_game_2" : u"campaign_restore_game"),
              c.saved.empty() ? kAbsentTag : 1);
  }
}

// The district's upgrades come from the live tags, which stay in the store
// while the level runs (a profile saved meanwhile keeps them) and are written
// back when the player leaves; the first start keeps a copy, to which a
// restart returns.
TEST_F(QuillhavenTest, TheDistrictsUpgradesAreHeldWhileTheLevelRunsAndWrittenBackOnLeaving) {
  stage_.PackTown(FourLots());
  gVariableStore->SetTag(u"d_5_district_upgrade_purchased_3", 1);
  gVariableStore->SetTag(u"d_5_district_upgrade_purchased_4", 0);
  stage_.manager.LoadScene(u"test");
  CQuillhaven& town = *stage_.Town();
  EXPECT_EQ(town.districtUpgradeBought, (std::array<bool, 6>{false, false, false, true, false, false}));
  for (int upgrade = 0; upgrade < 6; ++upgrade) {
    EXPECT_EQ(gVariableStore->GetTag(FormatW(u"d_5_district_upgrade_purchased_%d", upgrade)),
              upgrade == 3 ? 1 : (upgrade == 4 ? 0 : kAbsentTag))
        << upgrade;
    EXPECT_EQ(gVariableStore->GetTag(FormatW(u"snapshot_d_5_district_upgrade_purchased_%d", upgrade)),
              upgrade == 3 ? 1 : 0)
        << upgrade;
  }
  town.districtUpgradeBought[1] = true;
  stage_.manager.UnloadCurrentScene();
  EXPECT_EQ(gVariableStore->GetTag(u"d_5_district_upgrade_purchased_1"), 1);
  EXPECT_EQ(gVariableStore->GetTag(u"d_5_district_upgrade_purchased_3"), 1);
  EXPECT_EQ(gVariableStore->GetTag(u"d_5_district_upgrade_purchased_4"), 0);
  // Resumed, the level has both; a restart takes the copy: the mass transit
  // bought since is not in it, nor in the live tags any more.
  stage_.manager.LoadScene(u"test");
  EXPECT_EQ(stage_.Town()->districtUpgradeBought, (std::array<bool, 6>{false, true, false, true, false, false}));
  stage_.Town()->RestartLevel();
  stage_.manager.LoadScene(u"test");
  EXPECT_EQ(stage_.Town()->districtUpgradeBought, (std::array<bool, 6>{false, false, false, true, false, false}));
  EXPECT_EQ(gVariableStore->GetTag(u"d_5_district_upgrade_purchased_1"), 0);
}

TEST_F(QuillhavenTest, PathsGoByTheirType) {
  CQuillhaven& town =
      Start(FourLots() + PathText("road") + PathText("bike") + PathText("walkway") + PathText("0"));
  EXPECT_EQ(town.roadPaths.size(), 2u);
  EXPECT_EQ(town.bikePaths.size(), 1u);
}

// Two lots of one id would share a saved state: the second stays out of the town.
TEST_F(QuillhavenTest, ALotWhoseIdIsTakenStaysOutOfTheTown) {
  std::vector<std::uint8_t> scene = CompileSceneText(
      "scene scenes\\test.qvf\npuzzle quillhaven\n" + LotText(1, 100, 100, "Empty Residential") +
      LotText(2, 200, 100, "Empty Residential"));
  // The scene tool refuses a taken id, so the second lot's id is changed in the file.
  const std::uint8_t two[] = {2, 0, 0, 0};
  const auto at = std::find_end(scene.begin(), scene.end(), std::begin(two), std::end(two));
  *at = 1;
  stage_.Pack("");
  stage_.stage.SetArchives([&] {
    ArchiveEntries entries = TownTestTables();
    const ArchiveEntries pictures = TownTestPictures();
    entries.insert(entries.end(), pictures.begin(), pictures.end());
    entries.push_back({u"scenes\\test.qvf", scene});
    return entries;
  }());
  LogCapture log;
  stage_.manager.LoadScene(u"test");
  CQuillhaven& town = *stage_.Town();
  ASSERT_EQ(town.lots.size(), 1u);
  std::vector<CSceneObject*> lots;
  gCurrentScene->CollectObjectsByTag(kLotTag, lots);
  ASSERT_EQ(lots.size(), 2u);
  const auto& second = dynamic_cast<CLot&>(*lots[1]);
  EXPECT_EQ(second.LotId(), 1);
  EXPECT_EQ(second.Owner(), nullptr);
  EXPECT_TRUE(second.Observers().empty());
  EXPECT_EQ(town.lotsById.at(1), lots[0]);
  EXPECT_TRUE(log.Contains("a second lot of id 1"));
}

TEST_F(QuillhavenTest, SelectingALotTellsTheDeskTheTabThenTheTown) {
  CQuillhaven& town = Start();
  desk_.log.clear();
  Lot(2).SetSelected(true);
  Lot(4).SetHovered(true);
  Lot(4).SetOverlayIcon(town.lockedIcon.get());
  town.SelectLot(nullptr, 4);
  EXPECT_EQ(town.selectedLot, &Lot(4));
  EXPECT_TRUE(Lot(4).IsSelected());
  EXPECT_FALSE(Lot(4).IsHovered());
  EXPECT_EQ(Lot(4).GetOverlayIcon(), nullptr);
  EXPECT_FALSE(Lot(2).IsSelected());
  EXPECT_EQ(Log(), (std::vector<std::string>{"select tab 0", "tab hears 18"}));
  // An id that names no lot changes nothing.
  desk_.log.clear();
  town.SelectLot(nullptr, 99);
  EXPECT_EQ(town.selectedLot, &Lot(4));
  EXPECT_TRUE(Lot(4).IsSelected());
  EXPECT_TRUE(Log().empty());
  // The selected lot again: the tab, nothing more.
  town.SelectLot(&Lot(4), -1);
  EXPECT_EQ(Log(), (std::vector<std::string>{"select tab 0"}));
  desk_.log.clear();
  town.DeselectLot();
  EXPECT_EQ(town.selectedLot, nullptr);
  EXPECT_FALSE(Lot(4).IsSelected());
  EXPECT_EQ(Log(), (std::vector<std::string>{"deselect tabs"}));
}

// While a facility is being moved, a click on the lot it comes from or on a
// standing structure ends the move; one on an empty locked lot keeps it.
TEST_F(QuillhavenTest, SelectingWhileAFacilityMovesEndsOrKeepsTheMove) {
  CQuillhaven& town = Start();
  const auto moving = [&town](CLot& from) {
    town.SelectLot(&from, -1);
    town.bvars[bRelocatingFacility] = true;
    town.ivars[iRelocateLotId] = from.LotId();
    town.ivars[iRelocateFacility] = 4;
    from.SetRelocating(true);
  };
  moving(Lot(1));
  town.SelectLot(&Lot(1), -1);
  EXPECT_FALSE(town.bvars[bRelocatingFacility]);
  EXPECT_EQ(town.ivars[iRelocateLotId], -1);
  EXPECT_EQ(town.ivars[iRelocateFacility], -1);
  EXPECT_FALSE(Lot(1).IsRelocating());
  moving(Lot(1));
  town.SelectLot(&Lot(4), -1);
  EXPECT_FALSE(town.bvars[bRelocatingFacility]);
  EXPECT_FALSE(Lot(1).IsRelocating());
  moving(Lot(1));
  Lot(2).SetLockLot(true);
  town.SelectLot(&Lot(2), -1);
  EXPECT_TRUE(town.bvars[bRelocatingFacility]);
  EXPECT_FALSE(Lot(1).IsRelocating());  // the lot left behind is no longer marked
  EXPECT_EQ(town.selectedLot, &Lot(2));
}

// A lot is found on its picture's drawn pixels; with the player's input off
// only the allowed lots are, and without allowed lots none.
TEST_F(QuillhavenTest, TheLotUnderThePointIsOneThePlayerMaySelect) {
  CQuillhaven& town = Start();
  const std::int16_t left = 100 - kTestLotSide / 2;
  EXPECT_EQ(town.LotAtPoint(100, 100), &Lot(1));
  EXPECT_EQ(town.LotAtPoint(static_cast<std::int16_t>(left + 2), 100), nullptr);  // its clear quarter
  EXPECT_EQ(town.LotAtPoint(280, 100), &Lot(4));
  Lot(1).SetSelected(true);
  Lot(1).SetHovered(true);
  EXPECT_EQ(town.LotAtPoint(280, 100), &Lot(4));
  EXPECT_FALSE(Lot(1).IsSelected());
  EXPECT_FALSE(Lot(1).IsHovered());
  town.bvars[bInputEnabled] = false;
  EXPECT_EQ(town.LotAtPoint(100, 100), nullptr);
  EXPECT_EQ(town.LotAtPoint(280, 100), nullptr);
  town.allowedLots.insert(4);
  EXPECT_EQ(town.LotAtPoint(100, 100), nullptr);
  EXPECT_EQ(town.LotAtPoint(280, 100), &Lot(4));
}

TEST_F(QuillhavenTest, AClickSelectsALotAndOneOnOpenGroundOpensTheDistrictTab) {
  CQuillhaven& town = Start();
  desk_.log.clear();
  town.OnMouseDown(160, 100);
  EXPECT_EQ(town.selectedLot, &Lot(2));
  EXPECT_EQ(Log(), (std::vector<std::string>{"select tab 0", "tab hears 18"}));
  desk_.log.clear();
  town.OnMouseDown(600, 600);
  EXPECT_EQ(town.selectedLot, nullptr);
  EXPECT_EQ(Log(), (std::vector<std::string>{"deselect tabs", "select tab 2"}));
  // With input off, open ground deselects without the tab.
  desk_.log.clear();
  town.bvars[bInputEnabled] = false;
  town.allowedLots.insert(4);
  town.OnMouseDown(600, 600);
  EXPECT_EQ(Log(), (std::vector<std::string>{"deselect tabs"}));
  desk_.log.clear();
  town.allowedLots.clear();
  town.OnMouseDown(280, 100);
  EXPECT_TRUE(Log().empty());
}

TEST_F(QuillhavenTest, TheMenuButtonOpensTheInGameMenu) {
  CQuillhaven& town = Start();
  CPopupManager popups;
  EXPECT_EQ(town.menuButtonRect.left, 976);
  EXPECT_GT(town.menuButtonRect.right, 976);
  town.OnMouseDown(static_cast<std::int16_t>(town.menuButtonRect.left + 2), 2);
  ASSERT_NE(popups.CurrentBox(), nullptr);
  EXPECT_EQ(popups.CurrentBox()->Type(), kInGameMenuBox);
}

// The first update only starts the clock afresh; later ones light the lot
// under the mouse, but not the selected one nor one under the desk.
TEST_F(QuillhavenTest, TheUpdateLightsTheLotUnderTheMouse) {
  CQuillhaven& town = Start();
  gMouseX = 100.0f;
  gMouseY = 100.0f;
  town.Update(0.05f);
  EXPECT_FALSE(town.firstUpdate);
  EXPECT_FALSE(Lot(1).IsHovered());
  town.Update(0.05f);
  EXPECT_TRUE(Lot(1).IsHovered());
  town.SelectLot(&Lot(1), -1);
  town.Update(0.05f);
  EXPECT_FALSE(Lot(1).IsHovered());
  gMouseX = 280.0f;
  town.Update(0.05f);
  EXPECT_TRUE(Lot(4).IsHovered());
  desk_.desk->hitRect = {250, 80, 300, 120};
  town.Update(0.05f);
  EXPECT_FALSE(Lot(4).IsHovered());
  gMouseX = 980.0f;
  gMouseY = 5.0f;
  town.Update(0.05f);
  EXPECT_TRUE(town.bvars[bMenuButtonHover]);
}

// The district's green stage follows its visits, one further at a level's
// end or for "updatescene": a foliage picture takes its variant of the stage.
TEST_F(QuillhavenTest, TheDistrictShowsItsGreenStage) {
  ArchiveEntries foliage;
  for (const char16_t* name : {u"tree.png", u"tree_A.png", u"tree_B.png"}) {
    foliage.push_back({u"scenes\\foliage\\" + std::u16string(name), SolidPng(4, 4, 0xFF00FF00)});
  }
  CQuillhaven& town = *stage_.Start(FourLots() + "object 2DOB\n  name scenes\\foliage\\tree.png\nend\n", foliage);
  const CSceneObject& tree = *gCurrentScene->FindObject(u"tree", 1, 0);
  EXPECT_EQ(tree.name, u"scenes\\foliage\\tree_A.png");  // stage 1: the first visit
  town.ivars[iDistrictVisits] = 3;
  town.UpdateScene();
  EXPECT_EQ(tree.name, u"scenes\\foliage\\tree_B.png");  // stage 4
  // A district outside 0 to 8 has no stages: stage 0 would bring the plain picture back.
  town.ivars[iDistrictVisits] = 0;
  for (const std::int32_t district : {-1, 9}) {
    town.ivars[iDistrict] = district;
    town.ShowDistrictScenery(1);
    EXPECT_EQ(tree.name, u"scenes\\foliage\\tree_B.png") << district;
  }
  // A finished level shows the stage after its visits.
  town.ivars[iDistrict] = 5;
  town.bvars[bLevelFinished] = true;
  town.ShowDistrictScenery(1);
  EXPECT_EQ(tree.name, u"scenes\\foliage\\tree_A.png");
}

// "puzzle quillhaven" puts a new town on the scene: the old one lets go of
// the lots first, so the new one and its desk are all that they tell.
TEST_F(QuillhavenTest, ANewTownOnTheSameSceneTakesTheLotsOver) {
  Start();
  for (int i = 0; i < 2; ++i) {
    stage_.stage.Events().RunCommands(u"puzzle quillhaven", nullptr);
    stage_.stage.Events().Update(0.0f);
  }
  CQuillhaven& town = *stage_.Town();
  for (CLot* lot : town.lots) {
    EXPECT_EQ(lot->Owner(), &town);
    ASSERT_EQ(lot->Observers().size(), 2u);
    EXPECT_EQ(lot->Observers()[1], &town);
  }
  desk_.log.clear();
  town.SelectLot(nullptr, 3);
  EXPECT_EQ(Log(), (std::vector<std::string>{"select tab 0", "tab hears 18"}));
  EXPECT_TRUE(Has(u"l_5_3_lot_state"));
}

// Between scenes there is nothing to take over: a town without lots or paths.
TEST_F(QuillhavenTest, ATownWithoutASceneHasNoLots) {
  Start();
  stage_.manager.UnloadCurrentScene();
  ASSERT_EQ(gCurrentScene, nullptr);
  CPuzzle* mode = CreateGameMode(u"quillhaven", GameModeCaller::kPuzzleCommand);
  ASSERT_NE(mode, nullptr);
  auto& town = dynamic_cast<CQuillhaven&>(*mode);
  EXPECT_TRUE(town.lots.empty());
  EXPECT_TRUE(town.roadPaths.empty());
  town.UpdateScene();
  town.OnMouseDown(100, 100);
  town.Update(0.05f);
  town.Update(0.05f);
  DeleteCurrentGameMode();
}

TEST_F(QuillhavenTest, TheDevicePairReachesTheDesk) {
  CQuillhaven& town = Start();
  desk_.log.clear();
  town.OnLostDevice();
  town.OnResetDevice();
  EXPECT_EQ(Log(), (std::vector<std::string>{"lost device", "reset device"}));
}

}  // namespace
