#pragma once

#include <string_view>

// Whether a file beside the program exists and can be opened for reading. Only
// the game folder is looked at, never the archives; the path uses the game's
// backslashes and matches in any letter case.
bool LooseFileExists(std::u16string_view path);
