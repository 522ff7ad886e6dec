#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

// Builds a RIFF WAV file in memory: "RIFF", its size, "WAVE", then the chunks
// in the order they were added, each padded to an even size.
class WaveWriter {
 public:
  // A chunk of a four-character id. statedSize, when given, is written in place
  // of the real size, so broken files can be made on purpose.
  void AddChunk(std::string_view id, std::vector<std::uint8_t> bytes, std::optional<std::uint32_t> statedSize = {});
  // A 16-byte PCM "fmt ".
  void AddPcmFormat(std::uint16_t channels, std::uint32_t samplesPerSecond, std::uint16_t bitsPerSample);
  void AddData(std::vector<std::uint8_t> samples);
  // riffSize, when given, is written in place of the real RIFF size.
  std::vector<std::uint8_t> Build(std::optional<std::uint32_t> riffSize = {}) const;

 private:
  std::vector<std::uint8_t> chunks_;
};

// A plain PCM WAV file: "fmt " then "data".
std::vector<std::uint8_t> PcmWaveFile(std::uint16_t channels, std::uint32_t samplesPerSecond,
                                      std::uint16_t bitsPerSample, std::vector<std::uint8_t> samples);
