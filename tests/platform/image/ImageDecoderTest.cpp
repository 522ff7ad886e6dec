#include "platform/Image.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "tests/support/ImageWriter.h"
#include "tests/support/LogCapture.h"

namespace {

// 3x2 with every channel different and alpha that is neither 0 nor 255.
const std::vector<std::uint32_t> kPixels = {0xFFFF0000, 0x8000FF00, 0x400000FF,
                                            0xFF102030, 0x00FFFFFF, 0xC0806040};

std::vector<std::uint32_t> Opaque(std::vector<std::uint32_t> pixels) {
  for (auto& p : pixels) {
    p |= 0xFF000000u;
  }
  return pixels;
}

TEST(PngDecoding, RgbaCountsAsA8R8G8B8AndKeepsItsAlpha) {
  const auto image = platform::DecodeImage(WritePng(3, 2, kPixels, PngKind::Rgba));
  ASSERT_TRUE(image.has_value());
  EXPECT_EQ(image->info.width, 3);
  EXPECT_EQ(image->info.height, 2);
  EXPECT_TRUE(image->info.isA8R8G8B8);
  EXPECT_EQ(image->pixels, kPixels);
}

TEST(PngDecoding, OtherKindsAreConvertedAndDoNotCount) {
  const auto rgb = platform::DecodeImage(WritePng(3, 2, kPixels, PngKind::Rgb));
  ASSERT_TRUE(rgb.has_value());
  EXPECT_FALSE(rgb->info.isA8R8G8B8);
  EXPECT_EQ(rgb->pixels, Opaque(kPixels));

  const auto deep = platform::DecodeImage(WritePng(3, 2, kPixels, PngKind::Rgb16));
  ASSERT_TRUE(deep.has_value());
  EXPECT_FALSE(deep->info.isA8R8G8B8);
  EXPECT_EQ(deep->pixels, Opaque(kPixels));  // cut to 8 bits, not re-encoded

  const auto palette = platform::DecodeImage(WritePng(3, 2, kPixels, PngKind::Palette));
  ASSERT_TRUE(palette.has_value());
  EXPECT_FALSE(palette->info.isA8R8G8B8);
  EXPECT_EQ(palette->pixels, kPixels);

  const std::vector<std::uint32_t> greys = {0xFF000000, 0xFF404040, 0xFF808080, 0xFFC0C0C0, 0xFFFFFFFF, 0xFF010101};
  const auto grey = platform::DecodeImage(WritePng(3, 2, greys, PngKind::Grey));
  ASSERT_TRUE(grey.has_value());
  EXPECT_FALSE(grey->info.isA8R8G8B8);
  EXPECT_EQ(grey->pixels, greys);
}

TEST(TgaDecoding, EveryLayoutGivesTheSamePixels) {
  for (const bool rle : {false, true}) {
    for (const TgaOrigin origin : {TgaOrigin::BottomUp, TgaOrigin::TopDown}) {
      const auto tga32 = platform::DecodeImage(WriteTga(3, 2, kPixels, 32, origin, rle));
      ASSERT_TRUE(tga32.has_value()) << rle;
      EXPECT_TRUE(tga32->info.isA8R8G8B8);
      EXPECT_EQ(tga32->pixels, kPixels) << "rle " << rle << " top-down " << (origin == TgaOrigin::TopDown);

      const auto tga24 = platform::DecodeImage(WriteTga(3, 2, kPixels, 24, origin, rle));
      ASSERT_TRUE(tga24.has_value());
      EXPECT_FALSE(tga24->info.isA8R8G8B8);
      EXPECT_EQ(tga24->pixels, Opaque(kPixels));
    }
  }
}

TEST(TgaDecoding, RunsMayCrossRows) {
  const std::vector<std::uint32_t> flat(12, 0xFF336699);
  const auto bytes = WriteTga(4, 3, flat, 24, TgaOrigin::TopDown, true);
  EXPECT_EQ(bytes.size(), 18u + 1u + 3u);  // one run packet for all twelve pixels
  const auto image = platform::DecodeImage(bytes);
  ASSERT_TRUE(image.has_value());
  EXPECT_EQ(image->pixels, flat);
}

TEST(JpegDecoding, DecodesAndDoesNotCount) {
  std::vector<std::uint8_t> levels(16 * 8);
  for (int y = 0; y < 8; ++y) {
    for (int x = 0; x < 16; ++x) {
      levels[static_cast<std::size_t>(y * 16 + x)] = x < 8 ? 0x40 : 0xC8;
    }
  }
  const auto image = platform::DecodeImage(WriteFlatGreyJpeg(16, 8, levels));
  ASSERT_TRUE(image.has_value());
  EXPECT_EQ(image->info.width, 16);
  EXPECT_EQ(image->info.height, 8);
  EXPECT_FALSE(image->info.isA8R8G8B8);
  EXPECT_EQ(image->pixels[0], 0xFF404040u);
  EXPECT_EQ(image->pixels[15 + 7 * 16], 0xFFC8C8C8u);
}

TEST(ImageInfo, ReadsTheHeaderAlone) {
  const auto png = platform::ReadImageInfo(WritePng(3, 2, kPixels, PngKind::Rgba));
  ASSERT_TRUE(png.has_value());
  EXPECT_EQ(png->width, 3);
  EXPECT_TRUE(png->isA8R8G8B8);
  std::vector<std::uint8_t> jpeg = WriteFlatGreyJpeg(8, 16, std::vector<std::uint8_t>(128, 9));
  jpeg.resize(jpeg.size() - 8);  // the header alone still reads
  const auto info = platform::ReadImageInfo(jpeg);
  ASSERT_TRUE(info.has_value());
  EXPECT_EQ(info->width, 8);
  EXPECT_EQ(info->height, 16);
}

// Decoding into a tile's texels: each format writes its pixels at the stride
// and leaves every other texel as it was.
TEST(DecodingInto, WritesThePixelsAtTheStrideAndNothingBeside) {
  constexpr std::uint32_t kUntouched = 0x5A5A5A5A;
  std::vector<std::uint8_t> levels(8 * 8, 0x40);
  levels[63] = 0xC8;
  struct Case {
    const char* name;
    std::vector<std::uint8_t> bytes;
    std::size_t width;
    std::size_t height;
  };
  const Case cases[] = {
      {"png", WritePng(3, 2, kPixels, PngKind::Rgba), 3, 2},
      {"palette png", WritePng(3, 2, kPixels, PngKind::Palette), 3, 2},
      {"tga", WriteTga(3, 2, kPixels, 32, TgaOrigin::BottomUp, true), 3, 2},
      {"jpeg", WriteFlatGreyJpeg(8, 8, levels), 8, 8},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Two texels more in each row and one row more, as in a tile.
    const std::size_t stride = c.width + 2;
    std::vector<std::uint32_t> texels(stride * (c.height + 1), kUntouched);
    ASSERT_TRUE(platform::DecodeImageInto(c.bytes, {texels, stride}));
    const auto whole = platform::DecodeImage(c.bytes);
    ASSERT_TRUE(whole.has_value());
    for (std::size_t y = 0; y <= c.height; ++y) {
      for (std::size_t x = 0; x < stride; ++x) {
        const std::uint32_t texel = texels[y * stride + x];
        if (x < c.width && y < c.height) {
          EXPECT_EQ(texel, whole->pixels[y * c.width + x]) << x << "," << y;
        } else {
          EXPECT_EQ(texel, kUntouched) << x << "," << y;
        }
      }
    }
  }
}

TEST(DecodingInto, RefusesRowsTooSmallForTheImage) {
  const auto png = WritePng(3, 2, kPixels, PngKind::Rgba);
  std::vector<std::uint32_t> texels(16, 0);
  LogCapture log;
  EXPECT_FALSE(platform::DecodeImageInto(png, {texels, 2}));                              // rows too narrow
  EXPECT_FALSE(platform::DecodeImageInto(png, {std::span(texels).first(3 + 2), 3}));  // too few rows
  EXPECT_TRUE(platform::DecodeImageInto(png, {std::span(texels).first(3 + 3), 3}));   // the last row needs only the width
  EXPECT_FALSE(platform::DecodeImageInto(WriteFlatGreyJpeg(8, 8, std::vector<std::uint8_t>(64, 9)), {texels, 4}));
  EXPECT_TRUE(log.Contains("does not fit"));
}

std::vector<std::uint8_t> Truncated(std::vector<std::uint8_t> bytes, std::size_t keep) {
  bytes.resize(keep);
  return bytes;
}

std::vector<std::uint8_t> Flipped(std::vector<std::uint8_t> bytes, std::size_t at) {
  bytes[at] ^= 0x5A;
  return bytes;
}

TEST(BadImages, FailCleanlyWithALogLine) {
  const auto png = WritePng(3, 2, kPixels, PngKind::Rgba);
  const auto tga = WriteTga(3, 2, kPixels, 32, TgaOrigin::TopDown, false);
  const auto rle = WriteTga(3, 2, kPixels, 32, TgaOrigin::TopDown, true);
  const auto jpeg = WriteFlatGreyJpeg(16, 16, std::vector<std::uint8_t>(256, 100));
  auto hugeTga = tga;
  hugeTga[12] = 0x01;  // width 16385
  hugeTga[13] = 0x40;
  auto rleOverrun = rle;
  rleOverrun[18] = 0xFF;  // a run of 128 in a six-pixel image
  const std::vector<std::pair<const char*, std::vector<std::uint8_t>>> cases = {
      {"empty", {}},
      {"text", {'h', 'e', 'l', 'l', 'o', ' ', 'w', 'o', 'r', 'l', 'd', ' ', 'x', 'x', 'x', 'x', 'x', 'x', 'x'}},
      {"png cut in the header", Truncated(png, 20)},
      {"png cut in the pixels", Truncated(png, png.size() - 20)},
      {"png with a broken checksum", Flipped(png, 45)},
      {"png wider than 16384", WritePng(16385, 1, std::vector<std::uint32_t>(16385, 0xFF000000u), PngKind::Rgb)},
      {"jpeg cut in the header", Truncated(jpeg, 30)},
      {"jpeg cut in the pixels", Truncated(jpeg, jpeg.size() - 4)},
      {"tga cut in the pixels", Truncated(tga, tga.size() - 1)},
      {"rle tga cut", Truncated(rle, rle.size() - 2)},
      {"rle tga running past its end", rleOverrun},
      {"tga wider than 16384", hugeTga},
  };
  for (const auto& [name, bytes] : cases) {
    LogCapture log;
    EXPECT_FALSE(platform::DecodeImage(bytes).has_value()) << name;
    EXPECT_FALSE(log.Lines().empty()) << name;
  }
}

// A few bytes that claim a 16384x16384 picture would take 1 GiB of pixels:
// refused from the header. At the pixel limit the header still reads, and a
// TGA without the bytes for its pixels is refused before they are made.
TEST(BadImages, AHugeClaimedSizeIsRefusedFromTheHeader) {
  const std::vector<std::pair<const char*, std::vector<std::uint8_t>>> images = {
      {"png", WritePng(3, 2, kPixels, PngKind::Rgba)},
      {"jpeg", WriteFlatGreyJpeg(16, 16, std::vector<std::uint8_t>(256, 100))},
      {"tga", WriteTga(3, 2, kPixels, 32, TgaOrigin::TopDown, false)},
      {"rle tga", WriteTga(3, 2, kPixels, 24, TgaOrigin::BottomUp, true)},
  };
  for (const auto& [name, bytes] : images) {
    LogCapture log;
    const auto huge = WithClaimedSize(bytes, platform::kMaxImageSide, platform::kMaxImageSide);
    EXPECT_FALSE(platform::ReadImageInfo(huge).has_value()) << name;
    EXPECT_FALSE(platform::DecodeImage(huge).has_value()) << name;
    EXPECT_FALSE(log.Lines().empty()) << name;

    const auto atLimit = WithClaimedSize(bytes, platform::kMaxImageSide, platform::kMaxImageSide / 4);
    const auto info = platform::ReadImageInfo(atLimit);
    ASSERT_TRUE(info.has_value()) << name;
    EXPECT_EQ(info->width, platform::kMaxImageSide) << name;
    EXPECT_EQ(info->height, platform::kMaxImageSide / 4) << name;
  }
  for (const bool rle : {false, true}) {
    const auto tga = WithClaimedSize(WriteTga(3, 2, kPixels, 32, TgaOrigin::TopDown, rle), 8192, 8192);
    LogCapture log;
    EXPECT_FALSE(platform::DecodeImage(tga).has_value()) << rle;
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_NE(log.Lines()[0].find("truncated pixel data"), std::string::npos) << log.Lines()[0];
  }
}

// Found by the image fuzz target: a few hundred bytes that claim 16384x4096
// pixels took 256 MiB and over a second, as a JPEG whose data ends early (at
// the end of the file or at a marker before its last row) was padded out to
// its whole claimed size row by row. Pictures are now decoded into rows that
// are not cleared first, and such a JPEG fails at the first row its data
// lacks: the rows past it are left as they were.
TEST(BadImages, AJpegCutShortFailsAtTheFirstRowItLacks) {
  const std::vector<std::uint8_t> levels(256, 100);
  const auto claimed = WithClaimedSize(WriteFlatGreyJpeg(16, 16, levels), 16, 4096);
  ASSERT_EQ(claimed[claimed.size() - 2], 0xFF);
  ASSERT_EQ(claimed.back(), 0xD9);
  // The data of 16 rows, ended by the end marker or by the end of the file.
  const std::vector<std::pair<const char*, std::vector<std::uint8_t>>> cases = {
      {"end marker", claimed},
      {"end of file", std::vector<std::uint8_t>(claimed.begin(), claimed.end() - 2)},
  };
  for (const auto& [name, bytes] : cases) {
    ASSERT_TRUE(platform::ReadImageInfo(bytes).has_value()) << name;
    constexpr std::uint32_t kUntouched = 0x12345678u;
    std::vector<std::uint32_t> texels(16 * 4096, kUntouched);
    LogCapture log;
    EXPECT_FALSE(platform::DecodeImageInto(bytes, {texels, 16})) << name;
    EXPECT_TRUE(log.Contains("JPEG image refused: truncated file")) << name;
    EXPECT_NE(texels.front(), kUntouched) << name;  // what the data holds is decoded
    const auto decodedRows =
        static_cast<std::size_t>(std::find(texels.begin(), texels.end(), kUntouched) - texels.begin()) / 16;
    EXPECT_LT(decodedRows, 64u) << name << ": rows past the data were padded";
    EXPECT_EQ(texels.back(), kUntouched) << name;
  }

  // The fuzz target's input: 37 bytes of a progressive arithmetic-coded JPEG
  // (a coding with no least size a block) that claim 16384x4096.
  const std::vector<std::uint8_t> arithmetic = {
      0xFF, 0xD8, 0xFF, 0x01, 0xFF, 0xCA, 0x00, 0x0B, 0x08, 0x10, 0x00, 0x40, 0x00, 0x01, 0x01, 0x11, 0x00, 0xFF, 0x01,
      0x01, 0xC4, 0x00, 0x00, 0x00, 0x00, 0x40, 0x00, 0x00, 0x00, 0x00, 0xFF, 0xDA, 0x00, 0x08, 0x01, 0x01, 0xD9};
  const auto info = platform::ReadImageInfo(arithmetic);
  ASSERT_TRUE(info.has_value());
  EXPECT_EQ(info->width, 16384);
  EXPECT_EQ(info->height, 4096);
  EXPECT_FALSE(platform::DecodeImage(arithmetic).has_value());
}

}  // namespace
