#pragma once

#include <sys/types.h>

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// A program started in its own folder with the given environment, its stderr
// read back. A child still running at the end is killed. Every wait has its
// limit, so a child that hangs fails its caller instead of holding it.
class ChildProcess {
 public:
  // Generous: the sanitizer build starts slowly.
  static constexpr std::chrono::seconds kLimit{60};

  ChildProcess(const std::filesystem::path& program, const std::vector<std::string>& arguments,
               const std::filesystem::path& folder, const std::vector<std::string>& environment);
  ~ChildProcess();
  ChildProcess(const ChildProcess&) = delete;
  ChildProcess& operator=(const ChildProcess&) = delete;

  bool Started() const { return pid_ > 0 && stderr_ >= 0; }

  // Reads the trace until the text shows up; false when it did not in time.
  bool WaitFor(std::string_view text);
  // Only while the child runs.
  void Signal(int signal) const;
  // The exit code once the program ended by itself, else nothing (in time,
  // by a signal, or never started). A child with much to do gets a longer limit.
  std::optional<int> WaitExit(std::chrono::seconds limit = kLimit);
  // The child's largest resident size so far in kilobytes, while it runs
  // (what the kernel counts for its program, not for the fork it came from).
  std::optional<long> PeakResidentKb() const;

  const std::string& Output() const { return output_; }

 private:
  // False at the end of the stream.
  bool ReadSome(int timeoutMs);

  pid_t pid_ = -1;
  int stderr_ = -1;
  bool eof_ = false;
  std::optional<int> status_;
  std::string output_;
};

// The built game's run as the tests and benchmarks make it: headless, its
// trace on, with a home, settings, saves and lock folder of its own under root
// (made here). The variables by name and value.
std::vector<std::pair<std::string, std::string>> HeadlessGameVariables(const std::filesystem::path& root);
// The same as a child's environment: the caller's other variables are kept.
std::vector<std::string> HeadlessGameEnvironment(const std::filesystem::path& root);
