#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

#include "platform/Image.h"

namespace platform::image {

// Each decoder reads the header and, when rows are given, decodes into them
// (which FitsRows has checked against the header); without rows the size and
// format are had without the pixels.
std::optional<ImageInfo> DecodePng(std::span<const std::uint8_t> bytes, const PixelRows* rows);
std::optional<ImageInfo> DecodeJpeg(std::span<const std::uint8_t> bytes, const PixelRows* rows);
std::optional<ImageInfo> DecodeTga(std::span<const std::uint8_t> bytes, const PixelRows* rows);

bool LooksLikePng(std::span<const std::uint8_t> bytes);
bool LooksLikeJpeg(std::span<const std::uint8_t> bytes);

// Logs why an image was refused and returns nothing, for one-line failures.
std::nullopt_t Refuse(std::string_view format, std::string_view reason);

// True when the size is one the decoders accept.
bool AcceptableSize(std::string_view format, std::uint64_t width, std::uint64_t height);
// True when rows can take an image of that size; else a log line.
bool FitsRows(std::string_view format, const ImageInfo& info, const PixelRows& rows);

inline std::uint32_t Argb(std::uint32_t a, std::uint32_t r, std::uint32_t g, std::uint32_t b) {
  return (a << 24) | (r << 16) | (g << 8) | b;
}

}  // namespace platform::image
