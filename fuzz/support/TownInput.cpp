#include "fuzz/support/TownInput.h"

#include <vector>

const TokenMap& TownVocabulary() {
  static const TokenMap vocabulary = [] {
    TokenMap built;
    BuildTokenMap(built);
    return built;
  }();
  return vocabulary;
}

ArchiveFile OpenedText(std::span<const std::uint8_t> bytes) {
  ArchiveFile file(std::vector<std::uint8_t>(bytes.begin(), bytes.end()));
  char16_t mark = 0;
  file.ReadValue(mark);
  return file;
}
