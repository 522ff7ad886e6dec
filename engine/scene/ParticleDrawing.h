#pragma once

// What the particle classes share when they draw: their coordinates, centred
// on the screen with y upward, and how a colour channel becomes a byte.

#include <cstdint>

#include "platform/Math.h"

// A screen point (pixels from the top left) in centred coordinates: x to the
// right of the screen's centre, y upward.
platform::Vector2 ToCentredCoordinates(float x, float y);
// A centred point on the screen: (512 + x, 384 - y).
platform::Vector2 FromCentredCoordinates(float x, float y);

// 0 at or below 0, 255 at or above 1, else value x 255 rounded.
std::uint32_t ColourChannelByte(float value);
// Four channels 0..1 packed as ARGB.
std::uint32_t PackArgb(float alpha, float red, float green, float blue);
