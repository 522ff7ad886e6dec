/*
 * Collects entries in memory and lays them out as one archive. Build goes over the list twice,
 * first for directory entries whose offsets are worked out ahead, then for the bytes themselves,
 * so both passes must keep the same order. WriteTo touches the disk only once Build has succeeded.
 */
#include "tools/lib/ArchiveWriter.h"

#include <limits>

#include "engine/resources/ArchiveManager.h"
#include "engine/resources/RecordIo.h"
#include "engine/resources/WideText.h"
#include "tools/lib/FileBytes.h"

void ArchiveWriter::Add(std::u16string path, std::vector<std::uint8_t> bytes) {
  items_.push_back({std::move(path), std::move(bytes)});
}

std::optional<std::vector<std::uint8_t>> ArchiveWriter::Build(std::string& problem) const {
  if (items_.size() > kArchiveMaxEntries) {
    problem = std::to_string(items_.size()) + " entries, more than the " + std::to_string(kArchiveMaxEntries) +
              " an archive may hold";
    return std::nullopt;
  }
  constexpr std::uint64_t kMax32 = std::numeric_limits<std::uint32_t>::max();
  RecordWriter out;
  out.WriteUInt32(static_cast<std::uint32_t>(items_.size()));
  // The count takes the first four bytes, so the padding only fills what is left before the
  // directory.
  const std::vector<std::uint8_t> reserved(kArchiveDirectoryOffset - sizeof(std::uint32_t), 0);
  out.WriteBytes(reserved.data(), reserved.size());
  // With entries of 10 and 5 bytes, the first starts here, right behind the directory, and the
  // second 10 bytes later.
  std::uint64_t offset = kArchiveDirectoryOffset + items_.size() * kArchiveEntrySize;
  for (const Item& item : items_) {
    if (item.path.size() >= kArchivePathUnits) {
      problem = ToUtf8(item.path) + ": the path is " + std::to_string(item.path.size()) + " units long, " +
                std::to_string(kArchivePathUnits - 1) + " at most";
      return std::nullopt;
    }
    // Compared in 64 bits before the casts below, which would otherwise cut a large value
    // silently.
    if (offset > kMax32 || item.bytes.size() > kMax32) {
      problem = ToUtf8(item.path) + ": the entry lies past the 4 GiB an archive can reach";
      return std::nullopt;
    }
    out.WriteWChars(item.path, kArchivePathUnits);
    out.WriteUInt32(static_cast<std::uint32_t>(offset));
    out.WriteUInt32(static_cast<std::uint32_t>(item.bytes.size()));
    offset += item.bytes.size();
  }
  for (const Item& item : items_) {
    out.WriteBytes(item.bytes.data(), item.bytes.size());
  }
  return out.TakeBytes();
}

bool ArchiveWriter::WriteTo(const std::filesystem::path& file, std::string& problem) const {
  const auto bytes = Build(problem);
  if (!bytes) {
    return false;
  }
  if (!WriteFileBytes(file, *bytes)) {
    problem = "cannot write the file";
    return false;
  }
  return true;
}
