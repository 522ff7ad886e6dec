#pragma once

#include <cstdint>

// The game events: what the lots, the desk, the dialogue and the town report
// to the level script and the lots' observers. The numbers are those of the
// "EVENT_..." tokens of the level scripts.
enum GameEvent : std::int32_t {
  EVENT_NONE = 0,
  EVENT_LEVEL_START = 1,
  EVENT_LEVEL_END = 2,
  EVENT_BUTTON_PRESS = 3,
  EVENT_TAB_PRESS = 4,
  EVENT_DIALOGUE_TEXT_FINISHED = 5,
  EVENT_DIALOGUE_FINISHED = 6,
  EVENT_PAUSE_FINISHED = 7,
  EVENT_GOAL_REACHED = 8,
  EVENT_RESEARCH_FINISHED = 9,
  EVENT_MATERIALS_PURCHASE_FINISHED = 10,
  EVENT_SELL_ENERGY_CREDITS_FINISHED = 11,
  EVENT_LOT_CONSTRUCTION_START = 12,
  EVENT_LOT_CONSTRUCTION_FINISHED = 13,
  EVENT_LOT_DEMOLISH_START = 14,
  EVENT_LOT_DEMOLISH_FINISHED = 15,
  EVENT_LOT_UPGRADE_START = 16,
  EVENT_LOT_UPGRADE_FINISHED = 17,
  EVENT_LOT_SELECTED = 18,
  EVENT_CLICK = 19,
};
