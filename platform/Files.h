#pragma once

#include <sys/types.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <vector>

namespace platform {

// $XDG_DATA_HOME, else ~/.local/share (the folder under which saves live).
std::filesystem::path DataHome();
// $XDG_CONFIG_HOME, else ~/.config (the folder under which settings live).
std::filesystem::path ConfigHome();
// $XDG_RUNTIME_DIR when it is set and absolute, else nothing.
std::optional<std::filesystem::path> RuntimeDir();

// Creates the folder and its missing parents with mode 0700. True when the
// folder exists afterwards.
bool CreatePrivateDirectories(const std::filesystem::path& folder);

// Writes the bytes to a temporary file in the target's folder, flushes it to
// disk and renames it over the target, so the target is either the old file or
// the whole new one. Every write is checked; false leaves the old file as it was.
bool WriteFileAtomically(const std::filesystem::path& target, std::span<const std::uint8_t> bytes);

// The system calls under WriteFileAtomically, in the order it makes them. A
// test puts its own in place to meet a full disk, a short write, a failing
// sync, close or rename, or to end the process between two calls; the game
// never changes them.
struct AtomicWriteCalls {
  int (*makeTemporary)(char* pattern);  // mkstemp
  ssize_t (*write)(int fd, const void* data, std::size_t size);
  int (*sync)(int fd);
  int (*close)(int fd);
  int (*rename)(const char* from, const char* to);
};
AtomicWriteCalls SystemAtomicWriteCalls();
// Puts the calls in place; returns those that were.
AtomicWriteCalls SetAtomicWriteCalls(const AtomicWriteCalls& calls);

// The whole file, or nothing when it cannot be opened or read.
std::optional<std::vector<std::uint8_t>> ReadWholeFile(const std::filesystem::path& file);

}  // namespace platform
