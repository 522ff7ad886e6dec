/*
 * Starts the pause state at 0, so nothing dims at first.
 */
#include "engine/ui/PauseDimming.h"

std::uint16_t gPauseDimState = 0;
