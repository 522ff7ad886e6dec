/*
 * Prepares a goal for display: GoalCounters picks the numbers, FormatGoalText puts ready-made
 * strings into the text, and MeterGoalFraction measures progress.
 */
#include "town/LevelGoal.h"

#include <string_view>

std::u16string FormatGoalText(const LevelGoal& goal, std::span<const std::u16string> values) {
  const bool amount = goal.type == LevelGoal::kReachDailyIncome || goal.type == LevelGoal::kReachDailyEnergyCredits;
  const std::u16string_view placeholder = amount ? u"%s" : u"%d";
  const std::u16string_view text = goal.display_text;
  std::u16string result;
  result.reserve(text.size());
  std::size_t next = 0;
  // One pass from the left, so that a "%%" is never taken for the start of a placeholder.
  for (std::size_t at = 0; at < text.size();) {
    if (text.substr(at, 2) == u"%%") {
      result += u'%';
      // Both characters are consumed, so with the value "3" the text "50%% of %d" becomes "50% of
      // 3".
      at += 2;
    } else if (next < values.size() && text.substr(at, placeholder.size()) == placeholder) {
      result += values[next++];
      at += placeholder.size();
    } else {
      result += text[at++];
    }
  }
  return result;
}

std::vector<std::int32_t> GoalCounters(const LevelGoal& goal) {
  const std::int32_t first = goal.achieved ? 0 : goal[LevelGoal::kCounter];
  const std::int32_t second = goal.achieved ? 0 : goal[LevelGoal::kSecondCounter];
  switch (goal.usevar_option) {
    case LevelGoal::kUseVar1:
      return {first};
    case LevelGoal::kUseVar2:
      return {second};
    case LevelGoal::kUseVar12:
      return {first, second};
    case LevelGoal::kUseVar21:
      return {second, first};
    default:
      return {};
  }
}

float MeterGoalFraction(float current, float start, float target) {
  // Tested before the target, so a value below the start gives 0 even if it is past the target:
  // start 60, target 50 and current 55 give 0. With start 20, target 60 and current 30 the result
  // is 0.25.
  if (current < start) {
    return 0.0f;
  }
  if (current >= target) {
    return 1.0f;
  }
  // Here start <= current < target, so the span is above 0.
  return (current - start) / (target - start);
}
