// PNG, JPEG and TGA files from data through the platform's decoders, which
// tell them apart by their content: the header alone, then the pixels.

#include <cstddef>
#include <cstdint>

#include "fuzz/support/FuzzSupport.h"
#include "platform/Image.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const auto bytes = InputOf(data, size);
  const auto info = platform::ReadImageInfo(bytes);
  const auto image = platform::DecodeImage(bytes);
  if (image) {
    const platform::ImageInfo& decoded = image->info;
    FuzzCheck(decoded.width > 0 && decoded.height > 0 && decoded.width <= platform::kMaxImageSide &&
                  decoded.height <= platform::kMaxImageSide,
              "a decoded image has a size the decoders accept");
    FuzzCheck(image->pixels.size() == static_cast<std::size_t>(decoded.width) * static_cast<std::size_t>(decoded.height),
              "a decoded image holds every pixel");
    FuzzCheck(info && info->width == decoded.width && info->height == decoded.height &&
                  info->isA8R8G8B8 == decoded.isA8R8G8B8,
              "the header says what the decoding finds");
  }
  return 0;
}
