/*
 * Flattens the event engine's queue into strings that a test can compare whole; an empty argument
 * still keeps its place between the bars.
 */
#pragma once

#include <string>
#include <vector>

#include "engine/script/EventManager.h"

// The queued commands as "command|arg1|arg2|arg3|rest", the running one first.
inline std::vector<std::u16string> QueuedCommands(const CEventManager& events) {
  std::vector<std::u16string> commands;
  for (const auto& record : events.Queue()) {
    commands.push_back(record->command + u"|" + record->arg1 + u"|" + record->arg2 + u"|" + record->arg3 + u"|" +
                       record->rest);
  }
  return commands;
}
