// The town's ten data tables from data (parameters, district maxima,
// materials, structures, green technologies, district and structure
// upgrades, lot descriptions, desk texts and goal texts): the input is read
// as every one of them, each as the town reads it when it is built, into one
// set of records with the town's token map.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/resources/ArchiveFile.h"
#include "fuzz/support/FuzzSupport.h"
#include "town/GameData.h"
#include "town/GameDataFiles.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // A copy of the vocabulary each time: a name the tables read is added to it.
  static const TokenMap kVocabulary = [] {
    TokenMap built;
    BuildTokenMap(built);
    return built;
  }();
  GameData tables;
  tables.tokens = kVocabulary;
  for (const GameDataTable& table : kGameDataTables) {
    ArchiveFile file(std::vector<std::uint8_t>(data, data + size));
    // The byte-order mark, as the text's opening takes it.
    char16_t mark = 0;
    file.ReadValue(mark);
    ReadGameDataTable(file, table, tables);
  }
  return 0;
}
