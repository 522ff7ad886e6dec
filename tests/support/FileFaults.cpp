/*
 * Makes a chosen step of an atomic write fail while a ScopedFileFault lives. The constructor swaps
 * in the five functions here and keeps the calls they replace; the destructor puts those back.
 * Each function fails with a fitting errno when its fault is in place, and otherwise goes on to
 * the system call. They share the fault and the first-write flag as globals, so one fault is in
 * place at a time.
 */
#include "tests/support/FileFaults.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>

namespace {

// The calls are plain functions: the fault in place is kept here.
FileFault gFault = FileFault::kFullDisk;
// Cleared by each new ScopedFileFault, so that kShortWrite lets one write through and fails the
// next.
bool gWroteOnce = false;

int MakeTemporary(char* pattern) {
  if (gFault == FileFault::kNoTemporary) {
    errno = EACCES;
    return -1;
  }
  return ::mkstemp(pattern);
}

ssize_t Write(int fd, const void* data, std::size_t size) {
  const bool first = !gWroteOnce;
  gWroteOnce = true;
  if (gFault == FileFault::kFullDisk || (gFault == FileFault::kShortWrite && !first)) {
    errno = ENOSPC;
    return -1;
  }
  // Only the first write gets here: 10 bytes become 5, and a single byte stays 1 instead of 0.
  if (gFault == FileFault::kShortWrite) {
    return ::write(fd, data, std::max<std::size_t>(size / 2, 1));
  }
  return ::write(fd, data, size);
}

int Sync(int fd) {
  if (gFault == FileFault::kSyncFails) {
    errno = EIO;
    return -1;
  }
  return ::fsync(fd);
}

int Close(int fd) {
  // The descriptor is closed before the fault is reported, so the failure leaves no descriptor
  // open.
  const int result = ::close(fd);
  if (gFault == FileFault::kCloseFails) {
    errno = EIO;
    return -1;
  }
  return result;
}

int Rename(const char* from, const char* to) {
  if (gFault == FileFault::kRenameFails) {
    errno = EXDEV;
    return -1;
  }
  return ::rename(from, to);
}

}  // namespace

std::string_view FileFaultName(FileFault fault) {
  switch (fault) {
    case FileFault::kNoTemporary:
      return "no temporary file";
    case FileFault::kFullDisk:
      return "full disk";
    case FileFault::kShortWrite:
      return "short write";
    case FileFault::kSyncFails:
      return "failing sync";
    case FileFault::kCloseFails:
      return "failing close";
    case FileFault::kRenameFails:
      return "failing rename";
  }
  return "";
}

ScopedFileFault::ScopedFileFault(FileFault fault)
    : saved_(platform::SetAtomicWriteCalls({MakeTemporary, Write, Sync, Close, Rename})) {
  gFault = fault;
  gWroteOnce = false;
}

ScopedFileFault::~ScopedFileFault() { platform::SetAtomicWriteCalls(saved_); }
