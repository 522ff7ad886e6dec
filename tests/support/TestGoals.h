#pragma once

#include <cstdint>
#include <string>
#include <utility>

#include "town/LevelGoal.h"

// A goal of the type with its text, counters 2 and 3 (var 12 and 13), and
// the targets 500 (income), 1000 (energy credits), 40% (happiness) and 15%
// (environment), for the desk's goal list.
inline LevelGoal TestGoal(std::int32_t type, std::u16string text, std::int32_t usevar = LevelGoal::kUseVarNone,
                          bool achieved = false) {
  LevelGoal goal;
  goal.type = type;
  goal.display_text = std::move(text);
  goal.usevar_option = usevar;
  goal.achieved = achieved;
  goal[LevelGoal::kCounter] = 2;
  goal[LevelGoal::kSecondCounter] = 3;
  goal[LevelGoal::kIncomeTarget] = 500;
  goal[LevelGoal::kCreditsTarget] = 1000;
  goal[LevelGoal::kHappinessTarget] = 40;
  goal[LevelGoal::kEnvironmentTarget] = 15;
  return goal;
}
