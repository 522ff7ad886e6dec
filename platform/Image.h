#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace platform {

// The largest side an image may have, and the most pixels (256 MiB of ARGB,
// far above the screen-sized pictures the game shows, yet a sum a corrupt
// header cannot push into a failed allocation); anything larger is refused
// before any pixel memory is taken.
inline constexpr int kMaxImageSide = 16384;
inline constexpr std::uint64_t kMaxImagePixels = std::uint64_t{kMaxImageSide} * kMaxImageSide / 4;

struct ImageInfo {
  int width = 0;
  int height = 0;
  // Whether the file holds 8-bit ARGB itself (an 8-bit RGBA PNG or a 32-bit
  // TGA), which is what the pixel-exact hit test needs.
  bool isA8R8G8B8 = false;
};

struct DecodedImage {
  ImageInfo info;
  // Row by row from the top, each pixel 0xAARRGGBB.
  std::vector<std::uint32_t> pixels;
};

// Where a decoder writes an image: row y from the top starts at
// pixels[y * stride], each pixel 0xAARRGGBB.
struct PixelRows {
  std::span<std::uint32_t> pixels;
  std::size_t stride = 0;
};

// PNG, JPEG or TGA in memory, told apart by their content. A truncated,
// corrupt or oversized image gives nothing and a log line.
std::optional<ImageInfo> ReadImageInfo(std::span<const std::uint8_t> bytes);
std::optional<DecodedImage> DecodeImage(std::span<const std::uint8_t> bytes);
// Decodes straight into rows made for the size that ReadImageInfo reports, so
// that a picture can land in its texture's own pixels: each pixel of the image
// is written once and nothing beside them. False, with a log line, when the
// image cannot be decoded or does not fit the rows; the rows then hold
// whatever was decoded.
bool DecodeImageInto(std::span<const std::uint8_t> bytes, const PixelRows& rows);

}  // namespace platform
