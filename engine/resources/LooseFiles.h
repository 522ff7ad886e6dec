#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

// Whether a file beside the program exists and can be opened for reading. Only
// the game folder is looked at, never the archives; the path uses the game's
// backslashes and matches in any letter case.
bool LooseFileExists(std::u16string_view path);

// The whole loose file of that path, or nothing when there is none or it cannot be read.
std::optional<std::vector<std::uint8_t>> ReadLooseFile(std::u16string_view path);
