/*
 * Sets up what box tests run on and reads back what was drawn. The constructor hands fonts, texts
 * and images to the interface fixture, adds sound archives to the same directory, points the XDG
 * variables below it and starts the sound manager. The query methods then pick from the recording
 * renderer's calls or look up a cached texture to compare with them. The destructor resets globals
 * that outlive the stage.
 */
#include "tests/support/BoxStage.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "engine/core/AppState.h"
#include "tests/support/GameFiles.h"
#include "tests/support/ImageWriter.h"
#include "tests/support/ShellState.h"
#include "tests/support/ToneWave.h"

namespace {

// Seven colours, then ten fonts, so that the box font 0, the pause font 4
// and the profile font 9 exist.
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
    u"Pause\t28\tbold\tnone\n"
    u"Five\t12\tregular\tnone\n"
    u"Six\t12\tregular\tnone\n"
    u"Seven\t12\tregular\tnone\n"
    u"Eight\t12\tregular\tnone\n"
    u"Names\t18\tregular\tnone\n";

}  // namespace

// SolidPng makes the bytes for the .jpg paths as well, so the extension says nothing about the
// content here.
ArchiveEntries BoxImages() {
  struct Image {
    std::u16string_view path;
    int width;
    int height;
  };
  const Image images[] = {
      {u"interface\\buttonbox.png", 400, 300},
      {u"interface\\yes.png", 100, 40}, {u"interface\\yes_over.png", 100, 40},
      {u"interface\\no.png", 100, 40}, {u"interface\\no_over.png", 100, 40},
      {u"interface\\ok.png", 80, 40}, {u"interface\\ok_over.png", 80, 40},
      {u"interface\\buy.png", 120, 40}, {u"interface\\buy_over.png", 120, 40},
      {u"interface\\nothanks.png", 90, 40}, {u"interface\\nothanks_over.png", 90, 40},
      {u"interface\\ok_disable.png", 80, 40},
      {u"interface\\namebox.png", 520, 240}, {u"interface\\caret.png", 2, 20}, {u"interface\\gender.png", 10, 10},
      {u"interface\\playersbox.png", 480, 360}, {u"interface\\glow.png", 360, 35},
      {u"interface\\new.png", 100, 40}, {u"interface\\new_over.png", 100, 40},
      {u"interface\\new_disable.png", 100, 40},
      {u"interface\\delete.png", 90, 40}, {u"interface\\delete_over.png", 90, 40},
      {u"interface\\delete_disable.png", 90, 40},
      {u"interface\\done.png", 110, 40}, {u"interface\\done_over.png", 110, 40},
      {u"interface\\menubox.png", 300, 320},
      {u"interface\\resume.png", 200, 30}, {u"interface\\resume_over.png", 200, 30},
      {u"interface\\restart.png", 200, 30}, {u"interface\\restart_high.png", 200, 30},
      {u"interface\\restart_disable.png", 200, 30},
      {u"interface\\options.png", 180, 30}, {u"interface\\options_over.png", 180, 30},
      {u"interface\\help.png", 200, 30}, {u"interface\\help_over.png", 200, 30},
      {u"interface\\quit.png", 200, 30}, {u"interface\\quit_over.png", 200, 30},
      {u"interface\\optionsbox.png", 384, 340}, {u"interface\\slider.png", 20, 23},
      {u"interface\\check.jpg", 26, 26},
      {u"interface\\helpbox.png", 760, 560},
      {u"interface\\credits.png", 100, 40}, {u"interface\\credits_over.png", 100, 40},
      {u"interface\\help2.png", 90, 40}, {u"interface\\help2_over.png", 90, 40},
      {u"interface\\prev.png", 70, 40}, {u"interface\\prev_over.png", 70, 40},
      {u"interface\\next.png", 60, 40}, {u"interface\\next_over.png", 60, 40},
      {u"interface\\credits_back.jpg", 100, 60},
      {u"interface\\help_back1.jpg", 100, 60}, {u"interface\\help_back2.jpg", 100, 60},
      {u"interface\\help_back3.jpg", 100, 60}, {u"interface\\help_back4.jpg", 100, 60},
  };
  ArchiveEntries entries;
  // Steps of 0x10 keep the colours distinct: the first image gets 0xFF000010, the second
  // 0xFF000020 and the sixteenth 0xFF000100, where the sum carries into the next byte. A row
  // inserted in the table shifts the colour of each one after it.
  std::uint32_t colour = 0xFF000010;
  for (const Image& image : images) {
    entries.push_back({std::u16string(image.path), SolidPng(image.width, image.height, colour)});
    colour += 0x10;
  }
  return entries;
}

BoxStage::BoxStage(std::u16string_view interfaceTexts, FakeFontLibrary::Maker faces)
    : ui(kFontTable, std::move(faces), interfaceTexts, BoxImages()) {
  WriteArchive(ui.dir, "sounds",
               {{u"sounds\\dialog_over.wav", ToneWave(1000)}, {u"sounds\\dialog_click.wav", ToneWave(1000)}});
  WriteArchive(ui.dir, "sound", {{u"sound\\soundtest.wav", ToneWave(1000)}});
  // Both folders lie in the fixture's temporary directory, so code that follows these variables
  // stays out of the home of whoever runs the test.
  environment.Set("XDG_DATA_HOME", (ui.dir / "share").string());
  environment.Set("XDG_CONFIG_HOME", (ui.dir / "config").string());
  // A failed start marks the test as failed but construction goes on; gtest's ASSERT macros cannot
  // be used in a constructor.
  EXPECT_EQ(sounds.Init(&mixer), 0);
}

// A value left in these globals would reach the next test in the same process. This body runs
// before the members are destroyed, so the stage is still whole here.
BoxStage::~BoxStage() {
  ResetMouse();
  gSettings = {};
  gPlayerName.clear();
  gSlotLoadFailed = false;
}

// Flattens the quads of every recorded call in drawing order, with no filter on the call's kind: a
// call with three quads and then one with two give five entries.
std::vector<DrawnQuad> BoxStage::DrawnGlyphs() const {
  std::vector<DrawnQuad> glyphs;
  for (const auto& call : ui.renderer.calls) {
    for (const DrawnQuad& quad : call.Quads()) {
      glyphs.push_back(quad);
    }
  }
  return glyphs;
}

std::filesystem::path BoxStage::SlotFile(int slot) const { return SlotFileUnder(ui.dir.Path(), slot); }

std::filesystem::path BoxStage::SettingsFile() const { return SettingsFileUnder(ui.dir.Path(), ""); }

// Release pairs with Acquire on the empty block too. The pointer returned owns nothing and does
// not prolong the texture's life.
const platform::ITexture* BoxStage::TextureOf(std::u16string_view path) {
  TileBlock* block = textures.Acquire(path);
  const platform::ITexture* texture = block->count > 0 ? block->textures[0].get() : nullptr;
  textures.Release(block);
  return texture;
}

// Copies the calls of kind Quad, so the result does not change when the renderer records more.
std::vector<RecordingRenderer::Call> BoxStage::DrawnImages() const {
  std::vector<RecordingRenderer::Call> images;
  for (const auto& call : ui.renderer.calls) {
    if (call.kind == RecordingRenderer::Call::Kind::Quad) {
      images.push_back(call);
    }
  }
  return images;
}
