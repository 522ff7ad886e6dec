// Level files from data ("text\level_%d.csv"): the header (its level and its
// district, by the town's token map) as the town reads it when a level
// starts, and the file read on from where the header left it.

#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/resources/UnicodeText.h"
#include "fuzz/support/FuzzSupport.h"
#include "fuzz/support/TownInput.h"
#include "town/LevelFile.h"
#include "town/TokenVocabulary.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  TokenMap tokens = TownVocabulary();
  ArchiveFile file = OpenedText(InputOf(data, size));
  const LevelHeader header = ReadLevelHeader(file, tokens, u"text\\level_1.csv");
  FuzzCheck(!header.district || header.districtLine > 0, "a district is read from its line");
  std::u16string line;
  while (ReadLine(line, kLevelLineUnits, file)) {
  }
  DistrictScenePath(header.district.value_or(0));
  return 0;
}
