// The goals as the town tallies them from its lots' works, the meters, the
// targets at the level's start, the work sounds, the level's finish and score.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/script/VariableStore.h"
#include "engine/sound/SoundManager.h"
#include "platform/AudioMixer.h"
#include "tests/support/LogCapture.h"
#include "tests/support/LotStage.h"
#include "tests/support/SeededDraws.h"
#include "tests/support/ToneWave.h"
#include "town/GameEvents.h"
#include "town/Lot.h"
#include "town/LotSounds.h"
#include "town/Quillhaven.h"

namespace {

using G = LevelGoal;

// These three must match lot_build_time, lot_demolish_time and lot_upgrade_time in GoalTables: the
// helpers run a lot for just this long and count on the work being over afterwards.
constexpr float kBuild = 8.0f;
constexpr float kDemolish = 5.0f;
constexpr float kUpgrade = 6.0f;
// Structure numbers, which are not the row numbers of structure_build.csv: a home built as 7 takes
// its 20 happiness from row 1.
constexpr std::int32_t kOldHome1 = 1;
constexpr std::int32_t kPreFabHome1 = 7;
constexpr std::int32_t kPreFabHome2 = 8;
constexpr std::int32_t kMassTransit = 56;

// Lot 1 an old home, 2 and 3 empty home lots, 4 the district's lot, 5 an old shop.
std::string GoalLots() {
  return LotText(1, 100, 300, "Occupied Residential", "OLD_HOME_1") + LotText(2, 250, 300, "Empty Residential") +
         LotText(3, 400, 300, "Empty Residential") + LotText(4, 550, 300, "Empty District ConcreteLot") +
         LotText(5, 700, 300, "Occupied Commercial", "OLD_SHOP_1");
}

// A pre-fab home gives 20 happiness and 10 environment of the district's 100
// each and takes 2000 materials; the mass transit gives 10 and 10.
ArchiveEntries GoalTables(std::u16string_view goals, std::u16string_view parameters = u"") {
  ArchiveEntries entries = AnimationFrames(4);
  entries.push_back(
      {u"text\\quillhaven_parameters.csv",
       Utf16TextFile(u"max_days_per_month\t28\nmax_time_per_day\t30\nlot_build_time\t8\nlot_demolish_time\t5\n"
                     u"lot_upgrade_time\t6\nresearch_greentech_max_time\t8\nstart_money\t20000\nstart_materials\t5000\n"
                     u"max_star_bonus\t3\ndefault_days_for_bonus\t20\ndemolish_materials_recycle_percentage\t0.5\n"
                     u"game_max_materials\t100000\nincome_goal_adjust\t150\nmeter_goal_level_adjust\t10\n")});
  // With a maximum of 100 a point is one percent, so the goals' percentages can be compared
  // directly with the sum of the buildings' and upgrades' points.
  entries.push_back({u"text\\district_parameters.csv",
                     Utf16TextFile(u"meter_set_max_level\tSUBURBEAST_DISTRICT\tHAPPINESS_LEVEL_METER\t100\n"
                                   u"meter_set_max_level\tSUBURBEAST_DISTRICT\tENVIRONMENT_LEVEL_METER\t100\n")});
  entries.push_back({u"text\\structure_build.csv",
                     Utf16TextFile(u"0\tOld home\t0\t0\t40\t0\t0\t0\tOld home\tDrafty.\tSnug.\n"
                                   u"1\tPre-fab\t1000\t2000\t50\t0\t20\t10\tPre-fab\tQuick.\tQuicker.\n"
                                   u"9\tOld shop\t0\t0\t30\t0\t0\t0\tOld shop\tDusty.\tClean.\n"
                                   u"24\tTransit\t0\t0\t0\t0\t0\t0\tTransit\tBuses.\tBuses.\n")});
  entries.push_back({u"text\\structure_upgrades.csv",
                     Utf16TextFile(u"2\tUPGRADE_RESIDENTIAL_ECO_GARDENS\t100\t400\t0\t0\t5\t6\tGardens\tGreen.\n"
                                   u"4\tUPGRADE_RESIDENTIAL_THERMAL_PAINT\t100\t0\t0\t0\t1\t1\tPaint\tCool.\n")});
  entries.push_back({u"text\\district_upgrades.csv",
                     Utf16TextFile(u"1\tDISTRICT_UPGRADE_MASS_TRANSIT\t5000\t0\t10\t10\tTransit\tBuses.\n")});
  // The line number makes the key: GOAL_TEXT_1 is the build text, GOAL_TEXT_2 the income text and
  // GOAL_TEXT_3 the meter text.
  entries.push_back({u"text\\goal_text.csv", Utf16TextFile(u"Build %d.\nEarn %s a day.\nReach %d%%.\n")});
  // The 2 in the name goes with the cur_level that Start sets. The parameters are pasted directly
  // before the next section's heading, so a caller's text has to end with a line break.
  entries.push_back({u"text\\level_2.csv",
                     Utf16TextFile(u"district\tSUBURBEAST_DISTRICT\n@level_parameters\n" + std::u16string(parameters) +
                                   u"@level_script\n@level_goals\n" + std::u16string(goals))});
  return entries;
}

// A goal that nothing tallies: the level stays open while the others are met.
constexpr std::u16string_view kOpenGoal = u"buy_materials\t1\tGOAL_TEXT_1\n";

// Loads a small town with a level made of the test's own goals and drives its lots through whole
// works. Start has to come first, because the other helpers reach into the town it loads.
class GoalsTest : public ::testing::Test {
 protected:
  // The archives are packed and the level chosen before the scene loads, since loading is what
  // reads them. The desk's log is cleared last, so a test sees only the calls that follow the
  // start. Further archive entries, such as sounds, go in through the last argument.
  CQuillhaven& Start(std::u16string_view goals, std::u16string_view parameters = u"", ArchiveEntries more = {}) {
    ArchiveEntries entries = GoalTables(goals, parameters);
    entries.insert(entries.end(), more.begin(), more.end());
    stage_.stage.PackTown(GoalLots(), entries);
    gVariableStore->SetTag(u"cur_level", 2);
    stage_.stage.manager.LoadScene(u"test");
    stage_.desk.log.clear();
    return stage_.Town();
  }
  CLot& Lot(std::int32_t id) { return stage_.Lot(id); }
  // Works on the lot directly instead of going through the town's purchase. Running the full build
  // time lets the finished work reach the goals before the call returns.
  void Build(std::int32_t id, std::int32_t structure) {
    Lot(id).StartConstruction(structure);
    LotStage::Run(Lot(id), kBuild);
  }
  void Demolish(std::int32_t id) {
    Lot(id).StartDemolition();
    LotStage::Run(Lot(id), kDemolish);
  }
  void Upgrade(std::int32_t id, std::int32_t upgrade) {
    Lot(id).StartUpgrade(upgrade, 1);
    LotStage::Run(Lot(id), kUpgrade);
  }
  // Looked up anew on each call, so the caller sees the goal as the last work left it; at() throws
  // for a number the level does not have.
  const LevelGoal& Goal(std::size_t number) { return stage_.Town().goals.at(number); }

  LotStage stage_;
};

// Both goals ask for two and go down to 1 with the first home, but the lot's undo list holds only
// goal 1. The demolition therefore raises goal 1 back to 2, leaves goal 0 at 1 and empties the
// list.
TEST_F(GoalsTest, OneStructureAdvancesBothBuildGoalsAndOnlyTheLaterIsTakenBack) {
  CQuillhaven& town = Start(u"build_structure\tPRE_FAB_HOME_1\t2\tGOAL_TEXT_1\tUSE_VAR_1\n"
                            u"build_structure_from_group\tGROUP_PRE_FAB_HOME\t2\tGOAL_TEXT_1\n" +
                            std::u16string(kOpenGoal));
  Build(2, kPreFabHome1);
  // The counter holds what is still to be done, so it starts at the number asked for and falls.
  EXPECT_EQ(Goal(0)[G::kCounter], 1);
  EXPECT_EQ(Goal(1)[G::kCounter], 1);
  EXPECT_EQ(town.goalUndo.at(2), (std::vector<std::int32_t>{1}));
  // The goal advanced last adds its half of its third.
  EXPECT_FLOAT_EQ(town.fvars[fLevelProgress], 1.0f / 6.0f);
  // USE_VAR_1 in the goal's row is what fills the text's %d, here with the one home still to
  // build.
  EXPECT_EQ(town.GoalText(Goal(0)), u"Build 1.");
  Demolish(2);
  EXPECT_EQ(Goal(0)[G::kCounter], 1);
  EXPECT_EQ(Goal(1)[G::kCounter], 2);
  EXPECT_TRUE(town.goalUndo.at(2).empty());
}

// The goal keeps how many of each structure stand. Two homes of kind 7 lower the counter once,
// from 2 to 1; pulling down the first changes nothing, and only pulling down the second gives the
// step back. Kind 7 built again and then kind 8 bring it to 0.
TEST_F(GoalsTest, ADifferentStructureGoalCountsEachStructureOnceWhileOneStands) {
  Start(u"build_diff_structure_from_group\tGROUP_PRE_FAB_HOME\t2\tGOAL_TEXT_1\n" + std::u16string(kOpenGoal));
  Build(2, kPreFabHome1);
  Build(3, kPreFabHome1);
  EXPECT_EQ(Goal(0)[G::kCounter], 1);
  EXPECT_EQ(Goal(0).ids, (std::map<std::int32_t, std::int32_t>{{kPreFabHome1, 2}}));
  Demolish(2);
  EXPECT_EQ(Goal(0)[G::kCounter], 1);
  Demolish(3);
  EXPECT_EQ(Goal(0)[G::kCounter], 2);
  // Once none stands, the structure counts again.
  Build(2, kPreFabHome1);
  EXPECT_EQ(Goal(0)[G::kCounter], 1);
  Build(3, kPreFabHome2);
  EXPECT_TRUE(Goal(0).achieved);
}

// Reopening has to reverse everything the completion did: the achieved mark, the number of goals
// left (2 to 1 and back to 2) and the progress, where each of the two goals is worth a half.
TEST_F(GoalsTest, ADemolitionReopensTheGroupGoalItsLotCompleted) {
  LogCapture log;
  CQuillhaven& town =
      Start(u"build_structure_from_group\tGROUP_PRE_FAB_HOME\t1\tGOAL_TEXT_1\n" + std::u16string(kOpenGoal));
  Build(2, kPreFabHome1);
  EXPECT_TRUE(Goal(0).achieved);
  EXPECT_EQ(town.ivars[iGoalsLeft], 1);
  EXPECT_EQ(town.fvars[fLevelProgress], 0.5f);
  EXPECT_TRUE(log.Contains("goal 0 reached"));
  EXPECT_EQ(town.GoalText(Goal(0)), u"Build %d.");  // no counter named
  Demolish(2);
  EXPECT_FALSE(Goal(0).achieved);
  EXPECT_EQ(town.ivars[iGoalsLeft], 2);
  EXPECT_EQ(town.fvars[fLevelProgress], 0.0f);
  EXPECT_TRUE(log.Contains("Num remaining goals: 2"));
}

// Every open goal whose purchase or research is done is met, in any order.
TEST_F(GoalsTest, PurchasesAndResearchMeetTheirGoalsInAnyOrder) {
  LogCapture log;
  CQuillhaven& town = Start(u"purchase_district_upgrade\tDISTRICT_UPGRADE_MASS_TRANSIT\tGOAL_TEXT_1\n"
                            u"purchase_district_upgrade\tDISTRICT_UPGRADE_BIKE_PATHS\tGOAL_TEXT_1\n"
                            u"research_greentech\tGREENTECH_RETAIL\tGOAL_TEXT_1\n"
                            u"research_greentech\tGREENTECH_SHOP\tGOAL_TEXT_1\n" +
                            std::u16string(kOpenGoal));
  // UpdateLevelGoals is told only the kind of goal and finds out from these flags what was bought,
  // so the flag must be set before the call. Entry 3 belongs to the bike paths, so the second goal
  // is met while the first stays open.
  town.districtUpgradeBought[3] = true;
  town.UpdateLevelGoals(G::kPurchaseDistrictUpgrade, nullptr);
  EXPECT_FALSE(Goal(0).achieved);
  EXPECT_TRUE(Goal(1).achieved);
  town.greenTechResearched[5] = true;
  town.ivars[iResearchTech] = 5;
  town.UpdateLevelGoals(G::kResearchGreentech, nullptr);
  EXPECT_FALSE(Goal(2).achieved);
  EXPECT_TRUE(Goal(3).achieved);
  // The update also clears the research in progress; -1 stands for none.
  EXPECT_EQ(town.ivars[iResearchTech], -1);
  // Two of the five goals are met, each worth a fifth.
  EXPECT_FLOAT_EQ(town.fvars[fLevelProgress], 0.4f);

  // The district lot's construction ends the purchase of the mass transit.
  town.ivars[iDistrictUpgradeBuying] = 1;
  // Both the upgrade's number and this flag are set before the construction, whose end reads them
  // to know that a purchase is to be completed, then resets them.
  town.bvars[bBuyingDistrictUpgrade] = true;
  Build(4, kMassTransit);
  EXPECT_TRUE(Goal(0).achieved);
  EXPECT_TRUE(town.districtUpgradeBought[1]);
  EXPECT_TRUE(town.districtUpgradesApplied[1]);
  EXPECT_EQ(town.ivars[iDistrictUpgradeBuying], -1);
  EXPECT_FALSE(town.bvars[bBuyingDistrictUpgrade]);
  EXPECT_EQ(town.GetHappiness(), 10.0f);
  EXPECT_EQ(stage_.desk.log.back(), "update buttons");
  EXPECT_EQ(town.ivars[iGoalsLeft], 2);
}

// A lot counts towards "any upgrades in the group" once it has the second
// count of them; a demolition gives back only what the lot counted.
TEST_F(GoalsTest, AGroupUpgradeGoalTakesBackOnlyWhatTheLotCounted) {
  CQuillhaven& town = Start(u"upgrade_any_structure_in_group\tGROUP_OLD_HOME\t1\tANY\t2\tGOAL_TEXT_1\n" +
                            std::u16string(kOpenGoal));
  Upgrade(1, CLot::kEcoGardens);
  // One lot with two upgrades is asked for. After a single upgrade the counter is still 1, yet the
  // undo list already names the goal.
  EXPECT_EQ(Goal(0)[G::kCounter], 1);
  EXPECT_EQ(town.goalUndo.at(1), (std::vector<std::int32_t>{0}));
  Demolish(1);
  // The undo entry alone must not raise the counter: this lot had not been counted, and adding one
  // would ask for 2 lots instead of 1.
  EXPECT_EQ(Goal(0)[G::kCounter], 1);
  // An old home again, with both upgrades: it meets the goal, and its demolition opens it once.
  Build(1, kOldHome1);
  Upgrade(1, CLot::kEcoGardens);
  Upgrade(1, CLot::kResidentialThermalPaint);
  EXPECT_TRUE(Goal(0).achieved);
  // One entry for each upgrade, though the lot lowered the counter only once. The demolition has
  // to take the goal from 0 back to 1, not to 2, and reopen it a single time.
  EXPECT_EQ(town.goalUndo.at(1), (std::vector<std::int32_t>{0, 0}));
  Demolish(1);
  EXPECT_EQ(Goal(0)[G::kCounter], 1);
  EXPECT_FALSE(Goal(0).achieved);
  EXPECT_EQ(town.ivars[iGoalsLeft], 2);
}

// A save may hand back an undo list whose numbers name no goal.
TEST_F(GoalsTest, AnUndoEntryThatNamesNoGoalIsPassedOver) {
  LogCapture log;
  CQuillhaven& town =
      Start(u"build_structure_from_group\tGROUP_PRE_FAB_HOME\t1\tGOAL_TEXT_1\n" + std::u16string(kOpenGoal));
  Build(2, kPreFabHome1);
  // With two goals only 0 and 1 are valid. The valid entry stands last, so the test also shows
  // that a bad number does not stop the rest of the list from being undone.
  town.goalUndo[2] = {5, -1, 0};
  Demolish(2);
  EXPECT_TRUE(log.Contains("lot 2 names no goal 5"));
  EXPECT_TRUE(log.Contains("lot 2 names no goal -1"));
  EXPECT_FALSE(Goal(0).achieved);
  EXPECT_EQ(town.ivars[iGoalsLeft], 2);
}

// The level's give_greentech parameter takes effect before the goals are checked at the start, so
// one of the two goals is already met when Start returns, without any call from the test.
TEST_F(GoalsTest, ATechnologyResearchedBeforeTheLevelMeetsItsGoalAtTheStart) {
  CQuillhaven& town = Start(u"research_greentech\tGREENTECH_SHOP\tGOAL_TEXT_1\n" + std::u16string(kOpenGoal),
                            u"give_greentech\tGREENTECH_SHOP\n");
  EXPECT_TRUE(Goal(0).achieved);
  EXPECT_EQ(town.ivars[iGoalsLeft], 1);
}

// An income of 250 meets both the 200 and the 100 goal in a single update. The energy credits goal
// is of another kind and stays open, which leaves two of four goals and a progress of a half.
TEST_F(GoalsTest, EveryIncomeGoalMetInOneCallIsReportedInOrder) {
  LogCapture log;
  CQuillhaven& town = Start(u"reach_daily_income\t200\tGOAL_TEXT_2\nreach_daily_income\t100\tGOAL_TEXT_2\n"
                            u"reach_daily_energy_credits\t50\tGOAL_TEXT_2\n" +
                            std::u16string(kOpenGoal));
  EXPECT_EQ(town.GoalText(Goal(0)), u"Earn 200 a day.");
  town.fvars[fDailyIncome] = 250.0f;
  town.UpdateLevelGoals(G::kReachDailyIncome, nullptr);
  EXPECT_TRUE(Goal(0).achieved && Goal(1).achieved);
  EXPECT_FALSE(Goal(2).achieved);
  EXPECT_EQ(town.ivars[iGoalsLeft], 2);
  EXPECT_EQ(town.fvars[fLevelProgress], 0.5f);
  std::vector<std::string> reached;
  // Keeps just the lines that report a goal, so that their number and order can be compared
  // whatever else was logged.
  for (const std::string& line : log.Lines()) {
    if (line.find(" reached") != std::string::npos) {
      reached.push_back(line);
    }
  }
  EXPECT_EQ(reached, (std::vector<std::string>{"CQuillhaven::UpdateLevelGoals - goal 0 reached",
                                               "CQuillhaven::UpdateLevelGoals - goal 1 reached"}));
}

// The town starts at 0 happiness, so a home's 20 points are 20/50 of the way; the goal is half of
// the level, which makes 0.2. Two homes and two gardens then give 20 + 20 + 5 + 5 = 50, exactly
// the target, and that is enough.
TEST_F(GoalsTest, AMeterGoalSharesWhatItHasRisenSinceTheStart) {
  CQuillhaven& town = Start(u"raise_happiness_level\t50\tGOAL_TEXT_3\n" + std::u16string(kOpenGoal));
  EXPECT_EQ(town.GoalText(Goal(0)), u"Reach 50%.");
  Build(2, kPreFabHome1);
  EXPECT_EQ(town.GetHappiness(), 20.0f);
  EXPECT_FLOAT_EQ(town.fvars[fLevelProgress], 0.2f);
  Build(3, kPreFabHome1);
  Upgrade(2, CLot::kEcoGardens);
  Upgrade(3, CLot::kEcoGardens);
  EXPECT_EQ(town.GetHappiness(), 50.0f);
  EXPECT_TRUE(Goal(0).achieved);
  EXPECT_EQ(town.fvars[fLevelProgress], 0.5f);
}

TEST_F(GoalsTest, ADemolitionBelowAMetMeterGoalReopensIt) {
  CQuillhaven& town = Start(u"raise_happiness_level\t15\tGOAL_TEXT_3\n" + std::u16string(kOpenGoal));
  Build(2, kPreFabHome1);
  EXPECT_TRUE(Goal(0).achieved);
  // The level as a resume finds it: a met goal keeps the target it was met at.
  town.AdjustGoalTargets();
  EXPECT_EQ(Goal(0)[G::kHappinessTarget], 15);
  Build(3, kPreFabHome1);
  // One home remains with its 20 points, still at least 15, so the goal holds. Only the next
  // demolition brings happiness down to 0 and reopens it.
  Demolish(2);
  EXPECT_TRUE(Goal(0).achieved);
  Demolish(3);
  EXPECT_FALSE(Goal(0).achieved);
  EXPECT_EQ(town.ivars[iGoalsLeft], 2);
  // Half of each home's two thousand materials came back (the lots were
  // built without the town's actions, so nothing was paid for them).
  EXPECT_EQ(town.GetMaterials(), 5000.0f + 2 * 1000.0f);
}

// A target the level already reaches is set to the current level plus 10: 80 gives 90, and 95
// would give 105 but is held at 100. At 50 the target of 75 still lies ahead and stays. At 100
// nothing higher can be asked, so the goal counts as met and the goals left fall from 4 to 3.
TEST_F(GoalsTest, TheStartRaisesTargetsTheTownAlreadyMeets) {
  LogCapture log;
  CQuillhaven& town = Start(u"reach_daily_income\t300\tGOAL_TEXT_2\nraise_happiness_level\t75\tGOAL_TEXT_3\n"
                            u"raise_environment_level\t20\tGOAL_TEXT_3\n" +
                            std::u16string(kOpenGoal));
  const struct {
    float happiness;
    std::int32_t target;
    std::int32_t after;
    bool achieved;
  } cases[] = {{80.0f, 75, 90, false}, {95.0f, 75, 100, false}, {50.0f, 75, 75, false}, {100.0f, 75, 75, true}};
  for (const auto& c : cases) {
    // Each case starts afresh, because the call before it may have raised the target, met the goal
    // or lowered the number left.
    town.goals[1].achieved = false;
    town.goals[1][G::kHappinessTarget] = c.target;
    town.ivars[iGoalsLeft] = 4;
    town.fvars[fHappiness] = c.happiness;
    town.AdjustGoalTargets();
    EXPECT_EQ(Goal(1)[G::kHappinessTarget], c.after) << c.happiness;
    EXPECT_EQ(Goal(1).achieved, c.achieved) << c.happiness;
    EXPECT_EQ(town.ivars[iGoalsLeft], c.achieved ? 3 : 4) << c.happiness;
  }
  EXPECT_TRUE(log.Contains("HAPPINESS GOAL DYNAMICALLY ADJUSTED FROM: 75 TO: 90"));
  EXPECT_TRUE(log.Contains("HAPPINESS GOAL DYNAMICALLY ADJUSTED AND CAPPED AT 100"));
  town.fvars[fDailyIncome] = 300.0f;
  town.AdjustGoalTargets();
  // The income of 300 already meets the target, which moves up by the income_goal_adjust of 150.
  EXPECT_EQ(Goal(0)[G::kIncomeTarget], 450);
  // A district without an environment maximum stands at 0 percent.
  town.fvars[fMaxEnvironment] = 0.0f;
  town.fvars[fEnvironment] = 50.0f;
  town.AdjustGoalTargets();
  EXPECT_EQ(Goal(2)[G::kEnvironmentTarget], 20);
  EXPECT_FALSE(Goal(2).achieved);
}

TEST_F(GoalsTest, AWorkPlaysTheLoopThatADrawChoosesAndItsEndStopsIt) {
  // Declared before the sound manager that is given its address, so it is destroyed after it.
  platform::AudioMixer mixer;
  CSoundManager sounds;
  ArchiveEntries waves;
  for (const std::u16string_view sound : kLotWorkSounds) {
    waves.push_back({std::u16string(sound), ToneWave(2000)});
  }
  Start(kOpenGoal, u"", waves);
  ASSERT_EQ(sounds.Init(&mixer), 0);
  const struct {
    std::int32_t upgrade;
    // The random results wanted, in the order the work draws them. The gardens draw once for
    // something else before choosing their sound, and an empty list means the sound does not
    // depend on a draw.
    std::vector<std::pair<int, int>> draws;
    std::int32_t actionSound;
    std::u16string_view playing;
  } cases[] = {{CLot::kResidentialThermalPaint, {{2, 1}}, 2, u"paint1"},
               {CLot::kResidentialThermalPaint, {{2, 0}}, 3, u"paint2"},
               {CLot::kEcoGardens, {kAnyDraw, {2, 0}}, 5, u"garden2"},
               {CLot::kGreenculturePackage, {}, 6, u"farm"},
               {CLot::kResidentialSolarPanels, {{2, 1}}, 8, u"gen.wav"}};
  for (const auto& c : cases) {
    // Seeded directly before the work starts, since any draw in between would use up the results
    // that were arranged.
    SeedForDraws(c.draws);
    Lot(1).StartUpgrade(c.upgrade, 1);
    EXPECT_EQ(Lot(1).GetActionSound(), c.actionSound) << c.upgrade;
    EXPECT_TRUE(sounds.IsPlaying(c.playing)) << c.upgrade;
    LotStage::Run(Lot(1), kUpgrade);
    EXPECT_EQ(Lot(1).GetActionSound(), -1) << c.upgrade;
    EXPECT_FALSE(sounds.IsPlaying(c.playing)) << c.upgrade;
    EXPECT_TRUE(sounds.IsPlaying(u"upgrade_complete")) << c.upgrade;
    // Silences the completion sound, which would otherwise still be playing and satisfy the next
    // case's check by itself.
    sounds.StopAll();
  }
  SeedForDraws({{2, 0}});
  Lot(2).StartConstruction(kPreFabHome1);
  EXPECT_EQ(Lot(2).GetActionSound(), 1);
  EXPECT_TRUE(sounds.IsPlaying(u"build_start2"));
  // A lot is listed here while its work runs; at the end of the test the list must be empty again.
  EXPECT_EQ(stage_.Town().activeLots.count(2), 1u);
  // The district's own construction also ends its work sound.
  stage_.Town().ivars[iDistrictUpgradeBuying] = -1;
  LotStage::Run(Lot(2), kBuild);
  // A draw of 1 takes build_start.wav, where 0 took build_start2 above.
  SeedForDraws({{2, 1}});
  Lot(4).StartConstruction(kMassTransit);
  EXPECT_TRUE(sounds.IsPlaying(u"build_start.wav"));
  LotStage::Run(Lot(4), kBuild);
  EXPECT_FALSE(sounds.IsPlaying(u"build_start"));
  EXPECT_EQ(Lot(4).GetActionSound(), -1);
  EXPECT_TRUE(stage_.Town().activeLots.empty());
  // Without a purchase running nothing is bought.
  EXPECT_FALSE(stage_.Town().districtUpgradeBought[1]);
}

// Two looks at an old shop are asked for, and the same shop serves for both once it has been
// deselected in between.
TEST_F(GoalsTest, TheLastGoalFinishesTheLevelAndCancelsTheWorkStillRunning) {
  CQuillhaven& town = Start(u"examine_structure\tGROUP_OLD_SHOP\t2\tGOAL_TEXT_1\n");
  // Started but not run on, so this work is still going when the level finishes. It has to be
  // cancelled, leaving the lot empty instead of built.
  Lot(2).StartConstruction(kPreFabHome1);
  town.SelectLot(&Lot(5), 5);
  EXPECT_EQ(Goal(0)[G::kCounter], 1);
  EXPECT_FALSE(town.bvars[bLevelFinished]);
  town.DeselectLot();
  // Cleared so that the last entry checked below comes from the finish, not from the deselection
  // before it.
  stage_.desk.log.clear();
  town.SelectLot(&Lot(5), 5);
  EXPECT_TRUE(town.bvars[bLevelFinished]);
  EXPECT_FALSE(town.bvars[bClockRunning]);
  EXPECT_TRUE(town.activeLots.empty());
  EXPECT_TRUE(Lot(2).IsEmpty() && Lot(2).IsIdle());
  EXPECT_EQ(stage_.desk.log.back(), "deselect tabs");
  EXPECT_EQ(town.GetLevelStars(), 3.0f);
  EXPECT_EQ(gVariableStore->GetTag(u"player_campaign_total_stars"), 3);
  // Ratings are stored from level 1 on, so level 2 is entry 1.
  EXPECT_EQ(town.levelStarRatings[1], 3);
}

// Loads its scene without Start, because the sandbox reads its goals from sandbox_1.csv, chosen by
// sandbox_level. The goal is loaded, but examining the shop leaves its counter at 1.
TEST_F(GoalsTest, TheSandboxNeverCountsNorFinishes) {
  ArchiveEntries entries = GoalTables(u"");
  entries.push_back({u"text\\sandbox_1.csv",
                     Utf16TextFile(u"district\tSUBURBEAST_DISTRICT\n@level_parameters\n@level_script\n@level_goals\n"
                                   u"examine_structure\tGROUP_OLD_SHOP\t1\tGOAL_TEXT_1\n")});
  stage_.stage.PackTown(GoalLots(), entries);
  gVariableStore->SetTag(u"sandbox_mode", 1);
  gVariableStore->SetTag(u"sandbox_level", 1);
  stage_.stage.manager.LoadScene(u"test");
  CQuillhaven& town = stage_.Town();
  town.SelectLot(&Lot(5), 5);
  EXPECT_FALSE(Goal(0).achieved);
  EXPECT_EQ(Goal(0)[G::kCounter], 1);
  // Even with the number of goals left forced to 0, the check for the finish must not end a
  // sandbox level.
  town.ivars[iGoalsLeft] = 0;
  town.CheckForLevelFinish();
  EXPECT_FALSE(town.bvars[bLevelFinished]);
}

// On day 5 the bonus is (20 - 5) * 100 = 1500, and 400 materials left give (1000 - 400) * 5 =
// 3000. Neither bonus goes below 0, so day 25 and 2000 materials give nothing. Money adds 100 * 2
// and credits 10 * 3, for a total of 4730 in the first case.
TEST_F(GoalsTest, TheScoreCountsDaysMaterialsMoneyCreditsAndStars) {
  CQuillhaven& town = Start(kOpenGoal, u"score_money_bonus_points\t2\nscore_energy_credits_bonus_points\t3\n"
                                       u"score_day_bonus_points\t100\nscore_materials_bonus_max\t1000\n"
                                       u"score_materials_bonus_points\t5\n");
  const struct {
    float day;
    float materials;
    // Each case earns three stars on top of these: 4 becomes 7. The values 0xFFFF and 0x8000 count
    // as no stars, so the total is 3 and not a sum that has wrapped round.
    std::uint16_t starsBefore;
    float dayBonus;
    float materialsBonus;
    float campaignStars;
  } cases[] = {{5.0f, 400.0f, 4, 1500.0f, 3000.0f, 7.0f},
               {20.0f, 1000.0f, 0xFFFF, 0.0f, 0.0f, 3.0f},
               {25.0f, 2000.0f, 0x8000, 0.0f, 0.0f, 3.0f}};
  for (const auto& c : cases) {
    town.fvars[fDay] = c.day;
    town.fvars[fMaterials] = c.materials;
    town.fvars[fMoney] = 100.0f;
    town.fvars[fEnergyCredits] = 10.0f;
    gVariableStore->SetTag(u"player_campaign_total_stars", c.starsBefore);
    town.ComputeLevelScore();
    EXPECT_EQ(town.GetDayBonus(), c.dayBonus) << c.day;
    EXPECT_EQ(town.GetMaterialsBonus(), c.materialsBonus) << c.day;
    EXPECT_EQ(town.GetMoneyBonus(), 200.0f);
    EXPECT_EQ(town.GetEnergyCreditsBonus(), 30.0f);
    EXPECT_EQ(town.GetScoreTotal(), c.dayBonus + c.materialsBonus + 230.0f) << c.day;
    EXPECT_EQ(town.GetCampaignStars(), c.campaignStars) << c.day;
    EXPECT_EQ(gVariableStore->GetTag(u"player_campaign_total_stars"), c.campaignStars) << c.day;
  }
  EXPECT_EQ(town.levelStarRatings[1], 3);
  // Only levels 1 to 45 have a rating to write.
  LogCapture log;
  // Filled with -1 so that a rating written by mistake would show. Level 46 would fall just behind
  // the last of the 45 entries and level 0 just before the first; all 45 must still be -1
  // afterwards.
  town.levelStarRatings.fill(-1);
  for (const std::int32_t level : {46, 0, -1}) {
    town.ivars[iLevel] = level;
    town.ComputeLevelScore();
  }
  EXPECT_TRUE(log.Contains("level 46 has no star rating"));
  EXPECT_EQ(std::count(town.levelStarRatings.begin(), town.levelStarRatings.end(), -1), 45);
}

}  // namespace
