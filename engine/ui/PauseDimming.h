#pragma once

#include <cstdint>

// The pause veil's dim state: 0 no pause, 1 the veil fading in or full, 2 the
// veil fading out. The pop-up manager runs the pause and owns this state;
// until it does, nothing dims.
extern std::uint16_t gPauseDimState;

// Game time stands still while the pause dimming is on.
inline bool IsPauseDimming() { return gPauseDimState != 0; }
