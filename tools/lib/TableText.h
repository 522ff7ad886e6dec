#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "tools/lib/SourceText.h"

// The table writer: the town's data tables and level files, which the game
// reads as lines of tab-separated fields in its UTF-16 text form, written from
// readable text or from rows in memory. tools/table/README.md describes the text.

// A mistake in the text, with its line; for rows in memory, the row's number from 1.
using TableTextError = SourceTextError;

// The game's longest line in most tables and in the level files: 511 units.
inline constexpr size_t kDefaultLineLimit = 512;

// One line of a table or level file: its fields in order. No field may hold a
// tab or a line break, and none may be empty before a filled one: the game's
// readers drop empty fields, so the later ones would move up. Empty fields at
// the end are left off; a row of none is an empty line.
using TableRow = std::vector<std::u16string>;

// The file of those lines as the game reads it: UTF-16 little-endian behind a
// byte-order mark, fields joined by tabs, every line ended by LF. A line
// longer than lineLimit - 1 units, which the game would cut, is refused.
// Throws TableTextError.
std::vector<std::uint8_t> WriteTableFile(const std::vector<TableRow>& rows, size_t lineLimit = kDefaultLineLimit);

// The rows that the UTF-8 text describes, its line limit, and the line of the
// text on which each row stands (a block's first line).
struct TableSource {
  std::vector<TableRow> rows;
  size_t lineLimit = kDefaultLineLimit;
  std::vector<size_t> lines;
};
// Throws TableTextError naming the first line it cannot take.
TableSource ParseTableText(std::string_view text);

// The file that the UTF-8 text describes: ParseTableText, then WriteTableFile.
// A row that would be refused names its line of the text.
std::vector<std::uint8_t> CompileTableText(std::string_view text);
