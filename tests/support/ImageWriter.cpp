/*
 * Builds PNG, TGA and JPEG files in memory without an image library, and can rewrite the size a
 * finished file claims. Each writer appends headers and pixel data to one byte vector through
 * small helpers that fix the byte order: big-endian for PNG and JPEG fields, little-endian for TGA
 * fields and deflate block lengths. The pixel vectors must hold width * height entries.
 * WithClaimedSize relies on the field positions these writers produce, and for a PNG it also
 * renews the header's checksum.
 */
#include "tests/support/ImageWriter.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <map>
#include <stdexcept>
#include <string_view>

namespace {

void PutU32Be(std::vector<std::uint8_t>& out, std::uint32_t value) {
  for (int shift = 24; shift >= 0; shift -= 8) {
    out.push_back(static_cast<std::uint8_t>(value >> shift));
  }
}

void PutU16Le(std::vector<std::uint8_t>& out, std::uint32_t value) {
  out.push_back(static_cast<std::uint8_t>(value));
  out.push_back(static_cast<std::uint8_t>(value >> 8));
}

void PutU16Be(std::vector<std::uint8_t>& out, std::uint32_t value) {
  out.push_back(static_cast<std::uint8_t>(value >> 8));
  out.push_back(static_cast<std::uint8_t>(value));
}

// The CRC-32 that PNG asks for, one bit at a time with the lowest bit first, which is why the
// polynomial is in its bit-reversed form. It starts from all ones and is inverted at the end.
std::uint32_t Crc32(const std::uint8_t* data, std::size_t size) {
  std::uint32_t crc = 0xFFFFFFFFu;
  for (std::size_t i = 0; i < size; ++i) {
    crc ^= data[i];
    for (int bit = 0; bit < 8; ++bit) {
      crc = (crc & 1u) != 0 ? (crc >> 1) ^ 0xEDB88320u : crc >> 1;
    }
  }
  return crc ^ 0xFFFFFFFFu;
}

// The length counts the data alone, but the checksum covers type and data, so start marks where
// the type begins. An empty chunk such as IEND has length 0 and a checksum over its four type
// bytes.
void PutChunk(std::vector<std::uint8_t>& out, std::string_view type, const std::vector<std::uint8_t>& data) {
  PutU32Be(out, static_cast<std::uint32_t>(data.size()));
  const std::size_t start = out.size();
  out.insert(out.end(), type.begin(), type.end());
  out.insert(out.end(), data.begin(), data.end());
  PutU32Be(out, Crc32(out.data() + start, out.size() - start));
}

// zlib stream of stored blocks: no compression, so no zlib is needed.
std::vector<std::uint8_t> StoredZlib(const std::vector<std::uint8_t>& raw) {
  // The zlib header; read as one big-endian number, its two bytes must be a multiple of 31 (0x7801
  // is 31 * 991).
  std::vector<std::uint8_t> out = {0x78, 0x01};
  std::size_t at = 0;
  // The body runs at least once, so empty input still gets a final block, of length 0.
  do {
    // A stored block has a 16-bit length: 70000 bytes become blocks of 65535 and 4465, and only
    // the second is marked last.
    const std::size_t length = std::min<std::size_t>(raw.size() - at, 65535);
    const bool last = at + length == raw.size();
    out.push_back(last ? 1 : 0);
    PutU16Le(out, static_cast<std::uint32_t>(length));
    // The length is followed by its complement, which decoders check: 5 is followed by 0xFFFA.
    PutU16Le(out, static_cast<std::uint32_t>(~length & 0xFFFFu));
    out.insert(out.end(), raw.begin() + static_cast<std::ptrdiff_t>(at),
               raw.begin() + static_cast<std::ptrdiff_t>(at + length));
    at += length;
  } while (at < raw.size());
  // Adler-32 over the uncompressed bytes. The modulus keeps both sums within 16 bits, so they can
  // be packed into one word; a single byte 1 gives a = 2, b = 2 and 0x00020002.
  std::uint32_t a = 1, b = 0;
  for (const std::uint8_t byte : raw) {
    a = (a + byte) % 65521u;
    b = (b + a) % 65521u;
  }
  PutU32Be(out, (b << 16) | a);
  return out;
}

std::uint8_t Channel(std::uint32_t argb, int shift) { return static_cast<std::uint8_t>(argb >> shift); }

}  // namespace

std::vector<std::uint8_t> WritePng(int width, int height, const std::vector<std::uint32_t>& argb, PngKind kind) {
  std::map<std::uint32_t, std::uint8_t> palette;
  std::vector<std::uint32_t> paletteOrder;
  if (kind == PngKind::Palette) {
    for (const std::uint32_t pixel : argb) {
      // A colour already in the map keeps its index, so indices follow first appearance. The 257th
      // colour's index would wrap to 0, but the check below throws before any index is used.
      if (palette.emplace(pixel, static_cast<std::uint8_t>(paletteOrder.size())).second) {
        paletteOrder.push_back(pixel);
      }
    }
    if (paletteOrder.size() > 256) {
      throw std::invalid_argument("too many colours for a palette");
    }
  }
  std::vector<std::uint8_t> raw;
  for (int y = 0; y < height; ++y) {
    // Each row needs its own filter byte in front of its pixels.
    raw.push_back(0);  // filter: none
    for (int x = 0; x < width; ++x) {
      const std::uint32_t p = argb[static_cast<std::size_t>(y * width + x)];
      switch (kind) {
        case PngKind::Rgba:
          raw.insert(raw.end(), {Channel(p, 16), Channel(p, 8), Channel(p, 0), Channel(p, 24)});
          break;
        case PngKind::Rgb:
          raw.insert(raw.end(), {Channel(p, 16), Channel(p, 8), Channel(p, 0)});
          break;
        case PngKind::Palette:
          raw.push_back(palette[p]);
          break;
        case PngKind::Grey:
          raw.push_back(Channel(p, 8));
          break;
        case PngKind::Rgb16:
          for (const int shift : {16, 8, 0}) {
            raw.insert(raw.end(), {Channel(p, shift), Channel(p, shift)});
          }
          break;
      }
    }
  }
  // Indexed by PngKind, so it must keep the enum's order: Rgba, Rgb, Palette, Grey, Rgb16.
  static constexpr std::uint8_t kColourType[] = {6, 2, 3, 0, 2};
  std::vector<std::uint8_t> header;
  PutU32Be(header, static_cast<std::uint32_t>(width));
  PutU32Be(header, static_cast<std::uint32_t>(height));
  const std::uint8_t depth = kind == PngKind::Rgb16 ? 16 : 8;
  header.insert(header.end(), {depth, kColourType[static_cast<int>(kind)], 0, 0, 0});
  std::vector<std::uint8_t> out = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  PutChunk(out, "IHDR", header);
  if (kind == PngKind::Palette) {
    std::vector<std::uint8_t> plte;
    std::vector<std::uint8_t> trns;
    bool anyAlpha = false;
    for (const std::uint32_t p : paletteOrder) {
      plte.insert(plte.end(), {Channel(p, 16), Channel(p, 8), Channel(p, 0)});
      trns.push_back(Channel(p, 24));
      anyAlpha = anyAlpha || Channel(p, 24) != 255;
    }
    // The format wants PLTE before tRNS and both before IDAT. The two lists are filled from
    // paletteOrder together, so entry n of each belongs to index n.
    PutChunk(out, "PLTE", plte);
    if (anyAlpha) {
      PutChunk(out, "tRNS", trns);
    }
  }
  PutChunk(out, "IDAT", StoredZlib(raw));
  PutChunk(out, "IEND", {});
  return out;
}

std::vector<std::uint8_t> SolidPng(int width, int height, std::uint32_t argb) {
  return WritePng(width, height, std::vector<std::uint32_t>(static_cast<size_t>(width * height), argb), PngKind::Rgba);
}

std::vector<std::uint8_t> WriteTga(int width, int height, const std::vector<std::uint32_t>& argb, int bitsPerPixel,
                                   TgaOrigin origin, bool rle) {
  // The fields before the size: no image ID, no colour map, type 10 for run-length or 2 for plain,
  // and an origin of zero. They fill 12 bytes, so the width starts at byte 12, where
  // WithClaimedSize writes it.
  std::vector<std::uint8_t> out = {0, 0, static_cast<std::uint8_t>(rle ? 10 : 2), 0, 0, 0, 0, 0, 0, 0, 0, 0};
  PutU16Le(out, static_cast<std::uint32_t>(width));
  PutU16Le(out, static_cast<std::uint32_t>(height));
  out.push_back(static_cast<std::uint8_t>(bitsPerPixel));
  // Bit 0x20 says that the top row comes first; the low bits give the number of alpha bits a
  // pixel.
  out.push_back(static_cast<std::uint8_t>((origin == TgaOrigin::TopDown ? 0x20 : 0) | (bitsPerPixel == 32 ? 8 : 0)));
  std::vector<std::uint32_t> ordered;
  for (int row = 0; row < height; ++row) {
    // Bottom-up files store the last row first: with height 3, y runs 2, 1, 0.
    const int y = origin == TgaOrigin::TopDown ? row : height - 1 - row;
    for (int x = 0; x < width; ++x) {
      ordered.push_back(argb[static_cast<std::size_t>(y * width + x)]);
    }
  }
  auto putPixel = [&](std::uint32_t p) {
    // TGA stores blue, green, red, then alpha.
    out.insert(out.end(), {Channel(p, 0), Channel(p, 8), Channel(p, 16)});
    if (bitsPerPixel == 32) {
      out.push_back(Channel(p, 24));
    }
  };
  if (!rle) {
    std::for_each(ordered.begin(), ordered.end(), putPixel);
    return out;
  }
  // Runs of equal pixels become run packets, everything else raw packets of one.
  std::size_t i = 0;
  while (i < ordered.size()) {
    std::size_t run = 1;
    // A packet's count is stored less one in seven bits, so a run stops at 128: 300 equal pixels
    // make runs of 128, 128 and 44.
    while (i + run < ordered.size() && run < 128 && ordered[i + run] == ordered[i]) {
      ++run;
    }
    if (run > 1) {
      // The high bit marks a run packet; five equal pixels give 0x84 and one pixel.
      out.push_back(static_cast<std::uint8_t>(0x80 | (run - 1)));
    } else {
      out.push_back(0);
    }
    putPixel(ordered[i]);
    i += run;
  }
  return out;
}

namespace {

// Bits written most significant first, with a 0x00 after every 0xFF byte.
class BitWriter {
 public:
  explicit BitWriter(std::vector<std::uint8_t>& out) : out_(out) {}
  // Writes the low count bits and ignores any above them, so a wider value needs no masking.
  void Put(std::uint32_t bits, int count) {
    for (int i = count - 1; i >= 0; --i) {
      current_ = static_cast<std::uint8_t>((static_cast<std::uint32_t>(current_) << 1) | ((bits >> i) & 1u));
      if (++filled_ == 8) {
        Flush();
      }
    }
  }
  // Fills the last byte with ones; nothing is added on a byte boundary. Without this call, bits
  // still in current_ would never reach the output.
  void Finish() {
    while (filled_ != 0) {
      Put(1, 1);
    }
  }

 private:
  void Flush() {
    out_.push_back(current_);
    // A bare 0xFF in the scan would be read as the start of a marker.
    if (current_ == 0xFF) {
      out_.push_back(0x00);
    }
    current_ = 0;
    filled_ = 0;
  }
  std::vector<std::uint8_t>& out_;
  std::uint8_t current_ = 0;
  int filled_ = 0;
};

// The DC table of the JPEG standard's examples: categories 0..11.
constexpr std::array<std::uint8_t, 16> kDcCounts = {0, 1, 5, 1, 1, 1, 1, 1, 1, 0, 0, 0, 0, 0, 0, 0};
constexpr std::array<std::uint8_t, 12> kDcValues = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11};

struct Code {
  std::uint32_t bits;
  int length;
};

// Assigns codes from the counts as a JPEG decoder does: consecutive within a length, doubled for
// the next. Category 0 gets 00, categories 1 to 5 get 010 to 110, and category 6 gets 1110.
std::array<Code, 12> DcCodes() {
  std::array<Code, 12> codes{};
  std::uint32_t code = 0;
  std::size_t k = 0;
  for (int length = 1; length <= 16; ++length) {
    for (int n = 0; n < kDcCounts[static_cast<std::size_t>(length - 1)]; ++n) {
      codes[kDcValues[k++]] = Code{code++, length};
    }
    code <<= 1;
  }
  return codes;
}

void PutMarker(std::vector<std::uint8_t>& out, std::uint8_t marker, const std::vector<std::uint8_t>& body) {
  out.insert(out.end(), {0xFF, marker});
  // A segment's length includes its own two bytes: the 65-byte quantisation body is written as 67.
  PutU16Be(out, static_cast<std::uint32_t>(body.size() + 2));
  out.insert(out.end(), body.begin(), body.end());
}

}  // namespace

std::vector<std::uint8_t> WriteFlatGreyJpeg(int width, int height, const std::vector<std::uint8_t>& levels) {
  if (width % 8 != 0 || height % 8 != 0) {
    throw std::invalid_argument("flat JPEG blocks need sizes in multiples of 8");
  }
  std::vector<std::uint8_t> out = {0xFF, 0xD8};
  std::vector<std::uint8_t> quant = {0x00};  // 8-bit table 0, all ones: the DC is stored exactly
  quant.insert(quant.end(), 64, 1);
  PutMarker(out, 0xDB, quant);
  std::vector<std::uint8_t> frame = {8};
  PutU16Be(frame, static_cast<std::uint32_t>(height));
  PutU16Be(frame, static_cast<std::uint32_t>(width));
  frame.insert(frame.end(), {1, 1, 0x11, 0});
  PutMarker(out, 0xC0, frame);
  std::vector<std::uint8_t> dc = {0x00};
  dc.insert(dc.end(), kDcCounts.begin(), kDcCounts.end());
  dc.insert(dc.end(), kDcValues.begin(), kDcValues.end());
  PutMarker(out, 0xC4, dc);
  // An AC table holding only end-of-block, as the code "0".
  std::vector<std::uint8_t> ac = {0x10, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0x00};
  PutMarker(out, 0xC4, ac);
  // One component using DC and AC table 0, with all coefficients 0 to 63 in a single scan.
  PutMarker(out, 0xDA, {1, 1, 0x00, 0, 63, 0});
  const std::array<Code, 12> codes = DcCodes();
  BitWriter bits(out);
  int previous = 0;
  for (int by = 0; by < height; by += 8) {
    for (int bx = 0; bx < width; bx += 8) {
      // A decoder divides the DC by 8 and adds 128: level 200 gives 576, and 576 / 8 + 128 is 200
      // again. Neighbouring blocks differ by at most 2040, which needs category 11, the last in
      // the table.
      const int dcValue = 8 * (levels[static_cast<std::size_t>(by * width + bx)] - 128);
      const int diff = dcValue - previous;
      previous = dcValue;
      int category = 0;
      // The category is the number of bits in the difference's magnitude: 0 for 0, 3 for 5, 10 for
      // 576.
      for (int magnitude = std::abs(diff); magnitude != 0; magnitude >>= 1) {
        ++category;
      }
      bits.Put(codes[static_cast<std::size_t>(category)].bits, codes[static_cast<std::size_t>(category)].length);
      if (category > 0) {
        // Negative differences are shifted so that their top bit is 0: -5 in category 3 is stored
        // as 2, or 010, while 5 is 101.
        const int stored = diff >= 0 ? diff : diff + (1 << category) - 1;
        bits.Put(static_cast<std::uint32_t>(stored), category);
      }
      bits.Put(0, 1);  // end of block
    }
  }
  bits.Finish();
  out.insert(out.end(), {0xFF, 0xD9});
  return out;
}

std::vector<std::uint8_t> WithClaimedSize(std::vector<std::uint8_t> image, int width, int height) {
  const auto w = static_cast<std::uint32_t>(width);
  const auto h = static_cast<std::uint32_t>(height);
  std::vector<std::uint8_t> field;
  // Clears the field after copying it, so the next one starts empty.
  auto overwrite = [&image, &field](std::size_t at) {
    std::copy(field.begin(), field.end(), image.begin() + static_cast<std::ptrdiff_t>(at));
    field.clear();
  };
  if (image.size() > 33 && image[0] == 0x89) {
    // IHDR's width and height, then its checksum over type and data.
    PutU32Be(field, w);
    PutU32Be(field, h);
    overwrite(16);
    // The checksum is taken after the new size is in place, over 4 type bytes and 13 data bytes
    // from byte 12.
    PutU32Be(field, Crc32(image.data() + 12, 17));
    overwrite(29);
  } else if (image.size() > 2 && image[0] == 0xFF && image[1] == 0xD8) {
    // The frame header: marker, length, precision, then height and width.
    for (std::size_t at = 2; at + 9 <= image.size(); ++at) {
      // The loop's bound keeps the four size bytes, at + 5 to at + 8, inside the image.
      if (image[at] == 0xFF && image[at + 1] == 0xC0) {
        PutU16Be(field, h);
        PutU16Be(field, w);
        overwrite(at + 5);
        break;
      }
    }
  } else if (image.size() >= 18) {
    // TGA has no signature at its start, so it is what remains once PNG and JPEG are ruled out.
    // Anything shorter than its 18-byte header comes back unchanged.
    PutU16Le(field, w);
    PutU16Le(field, h);
    overwrite(12);
  }
  return image;
}
