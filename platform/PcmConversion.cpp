/*
 * Turns mono or stereo PCM of 8 or 16 bits into device frames in one pass. The format is checked
 * first, since the frame size and the step between samples are worked out from it; a refusal logs
 * the format with its reason and returns nothing. Each output frame is then mapped back to a
 * position in the input and mixed from the two input frames around it.
 */
#include "platform/PcmConversion.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/Log.h"

namespace platform {
namespace {

constexpr int kMinRate = 100;
constexpr int kMaxRate = 200000;
// More than ten minutes of device audio is no sound this game plays.
constexpr auto kChannels = static_cast<std::size_t>(kDeviceChannels);
constexpr std::size_t kMaxFrames = static_cast<std::size_t>(kDeviceRate) * 60 * 10;

std::nullopt_t Refuse(const PcmFormat& format, std::string_view reason) {
  Log("sound refused (" + std::to_string(format.channels) + " channels, " + std::to_string(format.bitsPerSample) +
      " bits, " + std::to_string(format.samplesPerSecond) + " Hz): " + std::string(reason));
  return std::nullopt;
}

// Eight-bit samples are unsigned with silence at 128, so 0 becomes -32768 and 255 becomes 32512;
// 16-bit ones are signed, low byte first.
std::int16_t SampleAt(const PcmFormat& format, std::span<const std::uint8_t> samples, std::size_t index) {
  if (format.bitsPerSample == 8) {
    return static_cast<std::int16_t>((samples[index] - 128) * 256);
  }
  const auto low = samples[index * 2];
  const auto high = samples[index * 2 + 1];
  return static_cast<std::int16_t>(static_cast<std::uint16_t>(low | (high << 8)));
}

}  // namespace

std::optional<std::vector<std::int16_t>> ConvertToDeviceFormat(const PcmFormat& format,
                                                               std::span<const std::uint8_t> samples) {
  if (format.channels != 1 && format.channels != 2) {
    return Refuse(format, "only mono and stereo are played");
  }
  if (format.bitsPerSample != 8 && format.bitsPerSample != 16) {
    return Refuse(format, "only 8 and 16 bits are played");
  }
  if (format.samplesPerSecond < kMinRate || format.samplesPerSecond > kMaxRate) {
    return Refuse(format, "rate out of range");
  }
  const auto channels = static_cast<std::size_t>(format.channels);
  const std::size_t frameBytes = channels * static_cast<std::size_t>(format.bitsPerSample / 8);
  const std::size_t inFrames = samples.size() / frameBytes;
  if (inFrames == 0) {
    return Refuse(format, "no samples");
  }
  // Input frames per output frame: at half the device rate it is 0.5, so 100 frames become 200.
  const double step = static_cast<double>(format.samplesPerSecond) / kDeviceRate;
  const auto outFrames = static_cast<std::size_t>(std::floor(static_cast<double>(inFrames) / step));
  if (outFrames > kMaxFrames) {
    return Refuse(format, "too long");
  }
  std::vector<std::int16_t> out;
  // A sound shorter than one device frame still yields one frame.
  out.reserve(std::max<std::size_t>(outFrames, 1) * kChannels);
  auto channelSample = [&](std::size_t frame, std::size_t channel) {
    // For mono the index is held at 0, so every output channel gets the same sample.
    return static_cast<double>(SampleAt(format, samples, frame * channels + std::min(channel, channels - 1)));
  };
  for (std::size_t j = 0; j < std::max<std::size_t>(outFrames, 1); ++j) {
    const double where = static_cast<double>(j) * step;
    const auto frame = std::min(static_cast<std::size_t>(where), inFrames - 1);
    // The last input frame has no successor and is blended with itself, so no read passes the end.
    const std::size_t next = std::min(frame + 1, inFrames - 1);
    const double fraction = where - static_cast<double>(frame);
    for (std::size_t channel = 0; channel < kChannels; ++channel) {
      const double value =
          channelSample(frame, channel) * (1.0 - fraction) + channelSample(next, channel) * fraction;
      out.push_back(static_cast<std::int16_t>(std::lround(value)));
    }
  }
  return out;
}

}  // namespace platform
