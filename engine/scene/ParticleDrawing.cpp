/*
 * Converts points between screen pixels and coordinates centred on the screen, and turns float
 * channels into one ARGB word, through plain functions that keep no state.
 */
#include "engine/scene/ParticleDrawing.h"

#include <cmath>

#include "platform/Renderer.h"

namespace {

constexpr float kHalfWidth = platform::kLogicalWidth / 2.0f;
constexpr float kHalfHeight = platform::kLogicalHeight / 2.0f;

}  // namespace

platform::Vector2 ToCentredCoordinates(float x, float y) { return {x - kHalfWidth, kHalfHeight - y}; }

platform::Vector2 FromCentredCoordinates(float x, float y) { return {kHalfWidth + x, kHalfHeight - y}; }

std::uint32_t ColourChannelByte(float value) {
  // A channel that is no number counts as none.
  if (!(value > 0.0f)) {
    return 0;
  }
  if (value >= 1.0f) {
    return 255;
  }
  // The added half rounds to the nearest: 0.5 becomes 127.5 + 0.5 = 128.
  return static_cast<std::uint32_t>(std::trunc(value * 255.0f + 0.5f));
}

std::uint32_t PackArgb(float alpha, float red, float green, float blue) {
  // Each channel is at most 255, so none spills into its neighbour's bits.
  return ColourChannelByte(alpha) << 24 | ColourChannelByte(red) << 16 | ColourChannelByte(green) << 8 |
         ColourChannelByte(blue);
}
