/*
 * Holds a non-blocking exclusive flock on a .lock file in a private folder to tell whether another
 * holder is already running. Acquire opens and locks the file and keeps the descriptor in fd_; the
 * lock lasts until Release or the destructor closes it.
 */
#include "platform/posix/InstanceLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <string>

#include "platform/Files.h"
#include "platform/Log.h"

namespace platform::posix {
namespace {

// The title becomes a file name, so it may not reach into other folders.
bool IsPlainFileName(std::string_view name) {
  return !name.empty() && name != "." && name != ".." && name.find('/') == std::string_view::npos &&
         name.find('\0') == std::string_view::npos;
}

}  // namespace

InstanceLock::~InstanceLock() { Release(); }

InstanceLockResult InstanceLock::Acquire(const std::filesystem::path& folder, std::string_view name) {
  // An earlier lock goes first, so a failed Acquire leaves nothing held.
  Release();
  if (!IsPlainFileName(name)) {
    Log("instance lock: \"" + std::string(name) + "\" is not a file name");
    return InstanceLockResult::Unavailable;
  }
  if (!CreatePrivateDirectories(folder)) {
    Log("instance lock: no folder " + folder.string());
    return InstanceLockResult::Unavailable;
  }
  const std::filesystem::path file = folder / (std::string(name) + ".lock");
  // O_CLOEXEC matters here: a program started with exec would otherwise inherit the descriptor and
  // keep the lock alive.
  const int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
  if (fd < 0) {
    Log("instance lock: cannot open " + file.string());
    return InstanceLockResult::Unavailable;
  }
  if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    // Read errno before close, which may overwrite it.
    const bool held = errno == EWOULDBLOCK;
    ::close(fd);
    return held ? InstanceLockResult::AlreadyRunning : InstanceLockResult::Unavailable;
  }
  fd_ = fd;
  return InstanceLockResult::Acquired;
}

void InstanceLock::Release() {
  if (fd_ >= 0) {
    ::close(fd_);
    fd_ = -1;
  }
}

std::filesystem::path LockFolder() { return RuntimeDir().value_or(DataHome()); }

}  // namespace platform::posix
