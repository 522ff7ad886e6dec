// The level file as a new level reads it: which file, its header, its
// parameters, its script section and its goals, and the values taken after.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/script/VariableStore.h"
#include "tests/support/LogCapture.h"
#include "tests/support/RecordingTownDesk.h"
#include "tests/support/TownStage.h"
#include "town/LevelFile.h"
#include "town/Quillhaven.h"

namespace {

using G = LevelGoal;

// Lot ids are 3, 5 and 12, with gaps between them, so an id can't be mistaken for a position in
// the scene. The lock and script tests name these ids.
std::string Lots() {
  return LotText(3, 100, 100, "Occupied Residential", "OLD_HOME_1") + LotText(5, 160, 100, "Empty Residential") +
         LotText(12, 220, 100, "Empty Commercial");
}

// One text a line, and the number in a goal's token picks the line counting from 1: GOAL_TEXT_1 is
// "Build %d homes.", GOAL_TEXT_3 is "Look at %d of %d.". A number past the end, such as
// GOAL_TEXT_9, gives an empty text, so adding lines here can change what the goal test expects.
constexpr std::u16string_view kGoalTexts = u"Build %d homes.\nDemolish it.\nLook at %d of %d.\n";

// Packs a small town together with a level file written in the test, loads it and hands back the
// running town for its fields to be checked. Start may be called several times in one test, each
// call packing and loading anew; callers read what they need from one town before starting the
// next. The variable store is not cleared by Start, so tags a test sets beforehand reach the
// level.
class LevelFileTest : public ::testing::Test {
 protected:
  // A town whose level 2 is the file's text (none: no file).
  CQuillhaven& Start(const std::u16string* level, ArchiveEntries more = {}) {
    // Null packs no level file at all, which is a different case from an empty string, packed as a
    // file without lines.
    if (level != nullptr) {
      more.push_back({u"text\\level_2.csv", Utf16TextFile(*level)});
    }
    more.push_back({u"text\\goal_text.csv", Utf16TextFile(std::u16string(kGoalTexts))});
    stage_.PackTown(Lots(), more);
    // This tag is what makes the town read level_2.csv, so it has to be set before the scene
    // loads.
    gVariableStore->SetTag(u"cur_level", 2);
    stage_.manager.LoadScene(u"test");
    return *stage_.Town();
  }
  CQuillhaven& Start(const std::u16string& level) { return Start(&level); }
  // A level of district 5 with these parameter and goal lines.
  CQuillhaven& StartWith(std::u16string_view parameters, std::u16string_view goals) {
    // The markers are joined on directly, so each non-empty argument must end in a newline;
    // otherwise "@level_script" would run into the last parameter line and no longer stand as a
    // marker. The script section is left empty.
    return Start(u"district\tSUBURBEAST_DISTRICT\n@level_parameters\n" + std::u16string(parameters) +
                 u"@level_script\n@level_goals\n" + std::u16string(goals));
  }

  ScopedRecordingDesk desk_;
  TownStage stage_;
};

// Each packed file gives a different start_money, so the money shows which file was read. Sandbox
// mode reads sandbox_4 (500) and leaves cur_level at 3. Outside it, an absent or zero cur_level
// reads level 1 (100) and is written back as 1, while 3 reads level_3 (300).
TEST_F(LevelFileTest, TheFileIsTheSandboxsOrTheCurrentLevels) {
  const struct {
    bool sandbox;
    std::uint16_t curLevel;  // 0xFFFF: absent
    float money;
    std::uint16_t tagAfter;
  } cases[] = {{true, 3, 500.0f, 3}, {false, 0xFFFF, 100.0f, 1}, {false, 0, 100.0f, 1}, {false, 3, 300.0f, 3}};
  for (const auto& c : cases) {
    ArchiveEntries files;
    // The first element is spelled as a std::pair because the loop's type is deduced from it; the
    // plain braced ones after it convert to that type.
    for (const auto& [path, money] : {std::pair{u"text\\level_1.csv", 100}, {u"text\\level_3.csv", 300},
                                      {u"text\\sandbox_4.csv", 500}}) {
      files.push_back({path, Utf16TextFile(FormatW(u"@level_parameters\nstart_money\t%d\n", money))});
    }
    stage_.PackTown(Lots(), files);
    // The store outlives each case, and the one before left a cur_level behind, so the tag must go
    // for 0xFFFF to mean absent.
    gVariableStore->RemoveTag(u"cur_level");
    if (c.curLevel != 0xFFFF) {
      gVariableStore->SetTag(u"cur_level", c.curLevel);
    }
    gVariableStore->SetTag(u"sandbox_mode", c.sandbox ? 1 : 0);
    // Set in every case, to show that sandbox_level counts for nothing while sandbox_mode is 0.
    gVariableStore->SetTag(u"sandbox_level", 4);
    stage_.manager.LoadScene(u"test");
    EXPECT_EQ(stage_.Town()->fvars[fMoney], c.money) << c.curLevel;
    EXPECT_EQ(gVariableStore->GetTag(u"cur_level"), c.tagAfter) << c.curLevel;
  }
}

// Only a district token names the district; otherwise the scene's name gives it.
TEST_F(LevelFileTest, ALevelWithoutADistrictPlaysTheScenes) {
  // URBAN_DISTRICT gives 8, so a 7 can only have come from the scene's name. The other headers
  // cover a token that is no district (ANY, EVENT_CLICK), an unknown word, a header without a
  // district line and no file at all.
  const struct {
    const char16_t* header;  // null: no file
    std::int32_t district;
  } cases[] = {{u"district\tURBAN_DISTRICT\n", 8},  {u"district\tANY\n", 7},     {u"level\t2\n", 7},
               {u"district\tEVENT_CLICK\n", 7},     {u"district\tNO_SUCH\n", 7}, {nullptr, 7}};
  stage_.sceneName = "scenes\\district7.qvf";
  for (const auto& c : cases) {
    // A fresh capture for each case, so that a message from an earlier one can't satisfy the check
    // below.
    LogCapture log;
    const std::u16string text = c.header != nullptr ? std::u16string(c.header) : u"";
    CQuillhaven& town = Start(c.header != nullptr ? &text : nullptr);
    EXPECT_EQ(town.ivars[iDistrict], c.district) << ToUtf8(text);
    EXPECT_EQ(log.Contains("names no district"), c.district == 7) << ToUtf8(text);
  }
  // A scene name without a district number, with no level file either, ends at district 0.
  stage_.sceneName = "scenes\\test.qvf";
  EXPECT_EQ(Start(nullptr).ivars[iDistrict], 0);
}

// Keywords are matched whatever their case, as UNLOCK_DISTRICT_UPGRADE shows, except lock_lot,
// which must be in lower case. A keyword that isn't a command overrides the parameter of its name.
TEST_F(LevelFileTest, EachParameterKeywordHasItsEffect) {
  LogCapture log;
  CQuillhaven& town = StartWith(
      u"give_greentech\tGREENTECH_SHOP\nUNLOCK_DISTRICT_UPGRADE\tDISTRICT_UPGRADE_BIKE_PATHS\n"
      u"unlock_natural_structure\tNATURE_PATH\ngive_smart_grid\tHAPPINESS_SMART_GRID\nset_day_bonus\t12\n"
      u"lock_lot\t3,5,12\nLock_Lot\t4\nstart_money\t1234.5\ngive_greentech\tANY\nunlock_district_upgrade\tGROUP_SHOP\n"
      u"lot_build_time\n# a note\n",
      u"buy_materials\t1\tGOAL_TEXT_1\n");
  // Giving a technology both unlocks and researches it, unlike a research goal, which only unlocks
  // it. The count of 1 shows that the later ANY line unlocked nothing.
  EXPECT_TRUE(town.greenTechUnlocked[5]);
  EXPECT_TRUE(town.greenTechResearched[5]);
  EXPECT_EQ(std::count(town.greenTechUnlocked.begin(), town.greenTechUnlocked.end(), true), 1);
  EXPECT_TRUE(town.districtUpgradeUnlocked[3]);
  EXPECT_EQ(std::count(town.districtUpgradeUnlocked.begin(), town.districtUpgradeUnlocked.end(), true), 1);
  EXPECT_EQ(town.natureUnlocked, (std::array<std::int32_t, 3>{0, 1, 0}));
  EXPECT_EQ(town.smartGridUnlocked, (std::array<bool, 4>{false, false, false, true}));
  EXPECT_EQ(town.ivars[iDaysForBonus], 12);
  // The lot 4 of the Lock_Lot line is not among them.
  EXPECT_EQ(town.lockedLotIds, (std::vector<std::int32_t>{3, 5, 12}));
  EXPECT_TRUE(stage_.SceneLot(3)->IsLocked());
  EXPECT_TRUE(stage_.SceneLot(12)->IsLocked());
  // Any other spelling of the lock is a parameter of its own.
  EXPECT_EQ(town.data.parameters.All().at(u"Lock_Lot"), 4.0f);
  EXPECT_EQ(town.fvars[fMoney], 1234.5f);
  // Without a value nothing is overridden.
  EXPECT_EQ(town.fvars[fLotBuildTime], 8.0f);
  EXPECT_TRUE(log.Contains("\"ANY\" is nothing give_greentech unlocks"));
  EXPECT_TRUE(log.Contains("\"GROUP_SHOP\" is nothing unlock_district_upgrade unlocks"));
}

// Each section ends at its own marker only.
TEST_F(LevelFileTest, ParametersWithoutTheScriptMarkerReadOnToTheEnd) {
  // With no script marker the goal marker doesn't end the parameters, so the goal line is read as
  // a parameter named build_structure. Its value, OLD_HOME_1, is no number and reads as 0.
  CQuillhaven& town = Start(
      u"@level_parameters\nstart_money\t10\n@level_goals\nbuild_structure\tOLD_HOME_1\t2\tGOAL_TEXT_1\n");
  EXPECT_TRUE(town.goals.empty());
  EXPECT_EQ(town.ivars[iGoalsLeft], 0);
  EXPECT_EQ(town.data.parameters.All().at(u"build_structure"), 0.0f);
  EXPECT_EQ(town.fvars[fMoney], 10.0f);
}

TEST_F(LevelFileTest, EveryGoalLineGivesItsGoal) {
  LogCapture log;
  // Nineteen lines give fifteen goals. Four are dropped: the capitalised Apply_Any_Upgrade, a
  // district upgrade of ANY, a research goal naming a group, and the unknown plant_trees.
  CQuillhaven& town = StartWith(
      u"",
      u"build_structure\tOLD_HOME_2\t3\tGOAL_TEXT_1\tUSE_VAR_1\n"
      u"build_structure_from_group\tGROUP_OLD_SHOP\t2\tGOAL_TEXT_1\n"
      u"build_diff_structure_from_group\tGROUP_SHOP\t0\tGOAL_TEXT_3\tUSE_VAR_1_2\n"
      u"buy_materials\t4\tGOAL_TEXT_9\tUSE_VAR_2_1\n"
      u"demolish_structure\tGROUP_OLD_HOME\t1\tGOAL_TEXT_2\n"
      u"examine_structure\tGROUP_OLD_FARM\t2\tGOAL_TEXT_3\tUSE_VAR_2\n"
      u"upgrade_structure\tANY\tUPGRADE_RESIDENTIAL_ECO_GARDENS\t2\tGOAL_TEXT_1\n"
      u"upgrade_any_structure_in_group\tGROUP_OLD_HOME\t2\tANY\t3\tGOAL_TEXT_3\tUSE_VAR_1_2\n"
      u"apply_any_upgrade\tGROUP_OLD_SHOP\t2\tGOAL_TEXT_1\n"
      u"Apply_Any_Upgrade\tGROUP_OLD_SHOP\t2\tGOAL_TEXT_1\n"
      u"purchase_district_upgrade\tDISTRICT_UPGRADE_MASS_TRANSIT\tGOAL_TEXT_1\n"
      u"purchase_district_upgrade\tANY\tGOAL_TEXT_1\n"
      u"research_greentech\tGREENTECH_RETAIL\tGOAL_TEXT_1\n"
      u"research_greentech\tGROUP_SHOP\tGOAL_TEXT_1\n"
      u"reach_daily_income\t900\tGOAL_TEXT_1\n"
      u"reach_daily_energy_credits\t80\tGOAL_TEXT_1\n"
      u"raise_happiness_level\t30\tGOAL_TEXT_1\n"
      u"raise_environment_level\t40\tGOAL_TEXT_1\n"
      u"plant_trees\t3\tGOAL_TEXT_1\n");
  // Holds only the variables a goal line sets; the rest are expected to be -1.
  struct Row {
    std::int32_t type;
    std::vector<std::pair<G::Var, std::int32_t>> vars;
    std::int32_t usevar;
    std::u16string text;
  };
  // In file order. A count usually fills its counter too, so 3 homes give count 3 and counter 3,
  // but upgrade_structure starts its counter at 0. ANY is stored as -1, and the count of 0 in the
  // third line becomes 1. Without a USE_VAR token the option is 0, except for apply_any_upgrade,
  // which gets 1.
  const std::vector<Row> rows = {
      {0, {{G::kStructure, 2}, {G::kCount, 3}, {G::kCounter, 3}}, 1, u"Build %d homes."},
      {1, {{G::kGroup, 9}, {G::kCount, 2}, {G::kCounter, 2}}, 0, u"Build %d homes."},
      {2, {{G::kGroup, 12}, {G::kCount, 1}, {G::kCounter, 1}}, 3, u"Look at %d of %d."},
      {3, {{G::kCount, 4}, {G::kCounter, 4}}, 4, u""},
      {4, {{G::kGroup, 0}, {G::kCount, 1}, {G::kCounter, 1}}, 0, u"Demolish it."},
      {5, {{G::kGroup, 5}, {G::kCount, 2}, {G::kCounter, 2}}, 2, u"Look at %d of %d."},
      {6, {{G::kStructure, -1}, {G::kUpgrade, 2}, {G::kCount, 2}, {G::kCounter, 0}}, 0, u"Build %d homes."},
      {7,
       {{G::kGroup, 0}, {G::kCount, 2}, {G::kCounter, 2}, {G::kUpgrade, -1}, {G::kSecondCount, 3},
        {G::kSecondCounter, 3}},
       3,
       u"Look at %d of %d."},
      {8, {{G::kGroup, 9}, {G::kCount, 2}, {G::kCounter, 2}, {G::kUpgrade, -1}}, 1, u"Build %d homes."},
      {9, {{G::kDistrictUpgrade, 1}}, 0, u"Build %d homes."},
      {11, {{G::kGreenTech, 6}}, 0, u"Build %d homes."},
      {12, {{G::kIncomeTarget, 900}}, 0, u"Build %d homes."},
      {13, {{G::kCreditsTarget, 80}}, 0, u"Build %d homes."},
      {14, {{G::kHappinessTarget, 30}}, 0, u"Build %d homes."},
      {15, {{G::kEnvironmentTarget, 40}}, 0, u"Build %d homes."},
  };
  // Stops the test on a mismatch, since the loop indexes the goals by the rows' count.
  ASSERT_EQ(town.goals.size(), rows.size());
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const LevelGoal& goal = town.goals[i];
    EXPECT_EQ(goal.type, rows[i].type) << i;
    std::array<std::int32_t, G::kVarCount> vars{};
    vars.fill(-1);
    for (const auto& [index, value] : rows[i].vars) {
      vars[index] = value;
    }
    EXPECT_EQ(goal.var, vars) << i;
    EXPECT_EQ(goal.usevar_option, rows[i].usevar) << i;
    EXPECT_EQ(goal.display_text, rows[i].text) << i;
    EXPECT_FALSE(goal.achieved);
    EXPECT_TRUE(goal.ids.empty() && goal.tally.empty());
  }
  EXPECT_EQ(town.ivars[iGoalsLeft], 15);
  // Each goal is worth an equal share of the level, here 1/15, and only the parsed goals count
  // towards it.
  EXPECT_FLOAT_EQ(town.fvars[fProgressPerGoal], 1.0f / 15.0f);
  EXPECT_EQ(town.fvars[fLevelProgress], 0.0f);
  // A technology to research is offered at once.
  EXPECT_TRUE(town.greenTechUnlocked[6]);
  EXPECT_FALSE(town.greenTechResearched[6]);
  // The two meter goals also set flags and percentages on the town itself, taken from their
  // targets of 30 and 40.
  EXPECT_TRUE(town.bvars[bHasHappinessGoal]);
  EXPECT_TRUE(town.bvars[bHasEnvironmentGoal]);
  EXPECT_EQ(town.fvars[fHappinessGoalPercent], 30.0f);
  EXPECT_EQ(town.fvars[fEnvironmentGoalPercent], 40.0f);
  for (const char* keyword : {"Apply_Any_Upgrade", "purchase_district_upgrade", "research_greentech", "plant_trees"}) {
    EXPECT_TRUE(log.Contains(std::string("could not parse command: ") + keyword)) << keyword;
  }
  EXPECT_TRUE(log.Contains("a count of 0 reads as 1"));
}

// With no goals there is nothing to divide by, so the share stays 0.
TEST_F(LevelFileTest, AFileWithoutGoalsLeavesTheShareAsItWas) {
  CQuillhaven& town = StartWith(u"", u"");
  EXPECT_TRUE(town.goals.empty());
  EXPECT_EQ(town.ivars[iGoalsLeft], 0);
  EXPECT_EQ(town.fvars[fProgressPerGoal], 0.0f);
}

// The script section reads to its marker: a command a line, an unknown
// keyword reported and left out, comments and empty lines skipped.
TEST_F(LevelFileTest, TheScriptSectionQueuesACommandALineAndReportsUnknownKeywords) {
  LogCapture log;
  // Of the six lines, wait and clock are unknown, and the comment and the line holding just a tab
  // are skipped unreported. That leaves stop_clock and select_lot, queued in file order.
  CQuillhaven& town = Start(
      u"@level_parameters\n@level_script\nwait\t2\n#\tnot this\n\t\nstop_clock\nclock\toff\nselect_lot\t3\n"
      u"@level_goals\nbuy_materials\t1\tGOAL_TEXT_1\n");
  EXPECT_EQ(town.goals.size(), 1u);
  ASSERT_EQ(town.script.size(), 2u);
  EXPECT_EQ(town.script[0]->opcode, ScriptCommand::kStopClock);
  EXPECT_EQ(town.script[1]->opcode, ScriptCommand::kSelectLot);
  EXPECT_EQ(town.script[1]->lotId, 3);
  EXPECT_TRUE(log.Contains("could not parse script command: wait"));
  EXPECT_TRUE(log.Contains("could not parse script command: clock"));
  EXPECT_FALSE(log.Contains("not this"));
}

TEST_F(LevelFileTest, TheValuesAfterLoadingComeFromTheOverriddenParameters) {
  // Starting the level copies the visit count into the town without adding to it, so the tag is
  // still 3 afterwards.
  gVariableStore->SetTag(u"d_5_num_visits", 3);
  CQuillhaven& town = StartWith(u"max_star_bonus\t5\nstart_materials\t77\ndefault_days_for_bonus\t9\n",
                                u"buy_materials\t1\tGOAL_TEXT_1\n");
  EXPECT_EQ(town.ivars[iStarBonus], 5);
  EXPECT_EQ(town.fvars[fMaterials], 77.0f);
  EXPECT_EQ(town.fvars[fShownMaterials], 77.0f);
  // Without a set_day_bonus line the days come from default_days_for_bonus.
  EXPECT_EQ(town.ivars[iDaysForBonus], 9);
  EXPECT_EQ(town.ivars[iDistrictVisits], 3);
  EXPECT_EQ(gVariableStore->GetTag(u"d_5_num_visits"), 3);
}

// Tokens must match in case and belong to the table asked for. In a lot list an empty piece is
// dropped but a piece that is no number becomes 0, so "3,,5,x,12" gives four entries.
TEST(LevelFileLines, ATokenServesAsAnIndexOnlyInItsTable) {
  EXPECT_EQ(TokenInTable(u"URBAN_DISTRICT", kDistrictTokens), 8);
  EXPECT_EQ(TokenInTable(u"urban_district", kDistrictTokens), std::nullopt);
  EXPECT_EQ(TokenInTable(u"EVENT_CLICK", kDistrictTokens), std::nullopt);
  EXPECT_EQ(TokenInTable(u"", kDistrictTokens), std::nullopt);
  EXPECT_EQ(LockedLotList(u"3,,5,x,12"), (std::vector<std::int32_t>{3, 5, 0, 12}));
  EXPECT_EQ(ParameterKeywordOf(u"LOCK_LOT"), LevelParameterKeyword::kOverride);
  EXPECT_EQ(ParameterKeywordOf(u"Set_Day_Bonus"), LevelParameterKeyword::kSetDayBonus);
  // This goal keyword is found only in lower case, whereas Build_Structure is found in mixed case.
  EXPECT_EQ(GoalKeywordOf(u"APPLY_ANY_UPGRADE"), nullptr);
  ASSERT_NE(GoalKeywordOf(u"Build_Structure"), nullptr);
  EXPECT_EQ(GoalKeywordOf(u"Build_Structure")->type, G::kBuildStructure);
}

}  // namespace
