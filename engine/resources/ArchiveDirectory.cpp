#include "engine/resources/ArchiveDirectory.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>

#include "engine/resources/WideText.h"

namespace {

static_assert(std::endian::native == std::endian::little, "directory fields are read as they lie in the file");

// Room for paths of this many units on average before the block must grow.
constexpr std::size_t kTypicalPathUnits = 48;

std::uint32_t ReadUInt32(const std::uint8_t* at) {
  std::uint32_t value = 0;
  std::memcpy(&value, at, sizeof value);
  return value;
}

// Paths are hashed a 64-bit word of four units at a time, so a path of 40
// units takes ten steps.
constexpr std::uint64_t kLanes = 0x0001000100010001ull;
constexpr std::uint64_t kHighBits = 0x8000 * kLanes;
constexpr std::size_t kWordUnits = sizeof(std::uint64_t) / sizeof(char16_t);
// Each unit with its case bit set, so that 'A' and 'a' hash alike. A few other
// units do too ('@' and '`'), which costs only a comparison more when two
// such paths meet: the paths themselves decide.
constexpr std::uint64_t kCaseBits = 0x0020 * kLanes;

// The high bit of the first unit of the word that is 0 (later units may be
// marked wrongly); no bit when none is.
std::uint64_t ZeroUnits(std::uint64_t word) { return (word - kLanes) & ~word & kHighBits; }

class PathHash {
 public:
  // Four units; a path's last word is filled up with zero units, which stay
  // apart from real units since the length is mixed in at the end. One
  // multiplication a step keeps the chain short; it carries each bit only
  // upwards, which the end's mixing makes up for.
  void Add(std::uint64_t word) { hash_ = (hash_ ^ (word | kCaseBits)) * 0xFF51AFD7ED558CCDull; }
  // Mixed so that the low bits, which pick a slot, depend on every unit.
  std::uint32_t Finish(std::size_t length) {
    std::uint64_t hash = hash_ ^ length;
    hash ^= hash >> 33;
    hash *= 0xC4CEB9FE1A85EC53ull;
    hash ^= hash >> 33;
    return static_cast<std::uint32_t>(hash);
  }

 private:
  std::uint64_t hash_ = 0x9E3779B97F4A7C15ull;
};

std::uint32_t HashOf(std::u16string_view path) {
  PathHash hash;
  std::size_t at = 0;
  for (; at + kWordUnits <= path.size(); at += kWordUnits) {
    std::uint64_t word = 0;
    std::memcpy(&word, path.data() + at, sizeof word);
    hash.Add(word);
  }
  if (at < path.size()) {
    std::uint64_t word = 0;
    std::memcpy(&word, path.data() + at, (path.size() - at) * sizeof(char16_t));
    hash.Add(word);
  }
  return hash.Finish(path.size());
}

struct StoredPath {
  std::u16string_view path;
  std::uint32_t hash = 0;
};

// A record's path and its hash, in one pass over its words: all 256 units of
// the field can be read, and the last one ends the path at the latest.
StoredPath ReadStoredPath(const char16_t* field) {
  PathHash hash;
  for (std::size_t at = 0;; at += kWordUnits) {
    std::uint64_t word = 0;
    std::memcpy(&word, field + at, sizeof word);
    std::uint64_t zeros = ZeroUnits(word);
    if (at + kWordUnits == kArchivePathUnits) {
      zeros |= std::uint64_t{0x8000} << 48;
    }
    if (zeros != 0) {
      const auto lane = static_cast<std::size_t>(std::countr_zero(zeros)) / 16;
      if (lane != 0) {
        hash.Add(word & ((std::uint64_t{1} << (16 * lane)) - 1));
      }
      const std::size_t length = at + lane;
      return {{field, length}, hash.Finish(length)};
    }
    hash.Add(word);
  }
}

}  // namespace

ArchiveDirectory::ArchiveDirectory(std::size_t count, std::uint64_t fileSize) : fileSize_(fileSize) {
  entries_.reserve(count);
  pathUnits_.reserve(count * kTypicalPathUnits);
  // At most half full, so that probes stay short.
  slots_.resize(std::bit_ceil(std::max<std::size_t>(2 * count, 2)));
}

void ArchiveDirectory::Add(std::span<const char16_t> records) {
  // A group's paths are read and hashed first and indexed after, so that the
  // index's scattered slots are fetched while the next paths are hashed.
  constexpr std::size_t kGroup = 32;
  std::array<std::uint32_t, kGroup> hashes{};
  const std::size_t count = records.size() / kRecordUnits;
  for (std::size_t group = 0; group < count; group += kGroup) {
    const std::size_t first = entries_.size();
    const std::size_t size = std::min(kGroup, count - group);
    for (std::size_t k = 0; k < size; ++k) {
      const char16_t* record = records.data() + (group + k) * kRecordUnits;
      const auto* fields = reinterpret_cast<const std::uint8_t*>(record + kArchivePathUnits);
      const auto [path, hash] = ReadStoredPath(record);
      ArchiveEntry entry;
      entry.offset = ReadUInt32(fields);
      entry.size = ReadUInt32(fields + sizeof(std::uint32_t));
      entry.pathStart = static_cast<std::uint32_t>(pathUnits_.size());
      entry.pathLength = static_cast<std::uint16_t>(path.size());
      entry.intact = std::uint64_t{entry.offset} + entry.size <= fileSize_;
      pathUnits_.insert(pathUnits_.end(), path.begin(), path.end());
      entries_.push_back(entry);
      hashes[k] = hash;
      // Asked for now, so that the slot is there by the time it is filled.
      __builtin_prefetch(&slots_[hash & (slots_.size() - 1)], 1);
    }
    for (std::size_t k = 0; k < size; ++k) {
      Index(static_cast<std::uint32_t>(first + k), hashes[k], PathOf(entries_[first + k]));
    }
  }
}

void ArchiveDirectory::Index(std::uint32_t entry, std::uint32_t hash, std::u16string_view path) {
  const std::size_t mask = slots_.size() - 1;
  for (std::size_t at = hash & mask;; at = (at + 1) & mask) {
    Slot& slot = slots_[at];
    if (slot.entryPlusOne == 0) {
      slot = {hash, entry + 1};
      return;
    }
    // The first entry of a path is the one served; later ones stay listed only.
    if (slot.hash == hash && EqualsNoCase(PathOf(entries_[slot.entryPlusOne - 1]), path)) {
      return;
    }
  }
}

const ArchiveEntry* ArchiveDirectory::Find(std::u16string_view path) const {
  if (slots_.empty()) {
    return nullptr;
  }
  const std::uint32_t hash = HashOf(path);
  const std::size_t mask = slots_.size() - 1;
  for (std::size_t at = hash & mask;; at = (at + 1) & mask) {
    const Slot& slot = slots_[at];
    if (slot.entryPlusOne == 0) {
      return nullptr;
    }
    const ArchiveEntry& entry = entries_[slot.entryPlusOne - 1];
    if (slot.hash == hash && EqualsNoCase(PathOf(entry), path)) {
      return &entry;
    }
  }
}
