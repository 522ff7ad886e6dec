// The level left and resumed: what the save writes, what the restore makes
// of it, and what it makes of a damaged save.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/script/EventManager.h"
#include "engine/script/LongState.h"
#include "engine/script/VariableStore.h"
#include "engine/sound/SoundManager.h"
#include "platform/AudioMixer.h"
#include "tests/support/LogCapture.h"
#include "tests/support/RecordingTownDesk.h"
#include "tests/support/ScriptRecordingTown.h"
#include "tests/support/StoreDump.h"
#include "tests/support/TownSaveDump.h"
#include "tests/support/ToneWave.h"
#include "tests/support/TownStage.h"
#include "town/Lot.h"

namespace {

// Drives a town through being left and loaded again, and checks both sides: the text and tags the
// save puts in the global variable store, and the town rebuilt from them. The fixture starts a
// level on five known lots, a filler puts distinct values into the town, and loading the same
// scene again saves the town left and restores a new one. Some tests compare whole dumps, others
// read single keys or plant damaged ones before the load. The store, the event manager and the
// recording desk outlive a single town, so tests clear what an earlier step put there before they
// check it.
constexpr std::int32_t kOldHome1 = 1;
constexpr std::int32_t kPreFabHome1 = 7;
constexpr std::int32_t kSolarPanels = 1;

// Lot 1 an old home, 2 an empty home lot, 3 an empty facility lot, 4 an old
// shop, 5 a pre-fab home.
std::string ResumeLots() {
  // The occupied lots name their building and the empty ones do not, so there is a lot to build on
  // (2), one to demolish (4) and one to upgrade (5). The tests address lots by these ids, and they
  // also appear in the saved keys and values, so renumbering a lot changes the expected tables.
  return LotText(1, 100, 100, "Occupied Residential", "OLD_HOME_1") + LotText(2, 160, 100, "Empty Residential") +
         LotText(3, 220, 100, "Empty Facility") + LotText(4, 280, 100, "Occupied Commercial", "OLD_SHOP_1") +
         LotText(5, 340, 100, "Occupied Residential", "PRE_FAB_HOME_1");
}

// Sandbox level 3 in the same district as the campaign's first level.
ArchiveEntries::value_type SandboxLevel() {
  // The three sections are empty on purpose: what a sandbox town holds after its first start then
  // comes from defaults or the campaign's district, not from this file. The 3 in the file name
  // must match the sandbox_level tag a test sets.
  return {u"text\\sandbox_3.csv",
          Utf16TextFile(u"level\t3\ndistrict\tSUBURBEAST_DISTRICT\n@level_parameters\n@level_script\n@level_goals\n")};
}

// Fields not passed here keep a new command's values. The numeric ones are -1 there, which the
// save table shows as 1 because integers are written with 2 added.
std::unique_ptr<ScriptCommand> Command(std::int32_t opcode, std::set<std::int32_t> buttons = {},
                                       std::set<std::int32_t> lots = {}, std::u16string text = {}) {
  auto command = std::make_unique<ScriptCommand>();
  command->opcode = opcode;
  command->buttons = std::move(buttons);
  command->lots = std::move(lots);
  command->text = std::move(text);
  return command;
}

// Records are told apart by x alone, so each call in the filler uses another x and a popup
// restored into the wrong list shows up. The fractions are exact in binary and fit in six
// decimals, so they survive being written as text.
PopupRecord Popup(std::int32_t kind, float x, std::u16string text = {}) {
  return {kind, x, x + 1.5f, 0.25f, -30.0f, 1.75f, std::move(text)};
}

// A test calls Start first, changes the town it returns, and then either calls Resume for the full
// round trip or unloads the scene to look at the bare save.
class ResumeTest : public ::testing::Test {
 protected:
  ScriptRecordingTown& Start(ArchiveEntries entries = {}) {
    // Added for each test, so that switching to sandbox level 3 needs nothing but the two sandbox
    // tags.
    entries.push_back(SandboxLevel());
    stage_.Start(ResumeLots(), std::move(entries));
    ScriptRecordingTown* town = ScopedScriptRecordingTown::Current();
    EXPECT_NE(town, nullptr);
    return *town;
  }
  // Leaves the district and comes back.
  ScriptRecordingTown& Resume() {
    // Loading over a running scene makes the manager leave it first, which writes the save, and
    // the load that follows reads it back.
    stage_.manager.LoadScene(u"test");
    // The new town is returned; a reference from before the call belongs to the town that was left
    // and must not be used after it.
    return *ScopedScriptRecordingTown::Current();
  }
  // Looked up in the current scene at each call, so after a resume the same id gives the new
  // town's lot.
  CLot& Lot(std::int32_t id) { return *stage_.SceneLot(id); }
  // Reads through GetLongState and not a plain state, because a value too long for one state is
  // kept in several pieces and has to be joined before it can be compared.
  static std::u16string State(std::u16string_view name) {
    std::u16string value;
    GetLongState(*gVariableStore, name, value);
    return value;
  }

  // A town with something in every part of the save.
  void FillEverything(CQuillhaven& town) {
    town.fvars[fMoney] = town.fvars[fShownMoney] = 12345.5f;  // the ending's replay shows the real values
    town.fvars[fDay] = 7.0f;
    // 3.125, like the other fractions here, is a sum of powers of two, so it comes back bit for
    // bit from a text with six decimals and the dumps can be compared exactly.
    town.fvars[fResearchElapsed] = 3.125f;
    town.fvars[fScooterSpawnTime] = 9.5f;
    town.bvars[bResearching] = true;
    town.ivars[iResearchTech] = 2;
    town.bvars[bSpare25] = true;
    town.ivars[iSpare4] = 1234;
    town.moneyChanges = {150.0f, -75.5f, 1e6f};
    town.materialsChanges = {-20.0f};
    town.creditChanges = {3.0f, 4.0f};
    // One lot for each kind of work: construction on the empty home lot, demolition of the shop,
    // an upgrade of the pre-fab home. The active list below names the same three lots.
    Lot(2).StartConstruction(kPreFabHome1);
    Lot(4).StartDemolition();
    Lot(5).StartUpgrade(kSolarPanels, -1);
    town.activeLots = {{2, 2}, {4, 4}, {5, 5}};
    LevelGoal build;
    build.type = LevelGoal::kBuildDiffStructureFromGroup;
    build.display_text = u"Build %d different homes";
    build.usevar_option = LevelGoal::kUseVar1;
    build.var[LevelGoal::kGroup] = 1;
    build.var[LevelGoal::kCount] = 3;
    // Given with 12 before 7, but saved in key order: the key table expects id_key_0 to be 7 and
    // id_key_1 to be 12.
    build.ids = {{12, 2}, {7, 1}};
    LevelGoal upgrade;
    upgrade.type = LevelGoal::kUpgradeStructure;
    upgrade.display_text = std::u16string(300, u'g');  // longer than a state
    upgrade.achieved = true;
    upgrade.tally = {{5, 1}};
    town.goals.clear();
    town.goals.push_back(build);
    town.goals.push_back(upgrade);
    // Keyed by lot id, with goal indexes as values: lot 2 can undo goals 0 and 1, lot 5 only goal
    // 1.
    town.goalUndo[2] = {0, 1};
    town.goalUndo[5] = {1};
    town.script.clear();
    town.script.push_back(Command(ScriptCommand::kEnableButton, {40, 41, 42}, {}));
    town.script.push_back(Command(ScriptCommand::kSpawnEvent, {}, {4, 7}, std::u16string(400, u'e') + u", tag x 1"));
    // A spawn command parsed from a script line carries text alone. Seconds and event are set here
    // so that the saved record has a value other than the default in a float field and in an
    // integer field.
    town.script.back()->seconds = 2.5f;
    town.script.back()->event = 13;
    town.allowedLots = {1, 3};
    // Arrow 3 is spawned before arrow 1, yet the save goes by id: slot 0 holds arrow 1 and slot 1
    // holds arrow 3.
    town.SpawnArrowPointer(3, 2, 400.0f, 250.0f);
    town.SpawnArrowPointer(1, 0, 10.0f, 20.0f);
    town.arrowPointers.at(1)->position.x = 12.5f;  // where it has moved to
    town.SelectLot(&Lot(3), -1);
    town.greenTechUnlocked[4] = true;
    town.greenTechResearched[4] = true;
    town.districtUpgradeBought[2] = true;
    town.smartGridUnlocked[1] = true;
    town.natureUnlocked[2] = 1;
    town.environmentPopups = {Popup(kEnvironmentPopup, 10.0f)};
    town.happinessPopups = {Popup(kHappinessPopup, 20.0f), Popup(kHappinessPopup, 21.0f)};
    town.numberPopups = {Popup(kMoneyNumberPopup, 30.0f, u"+$150")};
    town.environmentPopupQueue = {Popup(kEnvironmentPopup, 40.0f)};
    town.happinessPopupQueue = {Popup(kHappinessPopup, 50.0f)};
    // The popups of lots are kept per lot and per kind, shown and queued apart. Lot 5 queues two,
    // so the index at the end of the key is tested beyond 0.
    town.lotMoneyPopups[2] = {Popup(kMoneyPopup, 60.0f)};
    town.lotWattsPopups[2] = {Popup(kWattsPopup, 61.0f)};
    town.lotMoneyPopupQueue[5] = {Popup(kMoneyPopup, 70.0f), Popup(kMoneyPopup, 71.0f)};
    town.lotWattsPopupQueue[4] = {Popup(kWattsPopup, 80.0f)};
    town.lockedLotIds = {3};
    town.hasLevelEndEvent = true;
    town.levelEndEvent = u"wait 3, tag ended 1";
  }

  // Members are built in this order and destroyed in reverse, so the recording desk and town are
  // in place before the stage makes a town and are still there while the stage is taken down.
  ScopedRecordingDesk desk_;
  ScopedScriptRecordingTown recording_;
  TownStage stage_;
};

// Everything the save keeps comes back as it was left, and the resumed town
// saves the same store again; the desk is saved and restored with the script.
TEST_F(ResumeTest, ALevelLeftComesBackAsItWasLeft) {
  ScriptRecordingTown& left = Start();
  FillEverything(left);
  // Taken before the resume, since this town is gone from the scene afterwards.
  const std::string before = TownSaveDump(left);
  ScriptRecordingTown& resumed = Resume();
  EXPECT_EQ(TownSaveDump(resumed), before);
  EXPECT_TRUE(resumed.events.empty());  // no level start for a resumed level
  EXPECT_TRUE(Lot(3).IsLocked());
  EXPECT_NE(std::find(desk_.log.begin(), desk_.log.end(), "save state"), desk_.log.end());
  EXPECT_NE(std::find(desk_.log.begin(), desk_.log.end(), "restore state"), desk_.log.end());

  // The store now holds the first save. The second resume saves the restored town over it, so
  // equal dumps mean the restore lost nothing that the save writes, and that saving twice does not
  // let values drift.
  const std::string tags = DumpTags(*gVariableStore);
  const std::string states = DumpStates(*gVariableStore);
  Resume();
  EXPECT_EQ(DumpTags(*gVariableStore), tags);
  EXPECT_EQ(DumpStates(*gVariableStore), states);
}

// The level's keys as the save writes them.
TEST_F(ResumeTest, TheSavesKeysAndValues) {
  ScriptRecordingTown& town = Start();
  FillEverything(town);
  // Unloading saves without restoring, so the keys checked below are as the save wrote them.
  stage_.manager.UnloadCurrentScene();
  // Integers in these lists are written with 2 added, which keeps -1 free as the end mark. Opcode
  // 21 becomes 23, event 13 becomes 15 and an unset -1 becomes 1. A set starts with its count: the
  // allowed lots 1 and 3 give 4:3:5:-1, that is 2+2, 1+2, 3+2 and the end. Arrow 1 of kind 0 gives
  // 3:2, followed by its moved x of 12.5. Floats carry no offset and have six decimals. Popup keys
  // name the list and then the index; for popups of lots the lot comes before the list.
  const struct {
    std::u16string_view key;
    std::u16string_view value;
  } states[] = {
      // No buttons: the count item 2 and the item -1, then the lots 4 and 7.
      {u"0_1_g_ls_state", u"23:15:1:1:1:1:1:1:0.000000:0.000000:2.500000:2:-1:4:6:9:-1"},
      {u"0_0_g_ls_state", u"13:1:1:1:1:1:1:1:0.000000:0.000000:0.000000:5:42:43:44:2:-1"},
      {u"0_g_ls_lot_ids_select_exempt", u"4:3:5:-1"},
      {u"0_0_g_ls_arrow", u"3:2:12.500000:20.000000"},
      {u"0_1_g_ls_arrow", u"5:4:400.000000:250.000000"},
      {u"g_mo_q_0_2", u"1000000.000000"},
      {u"g_popup_state_0_2_0", u"10:30.000000:31.500000:0.250000:-30.000000:1.750000:-1"},
      {u"g_popup_text_0_2_0", u"+$150"},
      {u"g_q_popup_state_0_5_3_1", u"5:71.000000:72.500000:0.250000:-30.000000:1.750000:-1"},
      {u"0_g_level_end_event_str", u"wait 3, tag ended 1"},
  };
  for (const auto& s : states) {
    EXPECT_EQ(State(s.key), s.value) << ToUtf8(s.key);
  }
  // Single numbers go into 16-bit tags without the offset of the lists: lot 3 is 3, and 1234 stays
  // 1234. A goal variable left at -1 therefore reads back as 0xFFFF. The undo count is 5 although
  // the filler sets two entries, because entries with nothing to undo are saved too, and lot 2
  // stands at index 1. Zero counts are written as well, as for the list 4 popups of lot 1, since
  // the count tells a later restore where to stop.
  const struct {
    std::u16string_view key;
    std::int32_t value;
  } tags[] = {
      {u"campaign_restore_game", 1},      {u"0_g_level_script_size", 2},    {u"0_g_ls_cur_lot_id", 3},
      {u"0_g_ls_num_arrow_pointers", 2},  {u"g_mo_num_0", 3},               {u"g_w_num_0", 2},
      {u"0_g_num_lot_active", 3},         {u"0_g_lot_active_2", 5},         {u"0_g_save_num_goals", 2},
      {u"0_goal_0_type", 2},              {u"0_goal_0_num_id_keys", 2},     {u"0_goal_0_id_key_0", 7},
      {u"0_goal_0_id_key_1", 12},         {u"0_goal_0_ids_12", 2},          {u"0_goal_0_num_tally_keys", 0},
      {u"0_goal_1_num_tally_keys", 1},    {u"0_goal_1_tally_key_0", 5},     {u"0_goal_1_tally_5", 1},
      {u"0_goal_1_achieved", 1},          {u"0_goal_0_var_3", 1},           {u"0_goal_0_var_0", 0xFFFF},
      {u"0_goal_num_undos", 5},           {u"0_goal_undo_1_lot_id", 2},     {u"0_goal_undo_1_num_undos", 2},
      {u"0_goal_undo_1_undo_goal_id_1", 1}, {u"0_g_num_2_popups", 1},       {u"0_g_num_3_popups_2", 1},
      {u"0_g_num_4_popups_1", 0},         {u"0_g_q_num_3_popups_5", 2},     {u"g_num_locked_lots_0", 1},
      {u"g_locked_lot_0_0", 3},           {u"0_g_in_level_end_event", 1},   {u"0_g_var_i_4", 1234},
  };
  for (const auto& t : tags) {
    EXPECT_EQ(gVariableStore->GetTag(t.key), static_cast<std::uint16_t>(t.value)) << ToUtf8(t.key);
  }
  // Flags are written 1 for false and 2 for true, again closed by -1.
  EXPECT_EQ(State(u"g_bvars_0"), u"1:2:2:1:1:1:1:1:1:2:1:1:2:1:1:1:1:1:1:1:1:1:1:1:1:2:1:-1");
  // The goal text longer than a state, and the long command, in pieces.
  EXPECT_EQ(State(u"0_goal_1_display_text"), std::u16string(300, u'g'));
  // The second piece must exist under its own key, or the 400 letters would not have been split
  // and the joined value below would prove less.
  EXPECT_TRUE(gVariableStore->HasState(u"0_1_g_ls_EventString_more1"));
  EXPECT_EQ(State(u"0_1_g_ls_EventString"), std::u16string(400, u'e') + u", tag x 1");
}

// What is written when there is nothing: counts of 0, no script beyond its
// size, no desk; a later save with less leaves nothing of the earlier one to read.
TEST_F(ResumeTest, AShorterLaterSaveLeavesNothingOfTheEarlierOneToRead) {
  ScriptRecordingTown& town = Start();
  FillEverything(town);
  ScriptRecordingTown& emptied = Resume();
  // The allowed lots, the arrows and the selection are left filled on purpose. They belong to the
  // script's part of the save, so clearing the script alone must make them come back empty.
  emptied.moneyChanges.clear();
  emptied.materialsChanges.clear();
  emptied.creditChanges.clear();
  emptied.activeLots.clear();
  emptied.script.clear();
  emptied.goals.resize(1);
  emptied.goals[0].ids.clear();
  emptied.environmentPopups.clear();
  emptied.lotMoneyPopupQueue[5].clear();
  emptied.lockedLotIds.clear();
  emptied.hasLevelEndEvent = false;
  // The first resume has already logged a desk save and restore. Without this the two checks below
  // would find those entries.
  desk_.log.clear();
  ScriptRecordingTown& resumed = Resume();
  EXPECT_EQ(std::find(desk_.log.begin(), desk_.log.end(), "save state"), desk_.log.end());
  EXPECT_EQ(std::find(desk_.log.begin(), desk_.log.end(), "restore state"), desk_.log.end());
  EXPECT_TRUE(resumed.moneyChanges.empty());
  EXPECT_TRUE(resumed.creditChanges.empty());
  EXPECT_TRUE(resumed.activeLots.empty());
  EXPECT_TRUE(resumed.script.empty());
  EXPECT_TRUE(resumed.allowedLots.empty());
  EXPECT_TRUE(resumed.arrowPointers.empty());
  EXPECT_EQ(resumed.selectedLot, nullptr);  // no script, no selection kept
  ASSERT_EQ(resumed.goals.size(), 1u);
  EXPECT_TRUE(resumed.goals[0].ids.empty());
  EXPECT_TRUE(resumed.environmentPopups.empty());
  EXPECT_TRUE(resumed.lotMoneyPopupQueue[5].empty());
  EXPECT_TRUE(resumed.lockedLotIds.empty());
  EXPECT_FALSE(resumed.hasLevelEndEvent);
  // Older items may stay in the store under their own keys; it is the 0 in the count that keeps a
  // restore from reading them.
  EXPECT_EQ(gVariableStore->GetTag(u"0_g_level_script_size"), 0);
  EXPECT_EQ(gVariableStore->GetTag(u"g_mo_num_0"), 0);
  EXPECT_EQ(gVariableStore->GetTag(u"0_g_in_level_end_event"), 0);
}

// A long value comes back whole however often it is saved, and a 90-lot
// allow list too.
TEST_F(ResumeTest, LongCommandsAndListsComeBackWhole) {
  ScriptRecordingTown& town = Start();
  std::set<std::int32_t> many;
  // Ids 100 to 189 make 90 numbers of three digits, used for buttons, lots and the allow list
  // alike, so each of these lists is far longer than the ones in the key table.
  for (std::int32_t id = 100; id < 190; ++id) {
    many.insert(id);
  }
  town.script.push_back(Command(ScriptCommand::kSpawnEvent, many, many, std::u16string(400, u'x')));
  town.allowedLots = many;
  ScriptRecordingTown& once = Resume();
  ASSERT_EQ(once.script.size(), 1u);
  EXPECT_EQ(once.script[0]->text, std::u16string(400, u'x'));
  EXPECT_EQ(once.script[0]->buttons, many);
  EXPECT_EQ(once.script[0]->lots, many);
  EXPECT_EQ(once.allowedLots, many);
  // The short text is saved over one that took several pieces. If a leftover piece were still
  // joined on, the second resume would return this text with a tail of x.
  once.script[0]->text = u"tag short 1";
  ScriptRecordingTown& twice = Resume();
  ASSERT_EQ(twice.script.size(), 1u);
  EXPECT_EQ(twice.script[0]->text, u"tag short 1");
}

// A level left during its level-end sequence plays it again from its start,
// with the counters at their real values.
TEST_F(ResumeTest, ALevelLeftInItsEndingReplaysIt) {
  ScriptRecordingTown& town = Start();
  town.hasLevelEndEvent = true;
  town.levelEndEvent = u"wait 3, tag ended 1";
  // The two counters differ, as they do while an ending is still counting up. The resume must set
  // the shown 100 to the real 500, since the replayed ending starts over.
  town.fvars[fMoney] = 500.0f;
  town.fvars[fShownMoney] = 100.0f;
  // Emptied before the resume, so the events found afterwards can only come from the ending text
  // being queued again. Its two parts, split at the comma, are checked one by one.
  gEventManager->Clear();
  ScriptRecordingTown& resumed = Resume();
  EXPECT_TRUE(resumed.hasLevelEndEvent);
  EXPECT_EQ(resumed.fvars[fShownMoney], 500.0f);
  EXPECT_TRUE(gEventManager->HasEvent(u"wait"));
  EXPECT_TRUE(gEventManager->HasEvent(u"tag", u"ended"));
}

// The campaign and a sandbox level in the same district keep separate saves
// (prefixes 0 and 3), and the sandbox keeps its own lots, upgrades and ending.
TEST_F(ResumeTest, CampaignAndSandboxResumeTheirOwnLevels) {
  ScriptRecordingTown& campaign = Start();
  campaign.fvars[fMoney] = 111.0f;
  campaign.districtUpgradeBought[0] = true;
  Lot(2).StartConstruction(kPreFabHome1);
  stage_.manager.UnloadCurrentScene();

  // Both tags must be set before the load, which chooses the level and the key prefix from them.
  gVariableStore->SetTag(u"sandbox_mode", 1);
  gVariableStore->SetTag(u"sandbox_level", 3);
  stage_.manager.LoadScene(u"test");
  ScriptRecordingTown& sandbox = *ScopedScriptRecordingTown::Current();
  // A first sandbox start takes the campaign's district as it stands.
  EXPECT_TRUE(sandbox.districtUpgradeBought[0]);
  EXPECT_TRUE(Lot(2).IsUnderConstruction());
  // The district is taken over but the money is not: the sandbox begins with 20000 and not the
  // campaign's 111.
  EXPECT_EQ(sandbox.fvars[fMoney], 20000.0f);
  sandbox.fvars[fMoney] = 333.0f;
  // The sandbox now differs from the campaign in each thing compared later: upgrade 5 in place of
  // 0, lot 2 idle, lot 1 under demolition, other money and an ending of its own.
  sandbox.districtUpgradeBought = {false, false, false, false, false, true};
  Lot(2).CancelAction();
  Lot(1).StartDemolition();
  sandbox.hasLevelEndEvent = true;
  sandbox.levelEndEvent = u"tag sandbox_ended 1";
  stage_.manager.UnloadCurrentScene();
  // The lots and upgrades of the sandbox carry the prefix sb3 and then the district, 5, while the
  // level's own keys begin with 3.
  EXPECT_EQ(gVariableStore->GetTag(u"sb3_d_5_district_upgrade_purchased_5"), 1);
  EXPECT_TRUE(gVariableStore->HasState(u"sb3_l_5_1_lot_state"));
  EXPECT_EQ(gVariableStore->GetTag(u"3_g_in_level_end_event"), 1);

  gVariableStore->SetTag(u"sandbox_mode", 0);
  // Cleared so that a sandbox event found after this load would have to come from the campaign's
  // restore.
  gEventManager->Clear();
  stage_.manager.LoadScene(u"test");
  ScriptRecordingTown& campaignAgain = *ScopedScriptRecordingTown::Current();
  EXPECT_EQ(campaignAgain.fvars[fMoney], 111.0f);
  EXPECT_EQ(campaignAgain.districtUpgradeBought, (std::array<bool, 6>{true, false, false, false, false, false}));
  EXPECT_TRUE(Lot(2).IsUnderConstruction());
  EXPECT_FALSE(Lot(1).IsBeingDemolished());
  EXPECT_FALSE(campaignAgain.hasLevelEndEvent);
  EXPECT_FALSE(gEventManager->HasEvent(u"tag", u"sandbox_ended"));
  stage_.manager.UnloadCurrentScene();

  gVariableStore->SetTag(u"sandbox_mode", 1);
  // The event queue is not cleared here because the campaign check has just shown that it holds no
  // sandbox_ended.
  stage_.manager.LoadScene(u"test");
  ScriptRecordingTown& sandboxAgain = *ScopedScriptRecordingTown::Current();
  EXPECT_EQ(sandboxAgain.fvars[fMoney], 333.0f);
  EXPECT_EQ(sandboxAgain.districtUpgradeBought, (std::array<bool, 6>{false, false, false, false, false, true}));
  EXPECT_FALSE(Lot(2).IsUnderConstruction());
  EXPECT_TRUE(Lot(1).IsBeingDemolished());
  EXPECT_TRUE(sandboxAgain.hasLevelEndEvent);
  EXPECT_TRUE(gEventManager->HasEvent(u"tag", u"sandbox_ended"));
}

// The work sounds of the lots and the purchases under way start again, looping.
TEST_F(ResumeTest, TheRunningWorksSoundsStartAgain) {
  // The fifth wave belongs to a purchase that is not under way. It is packed all the same, so its
  // absence from the result means it was not started, not that it could not be found.
  ArchiveEntries waves;
  for (const std::u16string_view sound :
       {u"sounds\\build_start2.wav", u"sounds\\upgrade_start_rain.wav", u"sounds\\research_start.wav",
        u"sounds\\materials_start.wav", u"sounds\\district_upgrade_start.wav"}) {
    waves.push_back({std::u16string(sound), ToneWave(200000)});
  }
  ScriptRecordingTown& town = Start(waves);
  Lot(2).StartConstruction(kPreFabHome1);
  Lot(2).SetActionSound(1);
  Lot(5).StartUpgrade(kSolarPanels, -1);
  Lot(5).SetActionSound(10);
  town.bvars[bBuyingMaterials] = true;
  town.bvars[bResearching] = true;
  // The mixer is declared first and so outlives the sound manager that was given it. Both are set
  // up after the works began, so what plays on the channels comes from the resume.
  platform::AudioMixer mixer;
  CSoundManager sounds;
  ASSERT_EQ(sounds.Init(&mixer), 0);
  Resume();
  std::vector<std::u16string> looping;
  for (std::size_t channel = 0; channel < kSoundChannels; ++channel) {
    const SoundRequest* request = sounds.Channel(channel).request.get();
    if (request != nullptr && request->loop && sounds.IsChannelPlaying(channel)) {
      looping.push_back(request->path);
    }
  }
  // The order is that of the channels: the lots by id, then research, then materials, even though
  // the test set the materials flag first.
  EXPECT_EQ(looping, (std::vector<std::u16string>{u"sounds\\build_start2.wav", u"sounds\\upgrade_start_rain.wav",
                                                  u"sounds\\research_start.wav", u"sounds\\materials_start.wav"}));
}

// Damaged values in a readable save: nothing crashes, what cannot be used is
// dropped, and a save naming no district starts the level anew, its keys kept.
TEST_F(ResumeTest, DamagedValuesAreDroppedOrRefused) {
  // Packs the level without entering it, so that the store can be filled before a load reads it.
  stage_.PackTown(ResumeLots());
  CVariableStore& store = *gVariableStore;
  store.SetTag(u"campaign_restore_game", 1);
  store.SetTag(u"0_g_var_i_1", 40);
  // Has to exist before the load, because the message about the district is logged during it.
  LogCapture log;
  stage_.manager.LoadScene(u"test");
  EXPECT_TRUE(log.Contains("the save names district 40"));
  CQuillhaven& fresh = *stage_.Town();
  EXPECT_EQ(fresh.ivars[iDistrict], 5);  // the level file's
  EXPECT_TRUE(gVariableStore->HasState(u"snap_l_5_1_lot_state"));  // a first start's copies
  stage_.LeaveTown();

  // Cleared after the town is left, so that no key from the first half mixes with the damaged
  // ones.
  store.Clear();
  store.SetTag(u"campaign_restore_game", 1);
  store.SetTag(u"0_g_var_i_1", 5);
  // The first flag reads as true and the second is unreadable, which gives the script pause set
  // and the input flag false below.
  store.SetState(u"g_bvars_0", u"2:x:");
  store.SetState(u"g_fvars_0_1", u"nan:inf:1e999:-1");  // floats 10 to 12
  store.SetState(u"g_fvars_0_2", u"abc");
  // The counts of 32767 have almost nothing behind them. Reading must stop where the items end:
  // here one item exists, and its infinity becomes 0, so the list ends up as a single 0.
  store.SetTag(u"g_mo_num_0", 32767);
  store.SetState(u"g_mo_q_0_0", u"inf");
  store.SetTag(u"0_g_num_lot_active", 32767);
  store.SetTag(u"0_g_save_num_goals", 32767);
  store.SetTag(u"0_goal_0_type", 99);
  store.SetTag(u"0_goal_0_num_id_keys", 32767);
  store.SetTag(u"0_goal_num_undos", 32767);
  store.SetTag(u"0_goal_undo_0_lot_id", 77);
  store.SetTag(u"0_goal_undo_0_num_undos", 32767);
  store.SetTag(u"0_g_num_0_popups", 3);
  store.SetState(u"g_popup_state_0_0_0", u"101:1:2:3:4:5:-1");  // kind 99
  store.SetState(u"g_popup_state_0_0_1", u"2:1");
  store.SetState(u"g_popup_state_0_0_2", u"9:x:y:-1");  // kind 7
  store.SetTag(u"0_g_level_script_size", 4);
  store.SetState(u"0_0_g_ls_state", u"101:-1");  // opcode 99
  // With the offset removed this is opcode 3, unreadable floats, and a button count of 32765
  // followed by one item, 5, which is button 3. The command is kept with that button. Command 1
  // has no state at all, so the restore must go on past a gap to reach this one.
  store.SetState(u"0_2_g_ls_state", u"5:1:1:1:1:1:1:1:x:y:z:32767:5:-1");
  store.SetState(u"0_3_g_ls_state", u"");
  store.SetState(u"0_g_ls_lot_ids_select_exempt", u"32767:5:-1");
  store.SetTag(u"0_g_ls_num_arrow_pointers", 32767);
  // The first arrow has id 1 but kind 99, the second has no position; neither may appear.
  store.SetState(u"0_0_g_ls_arrow", u"3:101:1.0:2.0");
  store.SetState(u"0_1_g_ls_arrow", u"4:3");
  // No lot has this id, so the selection must end up as null.
  store.SetTag(u"0_g_ls_cur_lot_id", 99);
  store.SetTag(u"g_num_locked_lots_0", 32767);
  store.SetTag(u"0_g_in_level_end_event", 1);
  store.SetState(u"l_5_2_lot_state", u"1:2:3");
  stage_.manager.LoadScene(u"test");
  CQuillhaven& town = *stage_.Town();
  EXPECT_TRUE(town.bvars[bScriptPause]);
  EXPECT_FALSE(town.bvars[bInputEnabled]);
  for (const float value : town.fvars) {
    EXPECT_TRUE(std::isfinite(value));
  }
  for (const BankFloat damaged : {fLevelProgress, fProgressPerGoal, fHappinessPercent}) {
    EXPECT_EQ(town.fvars[damaged], 0.0f) << damaged;
  }
  EXPECT_EQ(town.moneyChanges, std::deque<float>{0.0f});
  EXPECT_TRUE(town.activeLots.empty());
  ASSERT_EQ(town.goals.size(), 1u);
  EXPECT_EQ(town.goals[0].type, 99);
  EXPECT_TRUE(town.goals[0].ids.empty());
  // No lot 77 exists in this town, yet its undo entry is kept, with an empty list because no goal
  // ids follow the count.
  EXPECT_TRUE(town.goalUndo.at(77).empty());
  ASSERT_EQ(town.environmentPopups.size(), 1u);
  EXPECT_EQ(town.environmentPopups.front().kind, 0);  // the short record reads its kind, the rest 0
  ASSERT_EQ(town.script.size(), 1u);
  EXPECT_EQ(town.script[0]->opcode, ScriptCommand::kActivateTab);
  EXPECT_EQ(town.script[0]->buttons, std::set<std::int32_t>{3});
  EXPECT_TRUE(town.script[0]->lots.empty());
  EXPECT_EQ(town.allowedLots, std::set<std::int32_t>{3});
  EXPECT_TRUE(town.arrowPointers.empty());
  EXPECT_EQ(town.selectedLot, nullptr);
  EXPECT_TRUE(town.lockedLotIds.empty());
  // The flag is taken from its tag even when the text of the ending is missing, so the two can
  // disagree after a damaged save.
  EXPECT_TRUE(town.hasLevelEndEvent);
  EXPECT_TRUE(town.levelEndEvent.empty());
  // Reading removed nothing.
  for (const std::u16string_view tag : {u"campaign_restore_game", u"0_g_var_i_1", u"0_goal_0_type"}) {
    EXPECT_NE(store.GetTag(tag), kAbsentTag) << ToUtf8(tag);
  }
  for (const std::u16string_view state : {u"0_0_g_ls_state", u"g_popup_state_0_0_2", u"l_5_2_lot_state"}) {
    EXPECT_TRUE(store.HasState(state)) << ToUtf8(state);
  }
}

}  // namespace
