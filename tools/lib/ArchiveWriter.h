#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

// Writes a data archive: the entry count, the reserved bytes, the directory of
// fixed-size entries and then each entry's bytes, in the order they were added.
class ArchiveWriter {
 public:
  void Add(std::u16string path, std::vector<std::uint8_t> bytes);
  // The archive, or nothing when the game would not read the entries back as
  // they were added: a path of kArchivePathUnits units or more (it would be
  // cut), more than kArchiveMaxEntries entries (the rest would be ignored), or
  // an entry that starts past 4 GiB or is 4 GiB long (offsets and sizes are 32
  // bits). problem then says which.
  std::optional<std::vector<std::uint8_t>> Build(std::string& problem) const;
  // Build, written to the file; false with the reason in problem.
  bool WriteTo(const std::filesystem::path& file, std::string& problem) const;

 private:
  struct Item {
    std::u16string path;
    std::vector<std::uint8_t> bytes;
  };
  std::vector<Item> items_;
};
