#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "platform/Audio.h"

namespace platform {

// The samples as interleaved 16-bit stereo at the device rate, resampled
// linearly. Nothing (and a log line) for a format the mixer cannot play. A
// partial frame at the end is dropped.
std::optional<std::vector<std::int16_t>> ConvertToDeviceFormat(const PcmFormat& format,
                                                               std::span<const std::uint8_t> samples);

}  // namespace platform
