#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>

#include "engine/script/VariableStore.h"
#include "tests/engine/app/ShellFixture.h"
#include "tests/support/FileFaults.h"
#include "tests/support/StoreDump.h"

namespace {

namespace fs = std::filesystem;

// The saves on a machine whose disk fails them: each fault of the file layer
// makes the save report failure and leaves the old file whole, loadable and
// alone in its folder (no temporary left beside it).
class SaveFaults : public ShellTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    gWindowTitle = u"Quill Test";
    gPlayerName = u"Ada";
  }
  static std::set<std::string> FilesIn(const fs::path& folder) {
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) {
      names.insert(entry.path().filename().string());
    }
    return names;
  }
};

TEST_F(SaveFaults, AFailedSlotSaveKeepsTheOldFile) {
  CVariableStore store;
  store.SetTag(u"level", 3);
  store.SetState(u"last_location", u"mainmenu");
  ASSERT_TRUE(store.SaveSlot(1));
  const auto old = ReadFileBytes(SlotFile(1));
  for (const FileFault fault : kEveryFileFault) {
    SCOPED_TRACE(std::string(FileFaultName(fault)));
    store.SetTag(u"level", 4);
    store.SetState(u"new_" + FromUtf8(FileFaultName(fault)), std::u16string(200, u'x'));
    {
      const ScopedFileFault faulty(fault);
      EXPECT_FALSE(store.SaveSlot(1));
    }
    EXPECT_EQ(ReadFileBytes(SlotFile(1)), old);
    EXPECT_EQ(FilesIn(SlotFile(1).parent_path()), std::set<std::string>{"slot1.qvf"});
    CVariableStore loaded;
    gPlayerName.clear();
    ASSERT_TRUE(loaded.LoadSlot(1));
    EXPECT_EQ(gPlayerName, u"Ada");
    EXPECT_EQ(DumpTags(loaded), "level=3");
    EXPECT_EQ(DumpStates(loaded), "last_location=mainmenu");
  }
  // Once the disk is well again the save goes through.
  EXPECT_TRUE(store.SaveSlot(1));
  EXPECT_NE(ReadFileBytes(SlotFile(1)), old);
}

TEST_F(SaveFaults, AFailedSettingsSaveKeepsTheOldFile) {
  gSettings = {3, 4, 0, 2};
  ASSERT_TRUE(SaveSettings());
  const auto old = ReadFileBytes(SettingsFile());
  for (const FileFault fault : kEveryFileFault) {
    SCOPED_TRACE(std::string(FileFaultName(fault)));
    gSettings = {9, 9, 1, 5};
    {
      const ScopedFileFault faulty(fault);
      EXPECT_FALSE(SaveSettings());
    }
    EXPECT_EQ(ReadFileBytes(SettingsFile()), old);
    EXPECT_EQ(FilesIn(SettingsFile().parent_path()), std::set<std::string>{"settings.ini"});
    gSettings = {};
    LoadSettings();
    EXPECT_EQ(gSettings.music, 3);
    EXPECT_EQ(gSettings.sound, 4);
    EXPECT_EQ(gSettings.fullscreen, 0);
    EXPECT_EQ(gSettings.slot, 2);
  }
}

}  // namespace
