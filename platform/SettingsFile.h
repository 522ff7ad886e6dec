#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// The settings as a text file of "Name=value" lines (e.g. "Music=7"). Lines it
// does not understand are kept as they are and written back, so a later
// version's settings survive an older program.
class SettingsFile {
 public:
  explicit SettingsFile(std::filesystem::path file);

  // Reads the file; a missing or unreadable file leaves no values. False when
  // there was no file to read.
  bool Load();
  // Writes every line through a temporary file and a rename, creating the
  // folder (mode 0700) when needed. False leaves the old file as it was.
  bool Save() const;

  // The value of a name (compared ignoring A-Z case); nothing when the name is
  // missing or its value is not a whole number that fits 32 bits.
  std::optional<std::int32_t> GetInt(std::string_view name) const;
  void SetInt(std::string_view name, std::int32_t value);

  const std::filesystem::path& Path() const { return file_; }

 private:
  std::filesystem::path file_;
  std::vector<std::string> lines_;
};

}  // namespace platform
