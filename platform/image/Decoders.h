#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

#include "platform/Image.h"

namespace platform::image {

// Each decoder reads the header alone when headerOnly is set, so the size and
// format can be had without the pixels.
std::optional<DecodedImage> DecodePng(std::span<const std::uint8_t> bytes, bool headerOnly);
std::optional<DecodedImage> DecodeJpeg(std::span<const std::uint8_t> bytes, bool headerOnly);
std::optional<DecodedImage> DecodeTga(std::span<const std::uint8_t> bytes, bool headerOnly);

bool LooksLikePng(std::span<const std::uint8_t> bytes);
bool LooksLikeJpeg(std::span<const std::uint8_t> bytes);

// Logs why an image was refused and returns nothing, for one-line failures.
std::nullopt_t Refuse(std::string_view format, std::string_view reason);

// True when the size is one the decoders accept.
bool AcceptableSize(std::string_view format, std::uint64_t width, std::uint64_t height);

inline std::uint32_t Argb(std::uint32_t a, std::uint32_t r, std::uint32_t g, std::uint32_t b) {
  return (a << 24) | (r << 16) | (g << 8) | b;
}

}  // namespace platform::image
