#include "engine/sound/WaveFile.h"

#include <algorithm>
#include <climits>
#include <cstddef>

#include "engine/core/DebugLog.h"

namespace {

constexpr std::uint32_t kRiffId = 0x46464952;  // "RIFF"
constexpr std::uint32_t kWaveId = 0x45564157;  // "WAVE"
constexpr std::uint32_t kFormatId = 0x20746D66;  // "fmt "
constexpr std::uint32_t kDataId = 0x61746164;  // "data"
constexpr std::size_t kRiffHeaderSize = 12;
constexpr std::size_t kChunkHeaderSize = 8;
// Up to the block alignment; PCM adds the bits per sample.
constexpr std::size_t kMinFormatSize = 14;
constexpr std::size_t kPcmFormatSize = 16;

// Callers have checked that the bytes are there.
std::uint16_t Read16(std::span<const std::uint8_t> bytes, std::size_t at) {
  return static_cast<std::uint16_t>(bytes[at] | (bytes[at + 1] << 8));
}

std::uint32_t Read32(std::span<const std::uint8_t> bytes, std::size_t at) {
  return static_cast<std::uint32_t>(Read16(bytes, at)) | (static_cast<std::uint32_t>(Read16(bytes, at + 2)) << 16);
}

std::optional<WaveData> ReadFormat(std::span<const std::uint8_t> chunk) {
  if (chunk.size() < kMinFormatSize) {
    DebugLog(u"WAV: \"fmt \" of %u bytes is too short", chunk.size());
    return std::nullopt;
  }
  WaveData wave;
  wave.formatTag = Read16(chunk, 0);
  // Without its bits per sample PCM cannot be read at all.
  if (wave.formatTag == kWaveFormatPcm && chunk.size() < kPcmFormatSize) {
    DebugLog(u"WAV: PCM \"fmt \" of %u bytes lacks the bits per sample", chunk.size());
    return std::nullopt;
  }
  wave.format.channels = Read16(chunk, 2);
  const std::uint32_t rate = Read32(chunk, 4);
  wave.format.samplesPerSecond = rate > INT_MAX ? INT_MAX : static_cast<int>(rate);
  wave.format.bitsPerSample = chunk.size() >= kPcmFormatSize ? Read16(chunk, 14) : 0;
  return wave;
}

}  // namespace

std::optional<WaveData> ParseWave(std::span<const std::uint8_t> image) {
  if (image.size() < kRiffHeaderSize || Read32(image, 0) != kRiffId || Read32(image, 8) != kWaveId) {
    DebugLog(u"WAV: not a RIFF WAVE file");
    return std::nullopt;
  }
  // Writers that never went back to fill in the size are common; the chunks
  // cannot go past the bytes there are.
  std::size_t end = kChunkHeaderSize + std::size_t{Read32(image, 4)};
  if (end > image.size()) {
    DebugLog(u"WAV: RIFF size runs %u bytes past the end of the file", end - image.size());
    end = image.size();
  }
  std::optional<WaveData> wave;
  std::span<const std::uint8_t> samples;
  std::size_t at = kRiffHeaderSize;
  while ((!wave || samples.empty()) && at + kChunkHeaderSize <= end) {
    const std::uint32_t id = Read32(image, at);
    const std::size_t start = at + kChunkHeaderSize;
    std::size_t size = Read32(image, at + 4);
    if (size > end - start) {
      DebugLog(u"WAV: chunk of %u bytes cut to the %u bytes there are", size, end - start);
      size = end - start;
    }
    const std::span<const std::uint8_t> chunk = image.subspan(start, size);
    if (id == kFormatId && !wave) {
      wave = ReadFormat(chunk);
      if (!wave) {
        return std::nullopt;
      }
    } else if (id == kDataId && samples.empty()) {
      samples = chunk;
    }
    // The pad byte of an odd chunk may be missing at the very end.
    at = start + size + std::min(size % 2, end - start - size);
  }
  if (!wave || samples.empty()) {
    DebugLog(wave ? u"WAV: no \"data\" with samples" : u"WAV: no \"fmt \"");
    return std::nullopt;
  }
  wave->samples = samples;
  return wave;
}
