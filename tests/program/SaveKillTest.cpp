#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <iostream>
#include <optional>
#include <random>
#include <string>
#include <thread>

#include "engine/app/Shell.h"
#include "engine/core/AppState.h"
#include "engine/script/VariableStore.h"
#include "tests/children/SaveLoop.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/GameFiles.h"
#include "tests/support/ScopedEnvironment.h"
#include "tests/support/ShellState.h"
#include "tests/support/StoreDump.h"
#include "tests/support/TempDir.h"

namespace {

namespace fs = std::filesystem;

// Kills at the calls of the file layer, at a call drawn from the first this
// many of each child's run (a child makes some sixty calls a generation).
constexpr int kCallKills = 1000;
constexpr int kLastCall = 150;
// Kills after a random delay, wherever the child happens to be.
constexpr int kDelayKills = 100;
constexpr int kMostDelayMicroseconds = 4000;

class SaveKill : public ::testing::Test {
 protected:
  void SetUp() override {
    // In memory when the machine has it: a kill loses nothing the kernel
    // holds, with or without a sync, and a thousand syncs to a disk take long.
    if (::access("/dev/shm", W_OK) == 0) {
      scoped_.Set("TMPDIR", "/dev/shm");
    }
    folder_.emplace();
    root_ = folder_->Path();
    environment_ = HeadlessGameEnvironment(root_);
    scoped_.Set("XDG_DATA_HOME", (root_ / "share").string());
    scoped_.Set("XDG_CONFIG_HOME", (root_ / "config").string());
    gWindowTitle = kSaveLoopTitle;
  }
  void TearDown() override { ResetShellState(); }

  // A child of the save loop with those arguments, waited for.
  std::optional<int> Run(const std::vector<std::string>& arguments) {
    ChildProcess child(QH_SAVE_LOOP, arguments, root_, environment_);
    return child.WaitExit();
  }

  // After a kill: the slot and the settings are each one generation's whole
  // file and no older than before, the settings no newer than the slot (they
  // are saved after it); the next start loads them, and takes nothing but
  // slot 1 for a profile.
  void CheckAfterKill() {
    CVariableStore store;
    gPlayerName.clear();
    ASSERT_TRUE(store.LoadSlot(kSaveLoopSlot)) << "after kill " << kills_;
    const int generation = GenerationOf(store);
    CVariableStore expected;
    FillSaveLoopStore(expected, generation);
    ASSERT_EQ(DumpTags(store), DumpTags(expected)) << "after kill " << kills_;
    ASSERT_EQ(DumpStates(store), DumpStates(expected)) << "after kill " << kills_;
    ASSERT_EQ(gPlayerName, kSaveLoopPlayer);
    ASSERT_GE(generation, generation_) << "after kill " << kills_;
    generation_ = generation;

    // The settings of a generation no older than before and no newer than the slot's.
    const auto settings = ReadFileBytes(SettingsFileUnder(root_, ToUtf8(kSaveLoopTitle)));
    const std::string text(settings.begin(), settings.end());
    int settingsGeneration = generation;
    while (settingsGeneration >= settingsGeneration_ && text != SaveLoopSettingsText(settingsGeneration)) {
      --settingsGeneration;
    }
    ASSERT_GE(settingsGeneration, settingsGeneration_) << "after kill " << kills_ << ":\n" << text;
    settingsGeneration_ = settingsGeneration;
    gSettings = {};
    LoadSettings();
    const AppSettings saved = SaveLoopSettings(settingsGeneration);
    ASSERT_TRUE(gSettings.music == saved.music && gSettings.sound == saved.sound &&
                gSettings.fullscreen == saved.fullscreen && gSettings.slot == saved.slot);

    std::u16string name;
    for (std::int16_t slot = 2; slot <= 5; ++slot) {
      ASSERT_FALSE(GetSaveSlotPlayerName(slot, name)) << "slot " << slot << " after kill " << kills_;
    }
    ++kills_;
  }

  std::size_t TemporariesLeft() const {
    std::size_t count = 0;
    for (const auto& entry : fs::directory_iterator(SlotFileUnder(root_, kSaveLoopSlot).parent_path())) {
      count += entry.path().filename().string().starts_with(".") ? 1u : 0u;
    }
    return count;
  }

  ScopedEnvironment scoped_;
  std::optional<TempDir> folder_;
  fs::path root_;
  std::vector<std::string> environment_;
  int generation_ = 0;
  int settingsGeneration_ = 0;
  int kills_ = 0;
};

// The game's slot save and settings save in a child process, killed with
// SIGKILL at a thousand calls of the file layer spread over ever larger
// stores (each write of at most 512 bytes, so a slot is written in pieces),
// then at random instants: every file is afterwards either the old or the
// new one, whole, and loads.
TEST_F(SaveKill, EverySaveSurvivesAKillAtAnyInstant) {
  ASSERT_EQ(Run({"--cycles", "1"}), 0);
  CheckAfterKill();
  std::mt19937 random(2024);
  std::uniform_int_distribution<int> call(1, kLastCall);
  for (int i = 0; i < kCallKills; ++i) {
    ASSERT_EQ(Run({"--kill-at", std::to_string(call(random)), "--chunk", "512"}), std::nullopt)
        << "the child must die by its kill";
    CheckAfterKill();
  }
  const int callKills = kills_ - 1;
  std::uniform_int_distribution<int> delay(0, kMostDelayMicroseconds);
  for (int i = 0; i < kDelayKills; ++i) {
    ChildProcess child(QH_SAVE_LOOP, {"--chunk", "4096"}, root_, environment_);
    ASSERT_TRUE(child.WaitFor("saving"));
    std::this_thread::sleep_for(std::chrono::microseconds(delay(random)));
    child.Signal(SIGKILL);
    ASSERT_EQ(child.WaitExit(), std::nullopt);
    CheckAfterKill();
  }
  std::cout << "kill points: " << callKills << " at calls of the file layer and " << kills_ - 1 - callKills
            << " after random delays, over " << generation_ << " generations; every file whole and loadable, "
            << TemporariesLeft() << " temporaries left behind, none taken for a slot\n";
}

}  // namespace
