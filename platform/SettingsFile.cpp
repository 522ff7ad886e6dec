/*
 * Keeps the file as a list of raw lines and looks settings up in it by scanning, so no separate
 * table has to be kept in step. Load fills the list, SetInt changes it in memory only, and Save
 * must follow for a change to reach the disk.
 */
#include "platform/SettingsFile.h"

#include <charconv>
#include <cstdint>

#include "platform/Ascii.h"
#include "platform/Files.h"

namespace platform {
namespace {

// The name of a "Name=value" line and where its value starts.
std::optional<std::pair<std::string_view, std::string_view>> SplitLine(std::string_view line) {
  // The first equals sign splits, so "A=B=1" has the name "A" and the value "B=1".
  const std::size_t equals = line.find('=');
  if (equals == std::string_view::npos || equals == 0) {
    return std::nullopt;
  }
  return std::pair{line.substr(0, equals), line.substr(equals + 1)};
}

std::optional<std::int32_t> ParseInt(std::string_view text) {
  // A file with CRLF line ends leaves the carriage return on each line, since Load cuts at the
  // line feed alone.
  if (!text.empty() && text.back() == '\r') {
    text.remove_suffix(1);
  }
  std::int32_t value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // Digits followed by anything else, as in "7x", give nothing rather than 7.
  if (error != std::errc() || end != text.data() + text.size()) {
    return std::nullopt;
  }
  return value;
}

}  // namespace

SettingsFile::SettingsFile(std::filesystem::path file) : file_(std::move(file)) {}

bool SettingsFile::Load() {
  lines_.clear();
  const auto bytes = ReadWholeFile(file_);
  if (!bytes) {
    return false;
  }
  std::string current;
  for (const std::uint8_t byte : *bytes) {
    if (byte == '\n') {
      lines_.push_back(std::move(current));
      current.clear();
    } else {
      current.push_back(static_cast<char>(byte));
    }
  }
  // Keeps a last line that has no line feed; Save will then add one.
  if (!current.empty()) {
    lines_.push_back(std::move(current));
  }
  return true;
}

bool SettingsFile::Save() const {
  std::string text;
  for (const std::string& line : lines_) {
    text += line;
    text += '\n';
  }
  if (file_.has_parent_path() && !CreatePrivateDirectories(file_.parent_path())) {
    return false;
  }
  return WriteFileAtomically(
      file_, std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
}

std::optional<std::int32_t> SettingsFile::GetInt(std::string_view name) const {
  for (const std::string& line : lines_) {
    const auto parts = SplitLine(line);
    if (parts && EqualsIgnoringAsciiCase(parts->first, name)) {
      return ParseInt(parts->second);
    }
  }
  return std::nullopt;
}

void SettingsFile::SetInt(std::string_view name, std::int32_t value) {
  std::string line = std::string(name) + "=" + std::to_string(value);
  for (std::string& existing : lines_) {
    const auto parts = SplitLine(existing);
    // The first match is replaced, the same one GetInt reads; later duplicates stay untouched.
    if (parts && EqualsIgnoringAsciiCase(parts->first, name)) {
      existing = std::move(line);
      return;
    }
  }
  lines_.push_back(std::move(line));
}

}  // namespace platform
