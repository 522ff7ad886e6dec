#include <png.h>

#include <bit>
#include <cstring>
#include <string>

#include "platform/image/Decoders.h"

namespace platform::image {
namespace {

static_assert(std::endian::native == std::endian::little, "BGRA bytes are read as ARGB words");

constexpr std::uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};

// libpng's simplified reader keeps its error handling (setjmp) to itself.
class PngReader {
 public:
  PngReader() {
    std::memset(&image_, 0, sizeof image_);
    image_.version = PNG_IMAGE_VERSION;
  }
  ~PngReader() { png_image_free(&image_); }
  PngReader(const PngReader&) = delete;
  PngReader& operator=(const PngReader&) = delete;

  png_image& Image() { return image_; }
  std::string Message() const { return image_.message; }

 private:
  png_image image_;
};

}  // namespace

bool LooksLikePng(std::span<const std::uint8_t> bytes) {
  return bytes.size() >= sizeof kSignature && std::memcmp(bytes.data(), kSignature, sizeof kSignature) == 0;
}

std::optional<ImageInfo> DecodePng(std::span<const std::uint8_t> bytes, const PixelRows* rows) {
  PngReader reader;
  png_image& image = reader.Image();
  if (png_image_begin_read_from_memory(&image, bytes.data(), bytes.size()) == 0) {
    return Refuse("PNG", reader.Message());
  }
  if (!AcceptableSize("PNG", image.width, image.height)) {
    return std::nullopt;
  }
  ImageInfo info;
  info.width = static_cast<int>(image.width);
  info.height = static_cast<int>(image.height);
  // Only 8-bit RGBA without a palette is stored as ARGB itself; palette, grey,
  // RGB and 16-bit images are converted.
  info.isA8R8G8B8 = image.format == PNG_FORMAT_RGBA;
  if (rows == nullptr) {
    return info;
  }
  if (!FitsRows("PNG", info, *rows)) {
    return std::nullopt;
  }
  // BGRA bytes in memory are 0xAARRGGBB words on the little-endian machines we run on.
  image.format = PNG_FORMAT_BGRA;
  // 16-bit samples are cut to their high byte as they are, not taken for
  // linear light and re-encoded, which would brighten them.
  image.flags |= PNG_IMAGE_FLAG_16BIT_sRGB;
  // The stride counts components: four bytes a pixel.
  const auto stride = static_cast<png_int_32>(rows->stride * 4);
  if (png_image_finish_read(&image, nullptr, rows->pixels.data(), stride, nullptr) == 0) {
    return Refuse("PNG", reader.Message());
  }
  return info;
}

}  // namespace platform::image
