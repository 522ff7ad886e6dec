#pragma once

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "desk/Desk.h"
#include "desk/DeskCommand.h"
#include "desk/DeskTab.h"
#include "engine/core/AppState.h"
#include "engine/resources/WideText.h"
#include "platform/AudioMixer.h"
#include "engine/sound/SoundManager.h"
#include "tests/support/ArchiveFixture.h"
#include "tests/support/ImageWriter.h"
#include "tests/support/SceneStage.h"
#include "tests/support/ToneWave.h"

// The test buttons are this high, with this many clear pixels in each side of
// their top-left corner, so that a press there takes nothing.
inline constexpr int kTestButtonHeight = 30;
inline constexpr int kTestButtonClearCorner = 3;
inline constexpr std::uint32_t kTestButtonColour = 0xFF00C000;

// A test button picture of that width.
inline std::u16string TestButtonPath(int width) { return FormatW(u"interface\\buttons\\w%d.png", width); }

inline std::vector<std::uint8_t> TestButtonPng(int width) {
  std::vector<std::uint32_t> pixels(static_cast<size_t>(width * kTestButtonHeight), kTestButtonColour);
  for (int y = 0; y < kTestButtonClearCorner; ++y) {
    for (int x = 0; x < kTestButtonClearCorner; ++x) {
      pixels[static_cast<size_t>(y * width + x)] = 0;
    }
  }
  return WritePng(width, kTestButtonHeight, pixels, PngKind::Rgba);
}

// Buttons 20 to 60 wide in steps of 10, headers and panels, and the hover sound.
inline ArchiveEntries DeskTestFiles() {
  ArchiveEntries entries;
  for (int width = 20; width <= 60; width += 10) {
    entries.push_back({TestButtonPath(width), TestButtonPng(width)});
  }
  entries.push_back({u"interface\\header100.png", SolidPng(100, 30, 0xFF0000FF)});
  entries.push_back({u"interface\\header80.png", SolidPng(80, 30, 0xFF0000C0)});
  entries.push_back({u"interface\\header120.png", SolidPng(120, 30, 0xFF000080)});
  entries.push_back({u"interface\\hover.png", SolidPng(100, 34, 0xFFFF00FF)});
  entries.push_back({u"interface\\active.png", SolidPng(100, 30, 0xFFFFFF00)});
  entries.push_back({u"interface\\panel.png", SolidPng(1024, 100, 0xFF404040)});
  entries.push_back({u"interface\\top.png", SolidPng(1024, 20, 0xFF202020)});
  entries.push_back({u"interface\\closed.png", SolidPng(1024, 100, 0xFF303030)});
  entries.push_back({std::u16string(CDeskTab::kButtonOverSound), ToneWave(100)});
  return entries;
}

// Counts its runs and its destruction.
class CountingCommand : public CDeskCommand {
 public:
  CountingCommand(int& runs, int& destroyed) : runs_(runs), destroyed_(destroyed) {}
  ~CountingCommand() override { ++destroyed_; }
  void Execute() override { ++runs_; }

 private:
  int& runs_;
  int& destroyed_;
};

// A tab of test buttons: each button id gets the picture of the width given;
// the header is "header<width>.png". It counts its UpdateButtons.
class TestTab : public CDeskTab {
 public:
  explicit TestTab(std::int32_t id, int headerWidth = 100) : CDeskTab(id) {
    SetHeaderImages(MakeImage(FormatW(u"interface\\header%d.png", headerWidth)), MakeImage(u"interface\\active.png"),
                    MakeImage(u"interface\\hover.png"), MakeImage(u"interface\\panel.png"));
    SetRow(1015, 672, 0);
  }

  void UpdateButtons() override {
    ++updates;
    ApplyScriptButtons();
  }

  void AddButton(std::int32_t id, int width) {
    SetButtonSprite(id, MakeImage(TestButtonPath(width)));
    EnableButton(id);
  }
  CDeskCommand* Command(std::unique_ptr<CDeskCommand> command) { return AddCommand(std::move(command)); }
  using CDeskTab::SetDefaultGroup;
  using CDeskTab::SetRow;

  int updates = 0;
};

// A desk with a 20-pixel strip at the top, a closed panel of 100 at the
// bottom, headers from x 18 on its top edge.
class TestDesk : public CDesk {
 public:
  TestDesk() {
    SetTopImage(MakeImage(u"interface\\top.png"), 0, 0);
    SetClosedDeskImage(MakeImage(u"interface\\closed.png"), 0, 668);
    SetHeaderLine(18, 668);
  }
};

// What desk tests run on: the stage with the test files, a sound manager on a
// mixer, and the mouse put back after.
class DeskStage {
 public:
  DeskStage() {
    stage.SetArchives(DeskTestFiles());
    sounds.Init(&mixer);
  }
  ~DeskStage() {
    gMouseX = 400.0f;
    gMouseY = 300.0f;
  }

  // How many channels hold the hover sound.
  int HoverSounds() const {
    int count = 0;
    for (size_t channel = 0; channel < kSoundChannels; ++channel) {
      const SoundChannel& slot = sounds.Channel(channel);
      count += slot.request && slot.request->path == CDeskTab::kButtonOverSound ? 1 : 0;
    }
    return count;
  }

  SceneStage stage;
  platform::AudioMixer mixer;
  CSoundManager sounds;
};
