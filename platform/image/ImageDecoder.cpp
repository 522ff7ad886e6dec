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
  if (width * height > kMaxImagePixels) {
    Refuse(format, std::to_string(width) + "x" + std::to_string(height) + " has more than " +
                       std::to_string(kMaxImagePixels) + " pixels");
    return false;
  }
  return true;
}

}  // namespace image

namespace {

std::optional<DecodedImage> Decode(std::span<const std::uint8_t> bytes, bool headerOnly) {
  if (image::LooksLikePng(bytes)) {
    return image::DecodePng(bytes, headerOnly);
  }
  if (image::LooksLikeJpeg(bytes)) {
    return image::DecodeJpeg(bytes, headerOnly);
  }
  // TGA has no signature: its header is checked field by field instead.
  return image::DecodeTga(bytes, headerOnly);
}

}  // namespace

std::optional<ImageInfo> ReadImageInfo(std::span<const std::uint8_t> bytes) {
  auto decoded = Decode(bytes, true);
  if (!decoded) {
    return std::nullopt;
  }
  return decoded->info;
}

std::optional<DecodedImage> DecodeImage(std::span<const std::uint8_t> bytes) { return Decode(bytes, false); }

}  // namespace platform
