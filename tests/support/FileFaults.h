#pragma once

#include <string_view>

#include "platform/Files.h"

// The faults a save meets on a real machine, put under the atomic write for
// as long as the object lives.
enum class FileFault {
  kNoTemporary,  // the folder takes no new file
  kFullDisk,     // the first write finds the disk full
  kShortWrite,   // a write takes half of what it was given, the next finds the disk full
  kSyncFails,    // the data cannot be flushed to the disk
  kCloseFails,   // the close reports a delayed write error
  kRenameFails,  // the new file cannot take the old one's place
};

inline constexpr FileFault kEveryFileFault[] = {FileFault::kNoTemporary, FileFault::kFullDisk,
                                                FileFault::kShortWrite,  FileFault::kSyncFails,
                                                FileFault::kCloseFails,  FileFault::kRenameFails};

std::string_view FileFaultName(FileFault fault);

class ScopedFileFault {
 public:
  explicit ScopedFileFault(FileFault fault);
  ~ScopedFileFault();
  ScopedFileFault(const ScopedFileFault&) = delete;
  ScopedFileFault& operator=(const ScopedFileFault&) = delete;

 private:
  platform::AtomicWriteCalls saved_;
};
