#pragma once

#include <filesystem>
#include <string_view>

#include "platform/System.h"

namespace platform::posix {

// An exclusive flock on a file; the kernel drops it when the process ends,
// so a crashed game never blocks the next start.
class InstanceLock {
 public:
  InstanceLock() = default;
  ~InstanceLock();
  InstanceLock(const InstanceLock&) = delete;
  InstanceLock& operator=(const InstanceLock&) = delete;

  InstanceLockResult Acquire(const std::filesystem::path& folder, std::string_view name);
  void Release();

 private:
  int fd_ = -1;
};

// The folder for the lock: $XDG_RUNTIME_DIR, else the data folder.
std::filesystem::path LockFolder();

}  // namespace platform::posix
