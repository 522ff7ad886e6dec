#include "platform/Files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstdlib>
#include <string>
#include <utility>

namespace platform {
namespace {

// An XDG variable counts only when it holds an absolute path.
std::optional<std::filesystem::path> AbsoluteFromEnv(const char* name) {
  const char* value = std::getenv(name);
  if (value == nullptr || value[0] != '/') {
    return std::nullopt;
  }
  return std::filesystem::path(value);
}

std::filesystem::path HomeFolder() {
  const char* home = std::getenv("HOME");
  return (home != nullptr && home[0] == '/') ? std::filesystem::path(home) : std::filesystem::path(".");
}

AtomicWriteCalls& CurrentCalls() {
  static AtomicWriteCalls calls = SystemAtomicWriteCalls();
  return calls;
}

bool WriteAll(int fd, std::span<const std::uint8_t> bytes) {
  size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t written = CurrentCalls().write(fd, bytes.data() + done, bytes.size() - done);
    if (written < 0) {
      if (errno == EINTR) {
        continue;
      }
      return false;
    }
    done += static_cast<size_t>(written);
  }
  return true;
}

// Everything up to the end of the file; nothing when a read fails.
std::optional<std::vector<std::uint8_t>> ReadAll(int fd) {
  std::vector<std::uint8_t> bytes;
  std::array<std::uint8_t, 64 * 1024> chunk{};
  while (true) {
    const ssize_t got = ::read(fd, chunk.data(), chunk.size());
    if (got < 0) {
      if (errno == EINTR) {
        continue;
      }
      return std::nullopt;
    }
    if (got == 0) {
      return bytes;
    }
    bytes.insert(bytes.end(), chunk.begin(), chunk.begin() + got);
  }
}

}  // namespace

std::filesystem::path DataHome() {
  return AbsoluteFromEnv("XDG_DATA_HOME").value_or(HomeFolder() / ".local" / "share");
}

std::filesystem::path ConfigHome() {
  return AbsoluteFromEnv("XDG_CONFIG_HOME").value_or(HomeFolder() / ".config");
}

std::optional<std::filesystem::path> RuntimeDir() { return AbsoluteFromEnv("XDG_RUNTIME_DIR"); }

bool CreatePrivateDirectories(const std::filesystem::path& folder) {
  std::error_code ec;
  if (std::filesystem::is_directory(folder, ec)) {
    return true;
  }
  if (folder.has_parent_path() && folder.parent_path() != folder && !CreatePrivateDirectories(folder.parent_path())) {
    return false;
  }
  if (::mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST) {
    return false;
  }
  return std::filesystem::is_directory(folder, ec);
}

AtomicWriteCalls SystemAtomicWriteCalls() { return {::mkstemp, ::write, ::fsync, ::close, ::rename}; }

AtomicWriteCalls SetAtomicWriteCalls(const AtomicWriteCalls& calls) { return std::exchange(CurrentCalls(), calls); }

bool WriteFileAtomically(const std::filesystem::path& target, std::span<const std::uint8_t> bytes) {
  const AtomicWriteCalls& calls = CurrentCalls();
  std::string temp = (target.parent_path() / ("." + target.filename().string() + ".XXXXXX")).string();
  const int fd = calls.makeTemporary(temp.data());
  if (fd < 0) {
    return false;
  }
  bool ok = WriteAll(fd, bytes) && calls.sync(fd) == 0;
  ok = (calls.close(fd) == 0) && ok;
  // mkstemp makes the file 0600, which suits saves and settings alike.
  if (ok && calls.rename(temp.c_str(), target.c_str()) == 0) {
    return true;
  }
  ::unlink(temp.c_str());
  return false;
}

std::optional<std::vector<std::uint8_t>> ReadWholeFile(const std::filesystem::path& file) {
  // Without O_NONBLOCK, opening a pipe would wait for a writer; a plain file reads as ever.
  const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) {
    return std::nullopt;
  }
  // Only a plain file: a folder in a file's place (a slot, the settings) is
  // no file, and neither is a pipe.
  struct stat info {};
  std::optional<std::vector<std::uint8_t>> bytes;
  if (::fstat(fd, &info) == 0 && S_ISREG(info.st_mode)) {
    bytes = ReadAll(fd);
  }
  ::close(fd);
  return bytes;
}

}  // namespace platform
