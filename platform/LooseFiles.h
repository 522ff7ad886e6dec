#pragma once

#include <filesystem>
#include <optional>
#include <string_view>

namespace platform {

// Finds a file beside the program by the game's own path spelling: "\" and "/"
// both separate, and each component matches a directory entry in any letter case.
// Absolute paths, empty components, "." and ".." are refused, so data can never
// reach outside the base folder. Returns the real path when it exists.
std::optional<std::filesystem::path> FindLooseFile(std::string_view gamePathUtf8,
                                                   const std::filesystem::path& base = ".");

}  // namespace platform
