#pragma once

#include <cstdint>
#include <set>
#include <string>

// One command of the level script's queue, as a line of the level file's
// script section gives it, or as the level save brings it back. A field the
// command does not use keeps its default: -1, 0 or empty.
struct ScriptCommand {
  // The opcodes, in the numbering the level save keeps.
  enum Opcode : std::int32_t {
    kPause = 0,
    kEnablePlayerInput = 1,
    kDisablePlayerInput = 2,
    kActivateTab = 3,
    kResetTabs = 4,
    kEnableTab = 5,
    kDisableTab = 6,
    kEnableAllTabs = 7,
    kDisableAllTabs = 8,
    kEnableLotSelection = 9,
    kDisableLotSelection = 10,
    kEnableButton = 11,
    kDisableButton = 12,
    kEnableAllTabButtons = 13,
    kDisableAllTabButtons = 14,
    kSpawnArrowPointer = 15,
    kRemoveArrowPointer = 16,
    kDeselectLot = 17,
    kSelectLot = 18,
    kEnableClock = 19,
    kStopClock = 20,
    kSpawnEvent = 21,
    kSpawnLevelEndEvent = 22,
    // No keyword reads as this; a command of it is passed over.
    kNothing = 23,
    kWaitForEvent = 24,
  };
  static constexpr std::int32_t kOpcodeCount = kWaitForEvent + 1;

  std::int32_t opcode = -1;
  // The game event a wait_for_event waits for.
  std::int32_t event = -1;
  // The button group activate_tab shows; -1 for none.
  std::int32_t buttonGroup = -1;
  // 0 to 2, or 3 for all three where the command takes it.
  std::int32_t tab = -1;
  std::int32_t lotId = -1;
  std::int32_t goalNumber = -1;
  std::int32_t arrowId = -1;
  // Which of the four arrow pictures, 0 to 3.
  std::int32_t arrowKind = -1;
  // A new arrow's place on the screen.
  float x = 0.0f;
  float y = 0.0f;
  // The length of a pause.
  float seconds = 0.0f;
  std::set<std::int32_t> buttons;
  std::set<std::int32_t> lots;
  // The command string of spawn_event and spawn_level_end_event.
  std::u16string text;
};
