/*
 * Checks what Shutdown saves, what it deletes and in which order. SetUp performs a real start,
 * then puts a known tag in the store and chooses slot 2, so a saved slot can be recognised.
 * Whether the slot is written depends on the player name, which each test sets or leaves out, and
 * on gSlotLoadFailed.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/scene/TextureManager.h"
#include "engine/script/EventManager.h"
#include "engine/script/VariableStore.h"
#include "engine/ui/Dialogue.h"
#include "tests/engine/app/ShellFixture.h"
#include "tests/support/LogCapture.h"

namespace {

namespace fs = std::filesystem;

class ShutdownTest : public ShellTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    OpenDisplay();
    gAppSingletons.OpenArchives();
    ASSERT_TRUE(AppStartUp(platform_));
    gVariableStore->SetTag(u"progress", 3);
    gSettings.slot = 2;
    platform_.log.Clear();
  }
};

TEST_F(ShutdownTest, TheStoreIsSavedBetweenTheEventEngineAndTheArchives) {
  gPlayerName = u"Mayor";
  bool checked = false;
  // The lock is released in the middle of the stop, which makes this hook a view of the
  // half-finished state: the slot is already written, while textures and archives still exist.
  platform_.system.onReleaseLock = [&] {
    checked = true;
    EXPECT_EQ(gEventManager, nullptr);
    EXPECT_EQ(gInterfaceManager, nullptr);
    EXPECT_EQ(gVariableStore, nullptr);
    EXPECT_EQ(gSoundManager, nullptr);
    EXPECT_EQ(gDialogue, nullptr);
    EXPECT_NE(gTextureManager, nullptr);
    EXPECT_NE(gArchiveManager, nullptr);
    EXPECT_TRUE(fs::exists(SlotFile(2)));
  };
  EXPECT_NE(gDialogue, nullptr);
  Shutdown();
  // Without this the checks in the hook could be skipped unnoticed.
  EXPECT_TRUE(checked);
  EXPECT_EQ(gTextureManager, nullptr);
  EXPECT_EQ(gArchiveManager, nullptr);
  EXPECT_EQ(platform_.log.Calls(), (std::vector<std::string>{"confine none", "unlock"}));

  // The game's own store is gone by now, so a fresh one reads the file back.
  CVariableStore store;
  ASSERT_TRUE(store.LoadSlot(2));
  EXPECT_EQ(store.GetTag(u"progress"), 3);
}

TEST_F(ShutdownTest, WithoutAPlayerNothingIsWritten) {
  Shutdown();
  // Not even the data folder may appear, so the save has to be given up before any path is
  // created.
  EXPECT_FALSE(fs::exists(dir_ / "share"));
}

TEST_F(ShutdownTest, ASlotThatFailedToLoadIsNotSavedOver) {
  dir_.Write("share/Quorvale Files/slot2.qvf", "damaged, but maybe not for good");
  gPlayerName = u"Mayor";
  // The player name is set, so this flag alone keeps the file from being overwritten.
  gSlotLoadFailed = true;
  LogCapture log;
  Shutdown();
  EXPECT_EQ(ReadText(SlotFile(2)), "damaged, but maybe not for good");
  EXPECT_TRUE(log.Contains("slot 2 could not be loaded"));
}

TEST_F(ShutdownTest, AFailedSaveIsLogged) {
  fs::create_directories(SlotFile(2));  // a folder in the file's place
  gPlayerName = u"Mayor";
  LogCapture log;
  Shutdown();
  EXPECT_TRUE(log.Contains("saving slot 2 failed"));
  EXPECT_TRUE(fs::is_directory(SlotFile(2)));
}

}  // namespace
