#pragma once

#include <filesystem>
#include <string_view>
#include <vector>

#include "engine/scene/TextureManager.h"
#include "engine/script/EventManager.h"
#include "engine/script/VariableStore.h"
#include "engine/sound/SoundManager.h"
#include "engine/ui/PopupManager.h"
#include "platform/AudioMixer.h"
#include "tests/support/ArchiveFixture.h"
#include "tests/support/InterfaceFixture.h"
#include "tests/support/ScopedEnvironment.h"

// The interface texts of the box tests.
inline constexpr std::u16string_view kBoxTexts =
    u"key\ttext\toverride\r\n"
    u"hello\tHello\t0\r\n"
    u"pause\tPaused\t0\r\n"
    u"taken\tTaken\t0\r\n"
    u"resolution\tToo small\t0\r\n";

// What pop-up box tests run on: an interface manager with fixed-width fake
// fonts (10 pixels a code, 20 a line, unless the test hands other faces)
// drawing into a recording renderer, the box images in the interface archive
// (BoxImages), the box sounds and the options' test sound, the texture cache,
// the store, the event engine, the sound manager and the pop-up manager. Slot
// files and settings go to folders of the stage's own. The mouse, the
// settings, the player name and the failed-load mark go back to where they
// start.
class BoxStage {
 public:
  explicit BoxStage(std::u16string_view interfaceTexts = kBoxTexts, FakeFontLibrary::Maker faces = FixedWidthFaces());
  ~BoxStage();
  BoxStage(const BoxStage&) = delete;
  BoxStage& operator=(const BoxStage&) = delete;

  // One long frame of the pop-up manager: a box fading in is up after it, one
  // fading out has gone.
  void Frame() { popups.Update(1.0f); }
  // The first texture of an image file that a box loaded; null when none did.
  const platform::ITexture* TextureOf(std::u16string_view path);
  // The images drawn since the last clear: their textures and corners.
  std::vector<RecordingRenderer::Call> DrawnImages() const;
  // The glyphs of the texts drawn since the last clear, in order.
  std::vector<DrawnQuad> DrawnGlyphs() const;
  // Where the game keeps a slot's file and the settings (the window title empty).
  std::filesystem::path SlotFile(int slot) const;
  std::filesystem::path SettingsFile() const;

  InterfaceFixture ui;
  ScopedEnvironment environment;
  CTextureManager textures;
  CVariableStore store;
  CEventManager events;
  platform::AudioMixer mixer;
  CSoundManager sounds;
  CPopupManager popups;
};

// Every box image, each a solid colour of its own: the plain box 400 x 300
// with yes and no 100 wide, OK 80, buy 120 and no thanks 90 (each 40 high);
// the name box 380 x 240 with a caret of 2 x 20 and a gender mark of 10 x
// 10; the players box 400 x 360 with new 100, delete 90 and done 110 wide
// and a glow of 239 x 35; the menu 300 x 320 with its buttons 200 x 30
// (options 180); the options 384 x 340 with a knob of 20 x 23 and a check
// mark of 26 x 26; help 760 x 560 with credits 100, help 90, previous 70 and
// next 60 wide and pictures of 100 x 60.
ArchiveEntries BoxImages();
