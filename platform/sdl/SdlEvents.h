#pragma once

#include <SDL.h>

#include <cstdint>
#include <deque>
#include <optional>

#include "platform/Events.h"

namespace platform::sdl {

// The game's key code of a key, or nothing for a key the game never sees.
// Digits go by key position, letters by the letter the layout gives.
std::optional<std::uint16_t> GameKeyCode(const SDL_Keysym& key);

// Appends what one SDL event means to the game (often nothing, sometimes two
// events, as a key down that also types a character).
void TranslateEvent(const SDL_Event& event, std::deque<Event>& out);

}  // namespace platform::sdl
