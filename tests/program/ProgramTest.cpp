#include <gtest/gtest.h>
#include <signal.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tests/support/ChildProcess.h"
#include "tests/support/TempDir.h"

namespace {

namespace fs = std::filesystem;

// The built program, from its folder, as a player starts it.
class GameProcess : public ChildProcess {
 public:
  GameProcess(const fs::path& folder, const std::vector<std::string>& environment)
      : ChildProcess(folder / "quillhaven", {}, folder, environment) {}
};

// A copy of the built game folder with its own home, settings, saves and lock
// folder, run headless with its trace on.
class ProgramTest : public ::testing::Test {
 protected:
  void SetUp() override {
    fs::copy(QH_GAME_DIR, dir_ / "game", fs::copy_options::recursive);
    environment_ = HeadlessGameEnvironment(dir_.Path());
  }

  fs::path Game() const { return dir_ / "game"; }

  TempDir dir_;
  std::vector<std::string> environment_;
};

TEST_F(ProgramTest, RunsFramesAndStopsCleanlyOnATerminationSignal) {
  GameProcess game(Game(), environment_);
  ASSERT_TRUE(game.Started());
  ASSERT_TRUE(game.WaitFor("Frame loop - first frame")) << game.Output();
  game.Signal(SIGTERM);
  EXPECT_EQ(game.WaitExit(), 0) << game.Output();
  EXPECT_NE(game.Output().find("CreateD3D - Device Created"), std::string::npos);
}

TEST_F(ProgramTest, ASecondCopyIsRefusedWhileTheFirstRuns) {
  GameProcess first(Game(), environment_);
  ASSERT_TRUE(first.Started());
  ASSERT_TRUE(first.WaitFor("Frame loop - first frame")) << first.Output();

  GameProcess second(Game(), environment_);
  ASSERT_TRUE(second.Started());
  EXPECT_EQ(second.WaitExit(), 0) << second.Output();
  // The box goes to stderr without a display; no window was opened.
  EXPECT_NE(second.Output().find("Quillhaven: Quillhaven is already running"), std::string::npos)
      << second.Output();
  EXPECT_EQ(second.Output().find("CreateD3D"), std::string::npos) << second.Output();

  first.Signal(SIGTERM);
  EXPECT_EQ(first.WaitExit(), 0) << first.Output();
}

}  // namespace
