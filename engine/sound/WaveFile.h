#pragma once

#include <cstdint>
#include <optional>
#include <span>

#include "platform/Audio.h"

inline constexpr std::uint16_t kWaveFormatPcm = 1;

// What a WAV file holds for playing: its "fmt " block and its sample bytes.
struct WaveData {
  std::uint16_t formatTag = 0;
  platform::PcmFormat format;
  // Within the image handed to ParseWave, so valid as long as it is.
  std::span<const std::uint8_t> samples;
};

// Reads a RIFF WAV file image: the first "fmt " and the first "data" that is
// not empty. Nothing (and a log line) when the image is not RIFF WAVE or lacks
// either chunk. Sizes that run past the image are cut to the bytes there are.
std::optional<WaveData> ParseWave(std::span<const std::uint8_t> image);
