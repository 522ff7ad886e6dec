/*
 * Looks up a game path, written with either slash and in any ASCII case, under a base folder on a
 * disk that may tell case apart. The path is split and checked as a whole before the disk is
 * touched, then walked one component at a time from base.
 */
#include "platform/LooseFiles.h"

#include <string>
#include <system_error>
#include <vector>

#include "platform/Ascii.h"

namespace platform {
namespace {

std::optional<std::vector<std::string>> SplitComponents(std::string_view path) {
  if (path.empty() || path.front() == '/' || path.front() == '\\') {
    return std::nullopt;
  }
  std::vector<std::string> parts;
  std::string current;
  // Runs at each separator and once after the loop, so "a//b" and "a/" both fail on an empty
  // component, and ".." never reaches the walk.
  auto finish = [&]() -> bool {
    if (current.empty() || current == "." || current == "..") {
      return false;
    }
    parts.push_back(current);
    current.clear();
    return true;
  };
  for (char c : path) {
    if (c == '\\' || c == '/') {
      if (!finish()) {
        return std::nullopt;
      }
    } else if (c == '\0') {
      return std::nullopt;
    } else {
      current.push_back(c);
    }
  }
  if (!finish()) {
    return std::nullopt;
  }
  return parts;
}

}  // namespace

std::optional<std::filesystem::path> FindLooseFile(std::string_view gamePathUtf8,
                                                   const std::filesystem::path& base) {
  const auto parts = SplitComponents(gamePathUtf8);
  if (!parts) {
    return std::nullopt;
  }
  std::filesystem::path current = base;
  std::error_code ec;
  for (const std::string& part : *parts) {
    std::filesystem::path exact = current / part;
    // The exact spelling wins. For "Data\Map.txt" with only "data" on disk, the first step scans
    // base, takes "data" and looks for "Map.txt" inside it.
    if (std::filesystem::exists(exact, ec)) {
      current = std::move(exact);
      continue;
    }
    // Not spelled the same on disk: take the entry that differs only in case (the
    // smallest name when several do, so the choice never depends on directory order).
    std::optional<std::filesystem::path> found;
    std::filesystem::directory_iterator it(current, ec);
    // Also the way out when current is a plain file, not a folder.
    if (ec) {
      return std::nullopt;
    }
    for (const auto& entry : it) {
      if (EqualsIgnoringAsciiCase(entry.path().filename().string(), part) && (!found || entry.path() < *found)) {
        found = entry.path();
      }
    }
    if (!found) {
      return std::nullopt;
    }
    current = std::move(*found);
  }
  return current;
}

}  // namespace platform
