/*
 * Takes a file of name=value lines through load, change and save on disk. Load reads the lines,
 * GetInt looks up and parses one value, and SetInt changes memory only until Save writes the file.
 * The round trip reads the result with a second object, so it checks what reached the disk and not
 * what the first object remembers.
 */
#include "platform/SettingsFile.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include "tests/support/TempDir.h"

namespace {

ino_t InodeOf(const std::filesystem::path& file) {
  struct stat info {};
  // Gives 0 when the file cannot be examined.
  return ::stat(file.c_str(), &info) == 0 ? info.st_ino : 0;
}

TEST(SettingsFile, MissingFileGivesNoValues) {
  TempDir dir;
  platform::SettingsFile settings(dir / "varnock/Quillhaven/settings.ini");
  EXPECT_FALSE(settings.Load());
  for (const char* name : {"Music", "Sound", "Fullscreen", "Slot"}) {
    EXPECT_FALSE(settings.GetInt(name).has_value()) << name;
  }
}

TEST(SettingsFile, RoundTripKeepsEveryValueAndUnknownLines) {
  TempDir dir;
  dir.Write("settings.ini", "# written by a later version\nMusic=3\nVoices=on\r\nSlot=2\n");
  platform::SettingsFile settings(dir / "settings.ini");
  ASSERT_TRUE(settings.Load());
  // Names match in any letter case.
  EXPECT_EQ(settings.GetInt("music"), 3);
  settings.SetInt("Music", 10);
  settings.SetInt("Sound", 0);
  settings.SetInt("Fullscreen", -1);
  ASSERT_TRUE(settings.Save());

  platform::SettingsFile again(dir / "settings.ini");
  ASSERT_TRUE(again.Load());
  EXPECT_EQ(again.GetInt("Music"), 10);
  EXPECT_EQ(again.GetInt("Sound"), 0);
  EXPECT_EQ(again.GetInt("Fullscreen"), -1);
  EXPECT_EQ(again.GetInt("Slot"), 2);
  const auto bytes = ReadFileBytes(dir / "settings.ini");
  // A changed value stays on its own line, new names go to the end in the order they were set, and
  // other lines keep their bytes, including the \r\n ending.
  EXPECT_EQ(std::string(bytes.begin(), bytes.end()),
            "# written by a later version\nMusic=10\nVoices=on\r\nSlot=2\nSound=0\nFullscreen=-1\n");
}

TEST(SettingsFile, UnreadableValuesAreMissing) {
  TempDir dir;
  static const char kGarbage[] = "\x00\xFF\xFEMusic\n=7\nSound=seven\nSlot=99999999999\nFullscreen=1x\n\x01\x02";
  // The explicit length keeps the text after the leading zero byte, where a C string would end;
  // the minus 1 drops the literal's terminator.
  const std::string garbage(kGarbage, sizeof kGarbage - 1);
  dir.Write("settings.ini", garbage);
  platform::SettingsFile settings(dir / "settings.ini");
  // Loading succeeds because the file can be read; a bad line costs only its own value. "seven" is
  // no number, 99999999999 does not fit an int, and "1x" has a character left over.
  EXPECT_TRUE(settings.Load());
  for (const char* name : {"Music", "Sound", "Fullscreen", "Slot"}) {
    EXPECT_FALSE(settings.GetInt(name).has_value()) << name;
  }
}

TEST(SettingsFile, SaveCreatesThePrivateFolderAndRenamesOverTheOldFile) {
  TempDir dir;
  const auto file = dir / "config/varnock/Quillhaven/settings.ini";
  platform::SettingsFile settings(file);
  settings.SetInt("Music", 7);
  // Saving needs no earlier Load and creates the missing parent folders.
  ASSERT_TRUE(settings.Save());
  struct stat info {};
  ASSERT_EQ(::stat(file.parent_path().c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0700u);

  // A rename puts a new file in place: the name points at another inode and
  // nothing is left beside it.
  const ino_t before = InodeOf(file);
  settings.SetInt("Music", 8);
  ASSERT_TRUE(settings.Save());
  EXPECT_NE(InodeOf(file), before);
  std::size_t entries = 0;
  for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(file.parent_path())) {
    ++entries;
  }
  EXPECT_EQ(entries, 1u);
}

}  // namespace
