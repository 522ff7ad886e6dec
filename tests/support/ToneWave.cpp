/*
 * Builds a square wave whose samples alternate between 8000 and -8000.
 */
#include "tests/support/ToneWave.h"

#include "tools/lib/WaveWriter.h"

std::vector<std::uint8_t> ToneWave(size_t frames) {
  std::vector<std::uint8_t> samples;
  for (size_t i = 0; i < frames; ++i) {
    // The cast wraps -8000 to 0xE0C0, stored low byte first as C0 E0.
    const auto value = static_cast<std::uint16_t>(i % 2 == 0 ? 8000 : -8000);
    samples.push_back(static_cast<std::uint8_t>(value & 0xFF));
    samples.push_back(static_cast<std::uint8_t>(value >> 8));
  }
  return PcmWaveFile(1, 22050, 16, samples);
}
