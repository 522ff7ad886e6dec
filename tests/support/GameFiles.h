#pragma once

#include <filesystem>
#include <string>
#include <string_view>

// Where the game keeps its files below a root whose "share" and "config"
// folders are XDG_DATA_HOME and XDG_CONFIG_HOME, as the stages and the
// headless runs set them.

// A profile slot's file name.
inline std::string SlotFileName(int slot) { return "slot" + std::to_string(slot) + ".qvf"; }

inline std::filesystem::path SlotFileUnder(const std::filesystem::path& root, int slot) {
  return root / "share" / "Quorvale Files" / SlotFileName(slot);
}

// The settings of the game of that window title, as the game cleans it (none
// when empty).
inline std::filesystem::path SettingsFileUnder(const std::filesystem::path& root, std::string_view title) {
  return root / "config" / "varnock" / title / "settings.ini";
}
