#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <iostream>
#include <optional>
#include <random>
#include <string>
#include <thread>

#include "engine/core/AppState.h"
#include "tests/children/SaveLoop.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/GameFiles.h"
#include "tests/support/ScopedEnvironment.h"
#include "tests/support/ShellState.h"
#include "tests/support/TempDir.h"

namespace {

namespace fs = std::filesystem;

// A thousand kills at calls of the file layer, each drawn from the first 100
// calls of a save loop (a generation makes up to some forty), then a hundred
// after random delays, wherever the loop happens to be.
constexpr int kCallKills = 1000;
constexpr int kLastCall = 100;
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

  void Check(std::string_view after) {
    const auto wrong = CheckSaveLoopFiles(seen_);
    ASSERT_FALSE(wrong.has_value()) << after << ": " << *wrong;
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
  SaveLoopSeen seen_;
};

// The game's slot save and settings save in a child process, killed with
// SIGKILL at a thousand calls of the file layer over ever larger stores (each
// write of at most 256 bytes, so a slot is written in pieces), then at random
// instants: every file is afterwards the old or the new one, whole, and loads,
// and the next start takes no temporary for a slot.
TEST_F(SaveKill, EverySaveSurvivesAKillAtAnyInstant) {
  {
    ChildProcess first(QH_SAVE_LOOP, {"--cycles", "1"}, root_, environment_);
    ASSERT_EQ(first.WaitExit(), 0) << first.Output();
  }
  Check("the first save");
  // The child looks after each of its kills; the test looks at what the last left.
  ChildProcess rounds(QH_SAVE_LOOP,
                      {"--kill-rounds", std::to_string(kCallKills), "--last-call", std::to_string(kLastCall), "--seed",
                       "2024", "--chunk", "256"},
                      root_, environment_);
  // A thousand kills take half a minute alone in the sanitizer build, more on a busy machine.
  ASSERT_EQ(rounds.WaitExit(std::chrono::minutes(5)), 0) << rounds.Output();
  ASSERT_NE(rounds.Output().find("kill points: " + std::to_string(kCallKills)), std::string::npos);
  Check("the kills at calls");
  std::mt19937 random(2024);
  std::uniform_int_distribution<int> delay(0, kMostDelayMicroseconds);
  for (int i = 0; i < kDelayKills; ++i) {
    ChildProcess child(QH_SAVE_LOOP, {"--chunk", "4096"}, root_, environment_);
    ASSERT_TRUE(child.WaitFor("saving"));
    std::this_thread::sleep_for(std::chrono::microseconds(delay(random)));
    child.Signal(SIGKILL);
    ASSERT_EQ(child.WaitExit(), std::nullopt) << "the child must die by its kill";
    Check("kill " + std::to_string(i) + " after a delay");
  }
  std::cout << "kill points: " << kCallKills << " at calls of the file layer and " << kDelayKills
            << " after random delays, up to generation " << seen_.slot << "; every file whole and loadable, "
            << TemporariesLeft() << " temporaries left behind, none taken for a slot\n";
}

}  // namespace
