// The level save's goals: each goal's type, text, counters and maps, and the
// goal progress each lot's works made (goalUndo). A list stops at its first
// entry missing from the store, whatever its count says.
#include <string>

#include "engine/resources/WideText.h"
#include "town/Quillhaven.h"
#include "town/StoreValues.h"

namespace {

// A goal's map: a count, its keys in ascending order, and a value under each key.
struct GoalMapNames {
  // Takes two numbers, the save prefix and the goal's place in the list; key and value each take a
  // third.
  std::u16string_view count;
  std::u16string_view key;
  // The third number here is the map's own key, not the running index. With prefix 0 and goal 1,
  // the map {7: 3} puts 7 under "0_goal_1_id_key_0" and 3 under "0_goal_1_ids_7".
  std::u16string_view value;
};
constexpr GoalMapNames kIdsNames{u"%d_goal_%d_num_id_keys", u"%d_goal_%d_id_key_%d", u"%d_goal_%d_ids_%d"};
constexpr GoalMapNames kTallyNames{u"%d_goal_%d_num_tally_keys", u"%d_goal_%d_tally_key_%d",
                                   u"%d_goal_%d_tally_%d"};

void SaveGoalMap(const GoalMapNames& names, const std::map<std::int32_t, std::int32_t>& map, std::int32_t prefix,
                 std::int32_t goal) {
  WriteTag(FormatW(names.count, prefix, goal), static_cast<std::int32_t>(map.size()));
  std::int32_t index = 0;
  for (const auto& [key, value] : map) {
    WriteTag(FormatW(names.key, prefix, goal, index++), key);
    WriteTag(FormatW(names.value, prefix, goal, key), value);
  }
}

// Adds to the map without clearing it, so the caller hands in an empty one, as RestoreLevelGoals
// does with each new goal.
void RestoreGoalMap(const GoalMapNames& names, std::map<std::int32_t, std::int32_t>& map, std::int32_t prefix,
                    std::int32_t goal) {
  const std::int32_t count = ReadTag(FormatW(names.count, prefix, goal));
  for (std::int32_t index = 0; index < count; ++index) {
    // FindTag can tell a missing key from a stored 0, which ReadTag's plain number cannot; the gap
    // has to be seen here, before the key is used to name its value.
    const auto key = FindTag(FormatW(names.key, prefix, goal, index));
    if (!key) {
      break;
    }
    map[*key] = ReadTag(FormatW(names.value, prefix, goal, *key));
  }
}

}  // namespace

// Goals are numbered by their place in the list and lots in goalUndo by a running number, so
// RestoreLevelGoals can rebuild both by counting up from 0.
void CQuillhaven::SaveLevelGoals() {
  const std::int32_t prefix = SavePrefix();
  WriteTag(FormatW(u"%d_g_save_num_goals", prefix), static_cast<std::int32_t>(goals.size()));
  std::int32_t g = 0;
  for (const LevelGoal& goal : goals) {
    WriteTag(FormatW(u"%d_goal_%d_type", prefix, g), goal.type);
    WriteText(FormatW(u"%d_goal_%d_display_text", prefix, g), goal.display_text);
    WriteTag(FormatW(u"%d_goal_%d_achieved", prefix, g), goal.achieved ? 1 : 0);
    WriteTag(FormatW(u"%d_goal_%d_usevar_option", prefix, g), goal.usevar_option);
    for (std::size_t k = 0; k < LevelGoal::kVarCount; ++k) {
      WriteTag(FormatW(u"%d_goal_%d_var_%d", prefix, g, k), goal.var[k]);
    }
    SaveGoalMap(kIdsNames, goal.ids, prefix, g);
    SaveGoalMap(kTallyNames, goal.tally, prefix, g);
    ++g;
  }
  WriteTag(FormatW(u"%d_goal_num_undos", prefix), static_cast<std::int32_t>(goalUndo.size()));
  std::int32_t u = 0;
  for (const auto& [lotId, undo] : goalUndo) {
    // The lot's id is a value here, not part of the name: ids may have gaps, while u runs without
    // any.
    WriteTag(FormatW(u"%d_goal_undo_%d_lot_id", prefix, u), lotId);
    WriteTag(FormatW(u"%d_goal_undo_%d_num_undos", prefix, u), static_cast<std::int32_t>(undo.size()));
    std::int32_t k = 0;
    for (const std::int32_t number : undo) {
      WriteTag(FormatW(u"%d_goal_undo_%d_undo_goal_id_%d", prefix, u, k++), number);
    }
    ++u;
  }
}

// Appends to goals and goalUndo, so both must be empty beforehand; a second call would double
// every goal and every undo number.
void CQuillhaven::RestoreLevelGoals() {
  const std::int32_t prefix = SavePrefix();
  const std::int32_t count = ReadTag(FormatW(u"%d_g_save_num_goals", prefix));
  for (std::int32_t g = 0; g < count; ++g) {
    // The type stands for the whole goal: without it the goal list ends, while the goal's other
    // fields are read without a check.
    const auto type = FindTag(FormatW(u"%d_goal_%d_type", prefix, g));
    if (!type) {
      break;
    }
    LevelGoal goal;
    goal.type = *type;
    ReadText(FormatW(u"%d_goal_%d_display_text", prefix, g), goal.display_text);
    goal.achieved = ReadTag(FormatW(u"%d_goal_%d_achieved", prefix, g)) != 0;
    goal.usevar_option = ReadTag(FormatW(u"%d_goal_%d_usevar_option", prefix, g));
    for (std::size_t k = 0; k < LevelGoal::kVarCount; ++k) {
      goal.var[k] = ReadTag(FormatW(u"%d_goal_%d_var_%d", prefix, g, k));
    }
    RestoreGoalMap(kIdsNames, goal.ids, prefix, g);
    RestoreGoalMap(kTallyNames, goal.tally, prefix, g);
    goals.push_back(std::move(goal));
  }
  const std::int32_t undos = ReadTag(FormatW(u"%d_goal_num_undos", prefix));
  for (std::int32_t u = 0; u < undos; ++u) {
    const auto lotId = FindTag(FormatW(u"%d_goal_undo_%d_lot_id", prefix, u));
    if (!lotId) {
      break;
    }
    // The lookup creates the lot's entry even when its length is 0, so a lot saved with an empty
    // list gets an empty list back.
    std::vector<std::int32_t>& undo = goalUndo[*lotId];
    const std::int32_t length = ReadTag(FormatW(u"%d_goal_undo_%d_num_undos", prefix, u));
    for (std::int32_t k = 0; k < length; ++k) {
      const auto number = FindTag(FormatW(u"%d_goal_undo_%d_undo_goal_id_%d", prefix, u, k));
      if (!number) {
        // Leaves this lot's list only: the numbers before the gap stay, and the next lot is still
        // read.
        break;
      }
      undo.push_back(*number);
    }
  }
}
