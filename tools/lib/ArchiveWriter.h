#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

// Writes a data archive: the entry count, the reserved bytes, the directory of
// fixed-size entries and then each entry's bytes, in the order they were added.
class ArchiveWriter {
 public:
  void Add(std::u16string path, std::vector<std::uint8_t> bytes);
  std::vector<std::uint8_t> Build() const;
  bool WriteTo(const std::filesystem::path& file) const;

 private:
  struct Item {
    std::u16string path;
    std::vector<std::uint8_t> bytes;
  };
  std::vector<Item> items_;
};
