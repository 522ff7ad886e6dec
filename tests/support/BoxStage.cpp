#include "tests/support/BoxStage.h"

#include <gtest/gtest.h>

#include "engine/app/AppState.h"
#include "tests/support/SceneStage.h"
#include "tests/support/ToneWave.h"

namespace {

// Seven colours, then five fonts, so that the box font 0 and the pause font 4 exist.
constexpr std::u16string_view kFontTable =
    u"name\tsize\tstyle\teffect\n"
    u"255\t255\t255\t255\n"
    u"255\t16\t32\t48\n"
    u"255\t0\t0\t0\n"
    u"255\t1\t1\t1\n"
    u"255\t2\t2\t2\n"
    u"255\t3\t3\t3\n"
    u"255\t4\t4\t4\n"
    u"Body\t12\tregular\tnone\n"
    u"One\t12\tregular\tnone\n"
    u"Two\t12\tregular\tnone\n"
    u"Three\t12\tregular\tnone\n"
    u"Pause\t28\tbold\tnone\n";

}  // namespace

ArchiveEntries BoxImages() {
  struct Image {
    std::u16string_view name;
    int width;
  };
  ArchiveEntries entries = {{u"interface\\buttonbox.png", SolidPng(400, 300, 0xFF204020)}};
  std::uint32_t colour = 0xFF000010;
  for (const Image& image : {Image{u"yes", 100}, Image{u"no", 100}, Image{u"ok", 80}, Image{u"buy", 120},
                             Image{u"nothanks", 90}}) {
    for (const std::u16string_view suffix : {u".png", u"_over.png"}) {
      entries.push_back({u"interface\\" + std::u16string(image.name) + std::u16string(suffix),
                         SolidPng(image.width, 40, colour)});
      colour += 0x10;
    }
  }
  return entries;
}

BoxStage::BoxStage(std::u16string_view interfaceTexts)
    : ui(kFontTable, FixedWidthFaces(), interfaceTexts, BoxImages()) {
  WriteArchive(ui.dir, "sounds",
               {{u"sounds\\dialog_over.wav", ToneWave(1000)}, {u"sounds\\dialog_click.wav", ToneWave(1000)}});
  EXPECT_EQ(sounds.Init(&mixer), 0);
}

BoxStage::~BoxStage() {
  gMouseX = 400.0f;
  gMouseY = 300.0f;
}

const platform::ITexture* BoxStage::TextureOf(std::u16string_view path) {
  TileBlock* block = textures.Acquire(path);
  const platform::ITexture* texture = block->count > 0 ? block->textures[0].get() : nullptr;
  textures.Release(block);
  return texture;
}

std::vector<RecordingRenderer::Call> BoxStage::DrawnImages() const {
  std::vector<RecordingRenderer::Call> images;
  for (const auto& call : ui.renderer.calls) {
    if (call.kind == RecordingRenderer::Call::Kind::Quad) {
      images.push_back(call);
    }
  }
  return images;
}
