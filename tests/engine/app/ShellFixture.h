#pragma once

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "engine/app/Shell.h"
#include "engine/app/Singletons.h"
#include "engine/core/AppState.h"
#include "engine/scene/Scene.h"
#include "tests/support/ArchiveFixture.h"
#include "tests/support/CurrentDirectory.h"
#include "tests/support/FakePlatform.h"
#include "tests/support/GameFiles.h"
#include "tests/support/ScopedEnvironment.h"
#include "tests/support/ShellState.h"
#include "tests/support/TempDir.h"

// The interface texts the shell reads: the title and the error boxes.
inline constexpr std::u16string_view kShellTexts =
    u"key\ttext\toverride\r\n"
    u"title\tQuill Test\t0\r\n"
    u"error1\tOops\t0\r\n"
    u"error2\tAlready running\t0\r\n"
    u"error5\tNo memory\t0\r\n"
    u"error6\tNo graphics\t0\r\n"
    u"resolution\tScreen too small\t0\r\n";

// Every test runs in its own game folder with its own settings, saves and
// lock folder, on a recording platform, from the shell's initial state.
class ShellTest : public ::testing::Test {
 protected:
  void SetUp() override {
    env_.Set("XDG_CONFIG_HOME", (dir_ / "config").string());
    env_.Set("XDG_DATA_HOME", (dir_ / "share").string());
    env_.Set("XDG_RUNTIME_DIR", (dir_ / "run").string());
    cwd_.emplace(dir_.Path());
    WriteArchive(dir_, "text", {{u"text\\interface.txt", Utf16TextFile(kShellTexts)}});
    ResetShellState();
  }
  void TearDown() override {
    ResetShellState();
    cwd_.reset();
  }

  // The game as WinMain runs it: activated at once, closed after that many frames.
  void RunGame(int frames) {
    platform_.window.Push(platform::EventType::Activated);
    StopAfter(frames);
    EXPECT_EQ(WinMain(platform_), 0);
  }
  // Chains a close after that many frames onto whatever the test hooks.
  void StopAfter(int frames) {
    auto previous = platform_.renderer.onPresent;
    platform_.renderer.onPresent = [this, frames, previous](int presented) {
      if (previous) {
        previous(presented);
      }
      if (presented == frames) {
        platform_.window.Push(platform::EventType::Destroy);
      }
    };
  }

  // The display open and handed to the game, as after a start.
  void OpenDisplay() {
    ASSERT_TRUE(platform_.OpenDisplay({u"Quill Test", true}));
    gPlatform = platform_.Services();
  }

  std::filesystem::path SettingsFile() const { return SettingsFileUnder(dir_.Path(), "Quill Test"); }
  std::filesystem::path SlotFile(int slot) const { return SlotFileUnder(dir_.Path(), slot); }
  std::string ReadText(const std::filesystem::path& file) const {
    const auto bytes = ReadFileBytes(file);
    return {bytes.begin(), bytes.end()};
  }

  TempDir dir_;
  ScopedEnvironment env_;
  std::optional<ScopedCurrentDirectory> cwd_;
  FakePlatform platform_;
};
