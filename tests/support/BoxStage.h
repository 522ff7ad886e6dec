#pragma once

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

// The interface texts of the box tests.
inline constexpr std::u16string_view kBoxTexts =
    u"key\ttext\toverride\r\n"
    u"hello\tHello\t0\r\n"
    u"pause\tPaused\t0\r\n"
    u"taken\tTaken\t0\r\n"
    u"resolution\tToo small\t0\r\n";

// What pop-up box tests run on: an interface manager with fixed-width fake
// fonts (10 pixels a code, 20 a line) drawing into a recording renderer, the
// box images of the plain types in the interface archive (the background 400
// by 300, yes and no 100 wide, OK 80, buy 120, no thanks 90, each 40 high),
// the box sounds, the texture cache, the store, the event engine, the sound
// manager and the pop-up manager. The mouse goes back to where it starts.
class BoxStage {
 public:
  explicit BoxStage(std::u16string_view interfaceTexts = kBoxTexts);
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

  InterfaceFixture ui;
  CTextureManager textures;
  CVariableStore store;
  CEventManager events;
  platform::AudioMixer mixer;
  CSoundManager sounds;
  CPopupManager popups;
};

// The box images, background and buttons with their hover images, each a
// solid colour of its own.
ArchiveEntries BoxImages();
