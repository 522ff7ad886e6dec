#pragma once

#include <string>
#include <string_view>

#include "engine/script/EventRecord.h"

class CEventManager;

// How a started command ends: in the frame it starts, or when its word is
// reported back.
enum class CommandEnd { kAtOnce, kWaits };

// Carries out one command by its word; an unknown word does nothing.
CommandEnd DispatchCommand(CEventManager& events, const EventRecord& record);
// Whether the word names a command the dispatcher carries out (A to Z folded).
bool IsCommandWord(std::u16string_view word);

// The scene a "scene" command names: "last_location" the saved location (empty
// when none), "map" the map of the current node, anything else itself.
std::u16string SceneOfCommand(const EventRecord& record);
