#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "tests/support/TempDir.h"

using ArchiveEntries = std::vector<std::pair<std::u16string, std::vector<std::uint8_t>>>;

// Writes <dir>/data/<name>.dat holding the entries in the given order.
void WriteArchive(const TempDir& dir, std::string_view name, const ArchiveEntries& entries);

// The bytes of a text as the game's UTF-16 text files hold it.
std::vector<std::uint8_t> TextBytes(std::u16string_view text);
// Plain bytes of a narrow text, for entries whose content does not matter.
std::vector<std::uint8_t> Bytes(std::string_view text);
