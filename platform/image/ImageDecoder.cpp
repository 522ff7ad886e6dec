/*
 * Tells which format a block of image data has and passes it to the matching decoder, and holds
 * the size checks and refusal logging that the decoders share. The public functions all go through
 * Decode: a null rows asks for the header only, while rows given ask for the pixels too.
 */
#include <string>

#include "platform/Image.h"
#include "platform/Log.h"
#include "platform/image/Decoders.h"

namespace platform {
namespace image {

std::nullopt_t Refuse(std::string_view format, std::string_view reason) {
  Log(std::string(format) + " image refused: " + std::string(reason));
  return std::nullopt;
}

bool AcceptableSize(std::string_view format, std::uint64_t width, std::uint64_t height) {
  if (width == 0 || height == 0) {
    Refuse(format, "empty image");
    return false;
  }
  if (width > kMaxImageSide || height > kMaxImageSide) {
    Refuse(format, std::to_string(width) + "x" + std::to_string(height) + " is larger than " +
                       std::to_string(kMaxImageSide) + " on a side");
    return false;
  }
  // The sides are checked first, so the product is taken of two bounded numbers.
  if (width * height > kMaxImagePixels) {
    Refuse(format, std::to_string(width) + "x" + std::to_string(height) + " has more than " +
                       std::to_string(kMaxImagePixels) + " pixels");
    return false;
  }
  return true;
}

bool FitsRows(std::string_view format, const ImageInfo& info, const PixelRows& rows) {
  const auto width = static_cast<std::size_t>(info.width);
  const auto height = static_cast<std::size_t>(info.height);
  // The last row needs only its width, not a full stride: 10x4 with a stride of 16 needs 3 * 16 +
  // 10 = 58 pixels. The height must be at least 1, or height - 1 would wrap round; AcceptableSize
  // has to come first.
  if (width > rows.stride || (height - 1) * rows.stride + width > rows.pixels.size()) {
    Refuse(format, std::to_string(info.width) + "x" + std::to_string(info.height) + " does not fit the rows given");
    return false;
  }
  return true;
}

}  // namespace image

namespace {

std::optional<ImageInfo> Decode(std::span<const std::uint8_t> bytes, const PixelRows* rows) {
  if (image::LooksLikePng(bytes)) {
    return image::DecodePng(bytes, rows);
  }
  if (image::LooksLikeJpeg(bytes)) {
    return image::DecodeJpeg(bytes, rows);
  }
  // TGA has no signature: its header is checked field by field instead.
  return image::DecodeTga(bytes, rows);
}

}  // namespace

std::optional<ImageInfo> ReadImageInfo(std::span<const std::uint8_t> bytes) { return Decode(bytes, nullptr); }

// Goes through the data twice: once for the size, so that the buffer can be made, and once for the
// pixels. The rows are packed, with a stride equal to the width.
std::optional<DecodedImage> DecodeImage(std::span<const std::uint8_t> bytes) {
  const auto info = ReadImageInfo(bytes);
  if (!info) {
    return std::nullopt;
  }
  DecodedImage out{*info, {}};
  out.pixels.resize(static_cast<std::size_t>(info->width) * static_cast<std::size_t>(info->height));
  if (!DecodeImageInto(bytes, {out.pixels, static_cast<std::size_t>(info->width)})) {
    return std::nullopt;
  }
  return out;
}

bool DecodeImageInto(std::span<const std::uint8_t> bytes, const PixelRows& rows) {
  return Decode(bytes, &rows).has_value();
}

}  // namespace platform
