#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "tests/support/TempDir.h"
// CompileTableText and WriteTableFile: the town's tables and level files from
// readable text or rows.
#include "tools/lib/TableText.h"
// Utf16TextFile: a text as the game's UTF-16 text files hold it.
#include "tools/lib/TextFileWriter.h"

using ArchiveEntries = std::vector<std::pair<std::u16string, std::vector<std::uint8_t>>>;

// Writes <dir>/data/<name>.dat holding the entries in the given order.
void WriteArchive(const TempDir& dir, std::string_view name, const ArchiveEntries& entries);
// Writes one archive for each top-level folder of the entries' paths, as the
// game's data has them ("scenes\a.qvf" goes into scenes.dat).
void WriteArchivesByFolder(const TempDir& dir, const ArchiveEntries& entries);
