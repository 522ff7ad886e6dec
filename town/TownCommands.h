#pragma once

#include <string_view>

#include "engine/script/EventManager.h"

// Hands a command string to the event engine, with no object as its owner;
// without an event engine nothing runs.
inline void RunTownCommands(std::u16string_view commands) {
  if (gEventManager != nullptr) {
    gEventManager->RunCommands(commands, nullptr);
  }
}
