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

// Deflate makes at most 258 bytes of two bits.
constexpr std::uint64_t kMostInflation = 1032;

// The fewest bytes the image data inflates to: every row's filter byte and
// its pixels at the fewest bits the format allows (palette and grey may
// pack a pixel into one bit), looked at before the pixel memory is taken.
std::uint64_t LeastImageData(const png_image& image) {
  const std::uint64_t channels = PNG_IMAGE_SAMPLE_CHANNELS(image.format);
  const bool packed = (image.format & PNG_FORMAT_FLAG_COLORMAP) != 0 || channels == 1;
  const std::uint64_t bits = packed ? 1 : channels * ((image.format & PNG_FORMAT_FLAG_LINEAR) != 0 ? 16 : 8);
  return std::uint64_t{image.height} * (1 + (std::uint64_t{image.width} * bits + 7) / 8);
}

}  // namespace

bool LooksLikePng(std::span<const std::uint8_t> bytes) {
  return bytes.size() >= sizeof kSignature && std::memcmp(bytes.data(), kSignature, sizeof kSignature) == 0;
}

std::optional<DecodedImage> DecodePng(std::span<const std::uint8_t> bytes, bool headerOnly) {
  PngReader reader;
  png_image& image = reader.Image();
  if (png_image_begin_read_from_memory(&image, bytes.data(), bytes.size()) == 0) {
    return Refuse("PNG", reader.Message());
  }
  if (!AcceptableSize("PNG", image.width, image.height)) {
    return std::nullopt;
  }
  DecodedImage out;
  out.info.width = static_cast<int>(image.width);
  out.info.height = static_cast<int>(image.height);
  // Only 8-bit RGBA without a palette is stored as ARGB itself; palette, grey,
  // RGB and 16-bit images are converted.
  out.info.isA8R8G8B8 = image.format == PNG_FORMAT_RGBA;
  if (headerOnly) {
    return out;
  }
  if (LeastImageData(image) > kMostInflation * bytes.size()) {
    return Refuse("PNG", "too little data for its size");
  }
  // BGRA bytes in memory are 0xAARRGGBB words on the little-endian machines we run on.
  image.format = PNG_FORMAT_BGRA;
  // 16-bit samples are cut to their high byte as they are, not taken for
  // linear light and re-encoded, which would brighten them.
  image.flags |= PNG_IMAGE_FLAG_16BIT_sRGB;
  out.pixels.resize(static_cast<std::size_t>(image.width) * image.height);
  if (png_image_finish_read(&image, nullptr, out.pixels.data(), static_cast<png_int_32>(image.width * 4), nullptr) ==
      0) {
    return Refuse("PNG", reader.Message());
  }
  return out;
}

}  // namespace platform::image
