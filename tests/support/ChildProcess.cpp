/*
 * Starts a program by fork and execve, collects its stderr through a pipe and reaps it. ReadSome
 * alone reads the pipe and appends to output_; WaitFor and WaitExit call it in short slices, so
 * the pipe keeps being emptied while they watch their deadlines. Once the child is reaped status_
 * is set, which tells Signal and the destructor to leave the pid alone. The free functions prepare
 * the folders and variables of a headless run.
 */
#include "tests/support/ChildProcess.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <thread>
#include <utility>

extern char** environ;

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

}  // namespace

ChildProcess::ChildProcess(const fs::path& program, const std::vector<std::string>& arguments, const fs::path& folder,
                           const std::vector<std::string>& environment) {
  int fds[2];
  // Close-on-exec drops both original ends in the new program; the copies that dup2 makes lack the
  // flag, so its stderr stays connected.
  if (::pipe2(fds, O_CLOEXEC) != 0) {
    return;
  }
  // Everything the child needs is made before the fork.
  const std::string path = program.string();
  const std::string directory = folder.string();
  std::vector<char*> argv{const_cast<char*>(path.c_str())};
  for (const std::string& argument : arguments) {
    argv.push_back(const_cast<char*>(argument.c_str()));
  }
  argv.push_back(nullptr);
  std::vector<char*> envp;
  for (const std::string& entry : environment) {
    envp.push_back(const_cast<char*>(entry.c_str()));
  }
  envp.push_back(nullptr);
  // Another thread may hold the allocator's lock at the fork, so the child makes only system calls
  // until execve. It leaves by _exit, which skips the exit handlers and stream buffers inherited
  // from the parent.
  pid_ = ::fork();
  if (pid_ == 0) {
    const int devNull = ::open("/dev/null", O_WRONLY);
    if (::dup2(fds[1], STDERR_FILENO) < 0 || ::dup2(devNull, STDOUT_FILENO) < 0 || ::chdir(directory.c_str()) != 0) {
      ::_exit(127);
    }
    ::execve(path.c_str(), argv.data(), envp.data());
    ::_exit(127);
  }
  ::close(fds[1]);
  stderr_ = fds[0];
}

ChildProcess::~ChildProcess() {
  if (pid_ > 0 && !status_) {
    ::kill(pid_, SIGKILL);
    ::waitpid(pid_, nullptr, 0);
  }
  if (stderr_ >= 0) {
    ::close(stderr_);
  }
}

// Nothing clears output_, so text read by an earlier call counts and a repeated wait for it
// returns at once.
bool ChildProcess::WaitFor(std::string_view text) {
  const auto deadline = Clock::now() + kLimit;
  while (output_.find(text) == std::string::npos) {
    if (Clock::now() > deadline || !ReadSome(100)) {
      return output_.find(text) != std::string::npos;
    }
  }
  return true;
}

void ChildProcess::Signal(int signal) const {
  // Without a child, or once it is reaped, the number is nobody's (or someone else's).
  if (pid_ > 0 && !status_) {
    ::kill(pid_, signal);
  }
}

std::optional<int> ChildProcess::WaitExit(std::chrono::seconds limit) {
  if (pid_ <= 0) {
    return std::nullopt;
  }
  const auto deadline = Clock::now() + limit;
  while (!status_ && Clock::now() < deadline) {
    // At the end of the stream the read returns at once: the wait is here
    // then, short, since a child that closed its trace is mostly ending.
    if (!ReadSome(20)) {
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    int status = 0;
    if (::waitpid(pid_, &status, WNOHANG) == pid_) {
      status_ = status;
    }
  }
  // The child's last output may still sit in the pipe after it is reaped; a zero timeout takes
  // what is there and stops.
  while (ReadSome(0)) {
  }
  if (!status_ || !WIFEXITED(*status_)) {
    return std::nullopt;
  }
  return WEXITSTATUS(*status_);
}

std::optional<long> ChildProcess::PeakResidentKb() const {
  std::ifstream status("/proc/" + std::to_string(pid_) + "/status");
  std::string line;
  while (std::getline(status, line)) {
    if (line.starts_with("VmHWM:")) {
      // From "VmHWM:   5120 kB" the cut leaves "   5120 kB"; stol skips the blanks and stops at
      // the unit, giving 5120.
      return std::stol(line.substr(6));
    }
  }
  return std::nullopt;
}

bool ChildProcess::ReadSome(int timeoutMs) {
  if (eof_) {
    return false;
  }
  pollfd fd{stderr_, POLLIN, 0};
  // Silence counts as true for a positive timeout, so callers try again, and as false for 0, which
  // ends the draining loop.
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

std::vector<std::pair<std::string, std::string>> HeadlessGameVariables(const fs::path& root) {
  fs::create_directories(root / "home");
  fs::create_directories(root / "run");
  // Replacing the mode leaves 0700, the access that the XDG rules ask of a runtime folder.
  fs::permissions(root / "run", fs::perms::owner_all, fs::perm_options::replace);
  return {
      {"SDL_VIDEODRIVER", "dummy"},
      {"SDL_AUDIODRIVER", "dummy"},
      {"QUILLHAVEN_LOG", "1"},
      {"HOME", (root / "home").string()},
      {"XDG_CONFIG_HOME", (root / "config").string()},
      {"XDG_DATA_HOME", (root / "share").string()},
      {"XDG_RUNTIME_DIR", (root / "run").string()},
  };
}

std::vector<std::string> HeadlessGameEnvironment(const fs::path& root) {
  const auto ours = HeadlessGameVariables(root);
  std::vector<std::string> environment;
  for (char** entry = environ; *entry != nullptr; ++entry) {
    const std::string_view text = *entry;
    bool replaced = false;
    for (const auto& [name, value] : ours) {
      // The "=" guards longer names: an inherited HOME=/a is dropped, while HOMEPAGE=b stays.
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
