// PNG, JPEG and TGA files from data through the platform's decoders, which
// tell them apart by their content, as the texture loader takes them: the
// header first, then the pixels straight into rows that are not cleared
// before (a texture's own), and once more into rows wider than the picture,
// as a picture of one tile lands in its tile.

#include <algorithm>
#include <cstddef>
#include <cstdint>

#include "fuzz/support/FuzzSupport.h"
#include "platform/Image.h"
#include "platform/PixelBuffer.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const auto bytes = InputOf(data, size);
  const auto info = platform::ReadImageInfo(bytes);
  if (!info) {
    return 0;
  }
  FuzzCheck(info->width > 0 && info->height > 0 && info->width <= platform::kMaxImageSide &&
                info->height <= platform::kMaxImageSide,
            "a header gives a size the decoders accept");
  const auto width = static_cast<std::size_t>(info->width);
  const auto height = static_cast<std::size_t>(info->height);
  platform::PixelBuffer picture(width * height);
  platform::DecodeImageInto(bytes, {picture.Pixels(), width});
  // A tile one pixel wider and taller than the picture, at most a small one.
  if (width < 256 && height < 256) {
    const std::size_t edge = std::max(width, height) + 1;
    platform::PixelBuffer tile(edge * edge);
    platform::DecodeImageInto(bytes, {tile.Pixels(), edge});
  }
  return 0;
}
