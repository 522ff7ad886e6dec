// libspng against libpng: the same PNG decoded by each into 8-bit RGBA, as a
// second decoder the platform's PNG reader could sit on. Before the clock runs
// every PNG of the demo and the benchmark's picture is decoded by both, and a
// pixel that differs fails the run. The candidate, libspng, stands in the
// engine's place, so the summary gives its ratio to libpng.
#include <benchmark/benchmark.h>
#include <png.h>
#include <spng.h>

#include <cstdint>
#include <string>
#include <vector>

#include "bench/ImageFiles.h"
#include "engine/resources/ArchiveManager.h"
#include "engine/resources/WideText.h"
#include "platform/Files.h"
#include "platform/Image.h"

namespace {

const std::vector<std::uint8_t>& Picture() {
  static const std::vector<std::uint8_t> picture = EncodePng(1024, 768, PaintedPixels(1024, 768, 17, true));
  return picture;
}

std::vector<std::uint8_t> DecodeSpng(const std::vector<std::uint8_t>& bytes) {
  std::vector<std::uint8_t> pixels;
  spng_ctx* context = spng_ctx_new(0);
  std::size_t size = 0;
  if (spng_set_png_buffer(context, bytes.data(), bytes.size()) == 0 &&
      spng_decoded_image_size(context, SPNG_FMT_RGBA8, &size) == 0) {
    pixels.resize(size);
    if (spng_decode_image(context, pixels.data(), pixels.size(), SPNG_FMT_RGBA8, 0) != 0) {
      pixels.clear();
    }
  }
  spng_ctx_free(context);
  return pixels;
}

std::vector<std::uint8_t> DecodeLibpng(const std::vector<std::uint8_t>& bytes) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  std::vector<std::uint8_t> pixels;
  if (png_image_begin_read_from_memory(&image, bytes.data(), bytes.size()) != 0) {
    image.format = PNG_FORMAT_RGBA;
    pixels.resize(PNG_IMAGE_SIZE(image));
    if (png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr) == 0) {
      pixels.clear();
    }
  }
  png_image_free(&image);
  return pixels;
}

// The platform's pixels of a PNG as RGBA bytes, to set beside libspng's.
std::vector<std::uint8_t> PlatformRgba(const std::vector<std::uint8_t>& bytes) {
  std::vector<std::uint8_t> rgba;
  if (const auto image = platform::DecodeImage(bytes)) {
    for (const std::uint32_t argb : image->pixels) {
      rgba.insert(rgba.end(), {static_cast<std::uint8_t>(argb >> 16), static_cast<std::uint8_t>(argb >> 8),
                               static_cast<std::uint8_t>(argb), static_cast<std::uint8_t>(argb >> 24)});
    }
  }
  return rgba;
}

// Every PNG of the built demo: in its archives and beside the program.
std::vector<std::pair<std::string, std::vector<std::uint8_t>>> DemoPngs() {
  std::vector<std::pair<std::string, std::vector<std::uint8_t>>> pngs;
  CArchiveManager archives(std::filesystem::path(QH_GAME_DIR) / "data");
  for (const std::u16string_view folder : {u"interface\\x", u"scenes\\x"}) {
    std::u16string path;
    if (!archives.FindFirst(folder)) {
      continue;
    }
    while (archives.FindNext(u"", path, u".png")) {
      if (auto bytes = archives.ReadFile(path)) {
        pngs.emplace_back(ToUtf8(path), std::move(*bytes));
      }
    }
  }
  for (const char* loose : {"fsdata/logo_a.png", "fsdata/logo_na.png", "quillhaven.png"}) {
    if (auto bytes = platform::ReadWholeFile(std::filesystem::path(QH_GAME_DIR) / loose)) {
      pngs.emplace_back(loose, std::move(*bytes));
    }
  }
  return pngs;
}

// The names of the pictures whose pixels differ between the decoders; empty when all agree.
std::string Disagreements() {
  auto pngs = DemoPngs();
  pngs.emplace_back("the benchmark's picture", Picture());
  std::string differing;
  for (const auto& [name, bytes] : pngs) {
    const std::vector<std::uint8_t> spng = DecodeSpng(bytes);
    if (spng.empty() || spng != PlatformRgba(bytes) || spng != DecodeLibpng(bytes)) {
      differing += " " + name;
    }
  }
  return pngs.size() > 1 ? differing : " no demo PNG found";
}

void DecodeWith(benchmark::State& state, std::vector<std::uint8_t> (*decode)(const std::vector<std::uint8_t>&)) {
  static const std::string differing = Disagreements();
  if (!differing.empty()) {
    state.SkipWithError(("libspng and libpng disagree on" + differing).c_str());
    return;
  }
  for (auto _ : state) {
    auto pixels = decode(Picture());
    benchmark::DoNotOptimize(pixels);
  }
}

void PngDecoders_Libspng(benchmark::State& state) { DecodeWith(state, DecodeSpng); }
void PngDecoders_Libpng(benchmark::State& state) { DecodeWith(state, DecodeLibpng); }

BENCHMARK(PngDecoders_Libspng)->Name("PngDecoders/engine")->Unit(benchmark::kMillisecond);
BENCHMARK(PngDecoders_Libpng)->Name("PngDecoders/baseline")->Unit(benchmark::kMillisecond);

}  // namespace
