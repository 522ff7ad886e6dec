/*
 * Checks how a goal is turned into text and progress, on goals built by hand with no town loaded.
 * GoalCounters picks the numbers a goal shows, FormatGoalText puts already formatted values into
 * its text, and MeterGoalFraction gives the progress of a goal that waits for a meter.
 */
#include "town/LevelGoal.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/resources/WideText.h"

namespace {

using G = LevelGoal;

// Fields not passed keep the defaults of LevelGoal.
LevelGoal Goal(std::int32_t type, std::u16string text, std::int32_t usevar = G::kUseVarNone) {
  LevelGoal goal;
  goal.type = type;
  goal.display_text = std::move(text);
  goal.usevar_option = usevar;
  return goal;
}

// A text from data is filled, never formatted: only the goal's own
// placeholder takes values, first come first filled, and "%%" is a "%".
TEST(GoalText, OnlyTheExpectedPlaceholderTakesAValue) {
  // The type decides the placeholder: income and energy credits take "%s", the other types here
  // "%d". Inserted values are not scanned again, so "%s%d" stays as given, and a placeholder with
  // no value left stays in the text.
  const struct {
    std::int32_t type;
    const char16_t* text;
    std::vector<std::u16string> values;
    const char16_t* shown;
  } cases[] = {
      {G::kBuildStructure, u"%s%n%x", {u"4"}, u"%s%n%x"},
      {G::kReachDailyIncome, u"%s%n%x", {u"$1,000"}, u"$1,000%n%x"},
      {G::kRaiseHappinessLevel, u"Reach %d%%", {u"50"}, u"Reach 50%"},
      {G::kBuildStructure, u"%%d and %d", {u"3"}, u"%d and 3"},
      {G::kUpgradeAnyStructureInGroup, u"%d of %d", {u"2", u"5"}, u"2 of 5"},
      {G::kUpgradeAnyStructureInGroup, u"%d of %d", {u"5"}, u"5 of %d"},
      {G::kReachDailyEnergyCredits, u"%d credits, %s", {u"80"}, u"%d credits, 80"},
      {G::kBuildStructure, u"100% and %", {}, u"100% and %"},
      {G::kBuildStructure, u"Build %d homes", {u"%s%d"}, u"Build %s%d homes"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(FormatGoalText(Goal(c.type, c.text), c.values), c.shown) << ToUtf8(c.text);
  }
}

// An unknown option, such as 9, shows no counters. An achieved goal still gives as many values as
// its option asks for, all 0, so its placeholders are filled.
TEST(GoalText, TheOptionNamesTheCountersAndAnAchievedGoalShowsNought) {
  LevelGoal goal = Goal(G::kUpgradeAnyStructureInGroup, u"%d / %d");
  goal[G::kCounter] = 2;
  goal[G::kSecondCounter] = 7;
  const struct {
    std::int32_t usevar;
    std::vector<std::int32_t> counters;
  } cases[] = {{G::kUseVarNone, {}}, {G::kUseVar1, {2}}, {G::kUseVar2, {7}}, {G::kUseVar12, {2, 7}},
               {G::kUseVar21, {7, 2}}, {9, {}}};
  for (const auto& c : cases) {
    goal.usevar_option = c.usevar;
    EXPECT_EQ(GoalCounters(goal), c.counters) << c.usevar;
  }
  goal.usevar_option = G::kUseVar21;
  goal.achieved = true;
  EXPECT_EQ(GoalCounters(goal), (std::vector<std::int32_t>{0, 0}));
}

// Halfway is (45 - 30) / (60 - 30) = 0.5, and a meter below its start gives 0 rather than a
// negative share.
TEST(GoalText, AMeterGoalsShareRunsFromItsStartToItsTarget) {
  EXPECT_EQ(MeterGoalFraction(20.0f, 30.0f, 60.0f), 0.0f);
  EXPECT_EQ(MeterGoalFraction(45.0f, 30.0f, 60.0f), 0.5f);
  EXPECT_EQ(MeterGoalFraction(60.0f, 30.0f, 60.0f), 1.0f);
  // A target at the start: reached or not, never a division by 0.
  EXPECT_EQ(MeterGoalFraction(30.0f, 30.0f, 30.0f), 1.0f);
  EXPECT_EQ(MeterGoalFraction(29.0f, 30.0f, 30.0f), 0.0f);
}

}  // namespace
