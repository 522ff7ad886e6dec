#pragma once

// Where a seed rule puts a target's seeds, dictionary and options:
// seeds/TARGET/NAME, dicts/TARGET.dict and options/TARGET (libFuzzer flags,
// one a line) below the output folder. The demo data comes from
// the packed archives of a build's game folder.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "engine/resources/ArchiveManager.h"

class SeedSink {
 public:
  SeedSink(const std::filesystem::path& out, std::string_view target, const std::filesystem::path& demoData);
  ~SeedSink();
  SeedSink(const SeedSink&) = delete;
  SeedSink& operator=(const SeedSink&) = delete;

  // A seed made by a builder; the name says what it holds.
  void Add(std::string_view name, const std::vector<std::uint8_t>& bytes);
  // Every demo file below the folder whose path contains the text, each at
  // most maxBytes long, as it is packed.
  void AddDemoFiles(std::u16string_view folder, std::u16string_view contains, std::size_t maxBytes);
  // The bytes of one demo file; empty when the data lacks it.
  std::vector<std::uint8_t> DemoFile(std::u16string_view path);
  // The paths of the demo files below the folder whose path contains the text.
  std::vector<std::u16string> DemoPaths(std::u16string_view folder, std::u16string_view contains);

  // Dictionary entries: bytes as they stand; a tag as a file stores it (its
  // bytes reversed); a word as the UTF-16 units of a text file.
  void Token(std::string_view bytes);
  void Tag(std::string_view tag);
  void Word(std::u16string_view word);

  // The longest input the target is given (libFuzzer's -max_len), for
  // targets whose cost grows with the input's size.
  void MaxLength(std::size_t bytes) { maxLength_ = bytes; }
  // A longer limit than the run's second an input (libFuzzer's -timeout),
  // for targets whose bounded work takes about that long under the sanitizers.
  void Timeout(int seconds) { timeout_ = seconds; }

  std::size_t SeedCount() const { return seeds_; }

 private:
  std::filesystem::path seedFolder_;
  std::string dictionary_;
  std::filesystem::path dictionaryFile_;
  std::filesystem::path optionsFile_;
  std::size_t maxLength_ = 0;
  int timeout_ = 0;
  CArchiveManager demo_;
  std::size_t seeds_ = 0;
};

// The seeds and dictionary of one target.
using SeedRule = void (*)(SeedSink& sink);
// The rule of a target; null when it has none.
SeedRule FindSeedRule(std::string_view target);
