/*
 * Checks how the settings file becomes gSettings and how gSettings is written back. Each test puts
 * some text, or something that is no file, at the settings path, calls LoadSettings or
 * SaveSettings and compares the result through Values. SetUp has to set the window title first,
 * because the folder of the file is named after it.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "tests/engine/app/ShellFixture.h"

namespace {

namespace fs = std::filesystem;

class SettingsTest : public ShellTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    gWindowTitle = u"Quill Test";
  }
  void WriteSettings(std::string_view text) const { dir_.Write("config/varnock/Quill Test/settings.ini", text); }
  // The order is music, sound, fullscreen, slot; the defaults read "7 7 1 0".
  static std::string Values() {
    return std::to_string(gSettings.music) + " " + std::to_string(gSettings.sound) + " " +
           std::to_string(gSettings.fullscreen) + " " + std::to_string(gSettings.slot);
  }
};

TEST_F(SettingsTest, FileValuesInRangeAreTakenAnythingElseIsTheDefault) {
  // Each value is judged alone: "music=4" and "SLOT=2" are taken in spite of their case, while
  // sound and fullscreen stay at 7 and 1. A sound of 10 and a slot of 5 pass, a music of 11 and a
  // slot of 6 do not. "5x" is refused whole, not read as 5.
  const std::pair<std::string_view, std::string_view> cases[] = {
      {"", "7 7 1 0"},
      {"Music=3\nSound=10\nFullscreen=0\nSlot=5\n", "3 10 0 5"},
      {"Music=0\r\nSound=0\r\nFullscreen=1\r\nSlot=1\r\n", "0 0 1 1"},
      {"music=4\nSLOT=2\n", "4 7 1 2"},
      {"Music=11\nSound=-1\nFullscreen=2\nSlot=6\n", "7 7 1 0"},
      {"Music=abc\nSound=5x\nFullscreen=\nSlot=99999999999\n", "7 7 1 0"},
  };
  for (const auto& [text, values] : cases) {
    SCOPED_TRACE(text);
    WriteSettings(text);
    gSettings = {1, 1, 0, 4};  // whatever was there before
    LoadSettings();
    EXPECT_EQ(Values(), values);
  }
  // A missing file must act like an empty one and also overwrite the old values.
  fs::remove(SettingsFile());
  gSettings = {1, 1, 0, 4};
  LoadSettings();
  EXPECT_EQ(Values(), "7 7 1 0");
}

TEST_F(SettingsTest, SaveWritesAllFourAndKeepsOtherLines) {
  WriteSettings("# from a later version\nColourBlind=1\nMusic=2\n");
  gSettings = {0, 10, 0, 5};
  ASSERT_TRUE(SaveSettings());
  const std::string text = ReadText(SettingsFile());
  // Looks for each line by itself, so their order in the file is left open. The old "Music=2" has
  // to become "Music=0".
  for (const char* line : {"# from a later version\n", "ColourBlind=1\n", "Music=0\n", "Sound=10\n",
                           "Fullscreen=0\n", "Slot=5\n"}) {
    EXPECT_NE(text.find(line), std::string::npos) << line;
  }
  gSettings = {};
  LoadSettings();
  EXPECT_EQ(Values(), "0 10 0 5");
}

TEST_F(SettingsTest, AFailedSaveIsReportedAndLeavesNothingHalfWritten) {
  // The settings folder cannot be created below a regular file, so the save fails before it has a
  // file to write.
  dir_.Write("config/varnock", "a file where the folder should be");
  EXPECT_FALSE(SaveSettings());
  EXPECT_TRUE(fs::is_regular_file(dir_ / "config/varnock"));
}

TEST_F(SettingsTest, AFolderInTheFilesPlaceGivesTheDefaults) {
  // This makes a folder at the path of the file itself, which can be neither read as settings nor
  // replaced by a save.
  fs::create_directories(SettingsFile());
  gSettings = {1, 1, 0, 4};
  LoadSettings();
  EXPECT_EQ(Values(), "7 7 1 0");
  EXPECT_FALSE(SaveSettings());
  EXPECT_TRUE(fs::is_directory(SettingsFile()));
}

}  // namespace
