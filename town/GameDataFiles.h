#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string_view>

#include "engine/resources/ArchiveFile.h"
#include "engine/resources/AssetProblems.h"
#include "town/GameData.h"

// The ten data tables of the text archive: UTF-16, one row a line, fields
// separated by tabs (empty fields collapse).

// Where a row comes from, for the trace and the report of a row that cannot be taken.
struct TableLine {
  std::u16string_view file;
  size_t number = 0;  // from 1
  // The line as the asset problems name it; none for a file not of the archives.
  std::optional<AssetPlace> place;
};

struct GameDataTable {
  std::u16string_view path;
  // A longer line is cut to this many units less one.
  size_t lineUnits = 512;
  void (*readLine)(std::u16string_view line, const TableLine& where, GameData& data);
};

// In the order in which they are read.
extern const std::array<GameDataTable, 10> kGameDataTables;

// Reads one table's lines from the open text (its byte-order mark consumed) into the data.
void ReadGameDataTable(ArchiveFile& file, const GameDataTable& table, GameData& data);
// Reads the ten tables from the archives in their order; a table that cannot
// be opened yields no rows.
void LoadGameDataFiles(GameData& data);
