/*
 * Decodes true-colour TGA images, raw or run-length encoded, into ARGB words. DecodeTga checks the
 * header, stops there if only the size is wanted, and otherwise finds the start of the pixels and
 * checks that enough data follows. PixelStream then feeds ReadRaw or ReadRle, which fill a
 * temporary buffer in file order. Reorient turns that buffer upright before it is copied to the
 * caller's rows, so a failed decode leaves those rows untouched.
 */
#include <algorithm>
#include <cstddef>
#include <vector>

#include "platform/image/Decoders.h"

namespace platform::image {
namespace {

constexpr std::size_t kHeaderSize = 18;
constexpr std::uint8_t kUncompressedTrueColour = 2;
constexpr std::uint8_t kRleTrueColour = 10;
constexpr std::uint8_t kTopDownBit = 0x20;
constexpr std::uint8_t kRightToLeftBit = 0x10;

// TGA numbers are stored low byte first: 0x00 0x04 reads as 1024. The caller makes sure that both
// bytes exist.
std::uint16_t ReadU16(std::span<const std::uint8_t> bytes, std::size_t at) {
  return static_cast<std::uint16_t>(bytes[at] | (bytes[at + 1] << 8));
}

// Reads pixels in file order; every read is checked against the end of the data.
class PixelStream {
 public:
  PixelStream(std::span<const std::uint8_t> data, std::size_t bytesPerPixel)
      : data_(data), bytesPerPixel_(bytesPerPixel) {}

  bool Read(std::uint32_t& pixel) {
    // Comparing with what is left cannot wrap round, because at_ never passes the end of the data.
    if (data_.size() - at_ < bytesPerPixel_) {
      return false;
    }
    const std::uint8_t* p = data_.data() + at_;
    // Pixels are stored blue, green, red and then alpha; 24-bit ones have no alpha and become
    // opaque.
    const std::uint32_t alpha = bytesPerPixel_ == 4 ? p[3] : 0xFFu;
    pixel = Argb(alpha, p[2], p[1], p[0]);
    at_ += bytesPerPixel_;
    return true;
  }

  bool ReadByte(std::uint8_t& byte) {
    if (at_ >= data_.size()) {
      return false;
    }
    byte = data_[at_++];
    return true;
  }

 private:
  std::span<const std::uint8_t> data_;
  std::size_t bytesPerPixel_;
  // Offset of the next unread byte, shared by packet headers and pixels, so the two kinds of read
  // can alternate.
  std::size_t at_ = 0;
};

bool ReadRaw(PixelStream& stream, std::span<std::uint32_t> out) {
  for (std::uint32_t& pixel : out) {
    if (!stream.Read(pixel)) {
      return false;
    }
  }
  return true;
}

// Packets may run across rows, but never past the last pixel.
bool ReadRle(PixelStream& stream, std::span<std::uint32_t> out) {
  std::size_t done = 0;
  while (done < out.size()) {
    std::uint8_t header = 0;
    if (!stream.ReadByte(header)) {
      return false;
    }
    // The low seven bits hold the count less one and the top bit marks a run: 0x83 is one pixel
    // value repeated 4 times, 0x03 is 4 separate pixels.
    const std::size_t count = static_cast<std::size_t>(header & 0x7F) + 1;
    // A packet too long for the picture fails the decode rather than being cut short, and so
    // nothing is written past out.
    if (count > out.size() - done) {
      return false;
    }
    if ((header & 0x80) != 0) {
      std::uint32_t pixel = 0;
      if (!stream.Read(pixel)) {
        return false;
      }
      for (std::size_t i = 0; i < count; ++i) {
        out[done++] = pixel;
      }
    } else {
      if (!ReadRaw(stream, out.subspan(done, count))) {
        return false;
      }
      done += count;
    }
  }
  return true;
}

// Puts rows and columns in top-down, left-to-right order.
void Reorient(std::vector<std::uint32_t>& pixels, std::size_t width, std::size_t height, std::uint8_t descriptor) {
  // With the bit clear the file starts at the bottom row. Rows are swapped in pairs from the
  // outside in, and an odd middle row stays: of 5 rows, 0 swaps with 4 and 1 with 3.
  if ((descriptor & kTopDownBit) == 0) {
    for (std::size_t y = 0; y < height / 2; ++y) {
      std::swap_ranges(pixels.begin() + static_cast<std::ptrdiff_t>(y * width),
                       pixels.begin() + static_cast<std::ptrdiff_t>((y + 1) * width),
                       pixels.begin() + static_cast<std::ptrdiff_t>((height - 1 - y) * width));
    }
  }
  if ((descriptor & kRightToLeftBit) != 0) {
    for (std::size_t y = 0; y < height; ++y) {
      std::reverse(pixels.begin() + static_cast<std::ptrdiff_t>(y * width),
                   pixels.begin() + static_cast<std::ptrdiff_t>((y + 1) * width));
    }
  }
}

}  // namespace

std::optional<ImageInfo> DecodeTga(std::span<const std::uint8_t> bytes, const PixelRows* rows) {
  if (bytes.size() < kHeaderSize) {
    return Refuse("image", "not a PNG, JPEG or TGA file");
  }
  const std::uint8_t idLength = bytes[0];
  const std::uint8_t colourMapType = bytes[1];
  const std::uint8_t imageType = bytes[2];
  const std::uint16_t colourMapLength = ReadU16(bytes, 5);
  const std::uint8_t colourMapDepth = bytes[7];
  const std::uint16_t width = ReadU16(bytes, 12);
  const std::uint16_t height = ReadU16(bytes, 14);
  const std::uint8_t bitsPerPixel = bytes[16];
  const std::uint8_t descriptor = bytes[17];
  if (colourMapType > 1 || (imageType != kUncompressedTrueColour && imageType != kRleTrueColour)) {
    // Data that neither other decoder recognised also ends up here, so the message names all three
    // formats.
    return Refuse("image", "not a PNG, JPEG or true-colour TGA file");
  }
  if (bitsPerPixel != 24 && bitsPerPixel != 32) {
    return Refuse("TGA", "only 24 and 32 bits per pixel are read");
  }
  if (!AcceptableSize("TGA", width, height)) {
    return std::nullopt;
  }
  ImageInfo info;
  info.width = width;
  info.height = height;
  info.isA8R8G8B8 = bitsPerPixel == 32;
  // With the header alone wanted, the pixel data is not looked at, so a file cut short after its
  // header still gives its size.
  if (rows == nullptr) {
    return info;
  }
  if (!FitsRows("TGA", info, *rows)) {
    return std::nullopt;
  }
  // A true-colour image may still carry a colour map; it is skipped.
  const std::size_t mapBytes =
      colourMapType == 1 ? static_cast<std::size_t>(colourMapLength) * ((colourMapDepth + 7u) / 8u) : 0;
  // The pixels follow the header, the ID field and the map: with no ID and a map of 256 entries of
  // 24 bits, they start at 18 + 0 + 768 = 786.
  const std::size_t dataStart = kHeaderSize + idLength + mapBytes;
  // Must come before the subtraction below, which would wrap round if the start lay past the end.
  if (dataStart > bytes.size()) {
    return Refuse("TGA", "truncated header");
  }
  // The fewest bytes that can hold the pixels (a run packet gives at most 128
  // from one pixel value), looked at before the pixel memory is taken.
  const std::size_t pixelCount = static_cast<std::size_t>(width) * height;
  const std::size_t bytesPerPixel = bitsPerPixel / 8u;
  // For 300 pixels of 24 bits, raw data needs 900 bytes, while runs need at least 3 packets of 1 +
  // 3 bytes, so 12. Passing this does not prove that run-length data is complete; ReadRle still
  // checks each read.
  const std::size_t leastData =
      imageType == kRleTrueColour ? (pixelCount + 127) / 128 * (1 + bytesPerPixel) : pixelCount * bytesPerPixel;
  if (bytes.size() - dataStart < leastData) {
    return Refuse("TGA", "truncated pixel data");
  }
  // Read in file order and turned upright here: the pictures are small
  // (cursors), so one copy into the rows costs nothing worth saving.
  std::vector<std::uint32_t> pixels(pixelCount);
  PixelStream stream(bytes.subspan(dataStart), bytesPerPixel);
  const bool complete = imageType == kRleTrueColour ? ReadRle(stream, pixels) : ReadRaw(stream, pixels);
  if (!complete) {
    return Refuse("TGA", "truncated or corrupt pixel data");
  }
  Reorient(pixels, width, height, descriptor);
  // Copied row by row because the caller's stride may be wider than the picture; the pixels beyond
  // the width are left as they were.
  for (std::size_t y = 0; y < height; ++y) {
    std::copy_n(pixels.begin() + static_cast<std::ptrdiff_t>(y * width), width,
                rows->pixels.begin() + static_cast<std::ptrdiff_t>(y * rows->stride));
  }
  return info;
}

}  // namespace platform::image
