#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "tests/program/GameFolder.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// Generous: the sanitizer build starts slowly. Every wait has its limit, so
// a game that hangs fails the test instead of holding it.
constexpr std::chrono::seconds kLimit{60};

// The built program run as a player would: from its folder, its stderr read
// back. A child still running at the end is killed.
class GameProcess {
 public:
  GameProcess(const fs::path& folder, const std::vector<std::string>& environment) {
    int fds[2];
    if (::pipe2(fds, O_CLOEXEC) != 0) {
      return;
    }
    // Everything the child needs is made before the fork.
    const std::string program = (folder / "quillhaven").string();
    const std::string directory = folder.string();
    std::vector<char*> argv{const_cast<char*>(program.c_str()), nullptr};
    std::vector<char*> envp;
    for (const std::string& entry : environment) {
      envp.push_back(const_cast<char*>(entry.c_str()));
    }
    envp.push_back(nullptr);
    pid_ = ::fork();
    if (pid_ == 0) {
      const int devNull = ::open("/dev/null", O_WRONLY);
      if (::dup2(fds[1], STDERR_FILENO) < 0 || ::dup2(devNull, STDOUT_FILENO) < 0 ||
          ::chdir(directory.c_str()) != 0) {
        ::_exit(127);
      }
      ::execve(program.c_str(), argv.data(), envp.data());
      ::_exit(127);
    }
    ::close(fds[1]);
    stderr_ = fds[0];
  }
  ~GameProcess() {
    if (pid_ > 0 && !status_) {
      ::kill(pid_, SIGKILL);
      ::waitpid(pid_, nullptr, 0);
    }
    if (stderr_ >= 0) {
      ::close(stderr_);
    }
  }
  GameProcess(const GameProcess&) = delete;
  GameProcess& operator=(const GameProcess&) = delete;

  bool Started() const { return pid_ > 0 && stderr_ >= 0; }

  // Reads the trace until the text shows up; false when it did not in time.
  bool WaitFor(std::string_view text) {
    const auto deadline = Clock::now() + kLimit;
    while (output_.find(text) == std::string::npos) {
      if (Clock::now() > deadline || !ReadSome(100)) {
        return output_.find(text) != std::string::npos;
      }
    }
    return true;
  }

  void Signal(int signal) const { ::kill(pid_, signal); }

  // The exit code once the program ended by itself, else nothing (in time
  // or by a signal).
  std::optional<int> WaitExit() {
    const auto deadline = Clock::now() + kLimit;
    while (!status_ && Clock::now() < deadline) {
      ReadSome(20);
      int status = 0;
      if (::waitpid(pid_, &status, WNOHANG) == pid_) {
        status_ = status;
      }
    }
    while (ReadSome(0)) {
    }
    if (!status_ || !WIFEXITED(*status_)) {
      return std::nullopt;
    }
    return WEXITSTATUS(*status_);
  }

  const std::string& Output() const { return output_; }

 private:
  // False at the end of the stream.
  bool ReadSome(int timeoutMs) {
    if (eof_) {
      return false;
    }
    pollfd fd{stderr_, POLLIN, 0};
    if (::poll(&fd, 1, timeoutMs) <= 0) {
      return timeoutMs > 0;
    }
    char buffer[4096];
    const ssize_t got = ::read(stderr_, buffer, sizeof buffer);
    if (got <= 0) {
      eof_ = true;
      return false;
    }
    output_.append(buffer, static_cast<size_t>(got));
    return true;
  }

  pid_t pid_ = -1;
  int stderr_ = -1;
  bool eof_ = false;
  std::optional<int> status_;
  std::string output_;
};

// The game run from a copy of its folder, with the environment as GameFolder
// says and everything else as the tests found it.
class ProgramTest : public ::testing::Test {
 protected:
  void SetUp() override { environment_ = EnvironmentWith(folder_.Environment()); }

  static std::vector<std::string> EnvironmentWith(const std::vector<std::pair<std::string, std::string>>& ours) {
    std::vector<std::string> environment;
    for (char** entry = environ; *entry != nullptr; ++entry) {
      const std::string_view text = *entry;
      bool replaced = false;
      for (const auto& [name, value] : ours) {
        replaced = replaced || text.starts_with(name + "=");
      }
      if (!replaced) {
        environment.emplace_back(text);
      }
    }
    for (const auto& [name, value] : ours) {
      environment.push_back(name + "=" + value);
    }
    return environment;
  }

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
