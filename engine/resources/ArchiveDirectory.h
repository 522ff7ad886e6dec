#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

// Sizes of the archive format.
inline constexpr std::uint64_t kArchiveDirectoryOffset = 32;
inline constexpr std::uint64_t kArchiveEntrySize = 520;
inline constexpr std::size_t kArchivePathUnits = 256;
inline constexpr std::uint32_t kArchiveMaxEntries = 32768;
// A directory record in UTF-16 units: the path's 256, then offset and size.
inline constexpr std::size_t kRecordUnits = kArchiveEntrySize / sizeof(char16_t);

// One file of an archive's directory. Its path lies in the directory's block
// of path units.
struct ArchiveEntry {
  std::uint32_t offset = 0;
  std::uint32_t size = 0;
  std::uint32_t pathStart = 0;
  std::uint16_t pathLength = 0;
  bool intact = true;  // false when the bytes it names lie beyond the archive file
};

// An archive's directory as read at opening: every entry in file order, all
// their paths in one block, and an index of the first entry of each path (A to
// Z folded). Nothing is allocated per entry, so opening stays linear in the
// entry count however large the archive is.
class ArchiveDirectory {
 public:
  ArchiveDirectory() = default;
  // Room for the entries of an archive file of fileSize bytes.
  ArchiveDirectory(std::size_t count, std::uint64_t fileSize);

  // Appends the entries of directory records as they lie in the file (260
  // units each, the path's 256 first); an entry whose bytes would end past the
  // file is kept but not intact.
  void Add(std::span<const char16_t> records);

  std::size_t Count() const { return entries_.size(); }
  const ArchiveEntry& Entry(std::size_t index) const { return entries_[index]; }
  std::u16string_view PathOf(const ArchiveEntry& entry) const {
    return {pathUnits_.data() + entry.pathStart, entry.pathLength};
  }
  // The first entry of that path in any letter case; null when there is none.
  const ArchiveEntry* Find(std::u16string_view path) const;

 private:
  // Entry numbers by the hash of their folded path, probed in line. The hash
  // sits beside the number so that a probe compares paths only when it matches.
  struct Slot {
    std::uint32_t hash = 0;
    std::uint32_t entryPlusOne = 0;  // 0: free
  };

  void Index(std::uint32_t entry, std::uint32_t hash, std::u16string_view path);

  std::uint64_t fileSize_ = 0;
  std::vector<ArchiveEntry> entries_;
  std::vector<char16_t> pathUnits_;
  std::vector<Slot> slots_;
};
