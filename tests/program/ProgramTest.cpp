#include <gtest/gtest.h>
#include <signal.h>

#include <filesystem>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "tests/program/GameFolder.h"
#include "tests/support/ChildProcess.h"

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
  void SetUp() override { environment_ = HeadlessGameEnvironment(folder_.Root()); }

  fs::path Game() const { return folder_.Game(); }

  // The environment without these variables.
  std::vector<std::string> Without(std::initializer_list<std::string_view> names) const {
    std::vector<std::string> kept;
    for (const std::string& entry : environment_) {
      bool dropped = false;
      for (const std::string_view name : names) {
        dropped = dropped || entry.starts_with(std::string(name) + "=");
      }
      if (!dropped) {
        kept.push_back(entry);
      }
    }
    return kept;
  }

  GameFolder folder_;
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

// A machine with no display: the player is told so in one line, and the
// game does not run where no one could see it.
TEST_F(ProgramTest, WithoutADisplayItSaysSoInOneLineAndFails) {
  GameProcess game(Game(), Without({"SDL_VIDEODRIVER", "DISPLAY", "WAYLAND_DISPLAY", "QUILLHAVEN_LOG"}));
  ASSERT_TRUE(game.Started());
  const std::optional<int> code = game.WaitExit();
  ASSERT_TRUE(code.has_value()) << game.Output();
  EXPECT_NE(*code, 0);
  EXPECT_EQ(game.Output(), "quillhaven: no display found (set DISPLAY or WAYLAND_DISPLAY)\n");
}

}  // namespace
