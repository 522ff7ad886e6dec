// Image decode and tiling: a 1024x768 PNG (with alpha) and JPEG read from an
// archive, decoded and cut into the textures of a tile block, as an image
// object loads them; against the bare libpng and libjpeg decode of the same
// bytes in memory.
#include <benchmark/benchmark.h>
#include <png.h>

#include <cstdint>
#include <cstdio>
#include <vector>

// jpeglib.h needs size_t and FILE declared before it.
#include <jpeglib.h>

#include "bench/ImageFiles.h"
#include "engine/scene/2DObject.h"
#include "engine/scene/TextureManager.h"
#include "tests/support/SceneStage.h"

namespace {

constexpr int kWidth = 1024;
constexpr int kHeight = 768;
constexpr char16_t kPngPath[] = u"images\\picture.png";
constexpr char16_t kJpegPath[] = u"images\\picture.jpg";

struct Pictures {
  std::vector<std::uint8_t> png;
  std::vector<std::uint8_t> jpeg;
};

const Pictures& TestPictures() {
  static const Pictures pictures = [] {
    const std::vector<std::uint32_t> withAlpha = PaintedPixels(kWidth, kHeight, 17, true);
    const std::vector<std::uint32_t> opaque = PaintedPixels(kWidth, kHeight, 17, false);
    return Pictures{EncodePng(kWidth, kHeight, withAlpha), EncodeJpeg(kWidth, kHeight, opaque)};
  }();
  return pictures;
}

void LoadTiles(benchmark::State& state, const char16_t* path) {
  SceneStage stage;
  stage.SetArchives({{kPngPath, TestPictures().png}, {kJpegPath, TestPictures().jpeg}});
  C2DObject image;
  for (auto _ : state) {
    TileBlock block;
    if (!image.LoadTiles(block, path)) {
      state.SkipWithError("the picture did not load");
      break;
    }
    benchmark::DoNotOptimize(block);
  }
}

// libpng's own reader: 8-bit RGBA rows, no conversion.
void DecodePngBare(const std::vector<std::uint8_t>& bytes, std::vector<std::uint8_t>& pixels) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  png_image_begin_read_from_memory(&image, bytes.data(), bytes.size());
  image.format = PNG_FORMAT_RGBA;
  pixels.resize(PNG_IMAGE_SIZE(image));
  png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr);
}

// libjpeg's own decoder: RGB rows as it gives them.
void DecodeJpegBare(const std::vector<std::uint8_t>& bytes, std::vector<std::uint8_t>& pixels) {
  jpeg_decompress_struct info{};
  jpeg_error_mgr errors{};
  info.err = jpeg_std_error(&errors);
  jpeg_create_decompress(&info);
  jpeg_mem_src(&info, bytes.data(), static_cast<unsigned long>(bytes.size()));
  jpeg_read_header(&info, TRUE);
  jpeg_start_decompress(&info);
  const std::size_t stride =
      static_cast<std::size_t>(info.output_width) * static_cast<std::size_t>(info.output_components);
  pixels.resize(stride * info.output_height);
  while (info.output_scanline < info.output_height) {
    JSAMPROW row = &pixels[info.output_scanline * stride];
    jpeg_read_scanlines(&info, &row, 1);
  }
  jpeg_finish_decompress(&info);
  jpeg_destroy_decompress(&info);
}

void ImagePng_Engine(benchmark::State& state) { LoadTiles(state, kPngPath); }

void ImageJpeg_Engine(benchmark::State& state) { LoadTiles(state, kJpegPath); }

using BareDecoder = void (*)(const std::vector<std::uint8_t>&, std::vector<std::uint8_t>&);

void DecodeBare(benchmark::State& state, const std::vector<std::uint8_t>& bytes, BareDecoder decode) {
  for (auto _ : state) {
    std::vector<std::uint8_t> pixels;
    decode(bytes, pixels);
    benchmark::DoNotOptimize(pixels);
  }
}

void ImagePng_Baseline(benchmark::State& state) { DecodeBare(state, TestPictures().png, DecodePngBare); }

void ImageJpeg_Baseline(benchmark::State& state) { DecodeBare(state, TestPictures().jpeg, DecodeJpegBare); }

BENCHMARK(ImagePng_Engine)->Name("ImagePng/engine")->Unit(benchmark::kMillisecond);
BENCHMARK(ImagePng_Baseline)->Name("ImagePng/baseline")->Unit(benchmark::kMillisecond);
BENCHMARK(ImageJpeg_Engine)->Name("ImageJpeg/engine")->Unit(benchmark::kMillisecond);
BENCHMARK(ImageJpeg_Baseline)->Name("ImageJpeg/baseline")->Unit(benchmark::kMillisecond);

}  // namespace
