#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <map>
#include <span>
#include <string>
#include <vector>

// One goal of the running level, read from its level file and tallied by the
// town; its place in the town's goal list is its goal number.
struct LevelGoal {
  // The goal types, as the level file's keywords give them.
  enum Type : std::int32_t {
    kBuildStructure = 0,
    kBuildStructureFromGroup = 1,
    kBuildDiffStructureFromGroup = 2,
    kBuyMaterials = 3,
    kDemolishStructure = 4,
    kExamineStructure = 5,
    kUpgradeStructure = 6,
    kUpgradeAnyStructureInGroup = 7,
    kApplyAnyUpgrade = 8,
    kPurchaseDistrictUpgrade = 9,
    kResearchGreentech = 11,
    kReachDailyIncome = 12,
    kReachDailyEnergyCredits = 13,
    kRaiseHappinessLevel = 14,
    kRaiseEnvironmentLevel = 15,
  };
  // What each entry of var holds; the others stay -1.
  enum Var : std::size_t {
    kStructure = 2,
    kGroup = 3,
    kUpgrade = 4,  // -1: any upgrade
    kDistrictUpgrade = 5,
    kGreenTech = 6,
    kIncomeTarget = 7,
    kCreditsTarget = 8,
    kHappinessTarget = 9,  // percent
    kEnvironmentTarget = 10,  // percent
    kCounter = 12,
    kSecondCounter = 13,
    kCount = 14,
    kSecondCount = 15,
  };
  // Which counters fill the text's placeholders.
  enum UseVar : std::int32_t {
    kUseVarNone = 0,
    kUseVar1 = 1,
    kUseVar2 = 2,
    kUseVar12 = 3,
    kUseVar21 = 4,
  };
  static constexpr std::size_t kVarCount = 18;

  std::int32_t type = -1;
  std::u16string display_text;
  std::array<std::int32_t, kVarCount> var = MakeVars();
  // Bookkeeping by structure number, and counts by lot id.
  std::map<std::int32_t, std::int32_t> ids;
  std::map<std::int32_t, std::int32_t> tally;
  bool achieved = false;
  std::int32_t usevar_option = kUseVarNone;

  std::int32_t& operator[](Var index) { return var[index]; }
  std::int32_t operator[](Var index) const { return var[index]; }

 private:
  static constexpr std::array<std::int32_t, kVarCount> MakeVars() {
    std::array<std::int32_t, kVarCount> vars{};
    vars.fill(-1);
    return vars;
  }
};

// The goal's text with its values in place: "%d" takes counters and
// percents, "%s" the formatted amounts of the income and credit goals, each
// value the first placeholder left in the text; "%%" reads "%". The text
// comes from data and is never a printf format: any other "%", and a
// placeholder past the last value, stays as it is.
std::u16string FormatGoalText(const LevelGoal& goal, std::span<const std::u16string> values);

// The counters that fill an open goal's text, as its option names them, in
// order; an achieved goal shows 0 in their place.
std::vector<std::int32_t> GoalCounters(const LevelGoal& goal);

// The share of a meter goal reached: 0 below the start, 1 at or above the
// target, in between in proportion.
float MeterGoalFraction(float current, float start, float target);
