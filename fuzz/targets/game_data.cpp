// The town's ten data tables from data (parameters, district maxima,
// materials, structures, green technologies, district and structure
// upgrades, lot descriptions, desk texts and goal texts): the input is read
// as every one of them, each as the town reads it when it is built, into one
// set of records with the town's token map.

#include <cstddef>
#include <cstdint>

#include "fuzz/support/FuzzSupport.h"
#include "fuzz/support/TownInput.h"
#include "town/GameData.h"
#include "town/GameDataFiles.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  GameData tables;
  tables.tokens = TownVocabulary();
  for (const GameDataTable& table : kGameDataTables) {
    ArchiveFile file = OpenedText(InputOf(data, size));
    ReadGameDataTable(file, table, tables);
  }
  return 0;
}
