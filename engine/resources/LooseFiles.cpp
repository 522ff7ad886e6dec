/*
 * Looks up files beside the program through the platform's search, after turning the path to
 * UTF-8.
 */
#include "engine/resources/LooseFiles.h"

#include <fstream>

#include "engine/resources/WideText.h"
#include "platform/Files.h"
#include "platform/LooseFiles.h"

bool LooseFileExists(std::u16string_view path) {
  const auto found = platform::FindLooseFile(ToUtf8(path));
  if (!found) {
    return false;
  }
  // With an error code the test gives false instead of throwing.
  std::error_code ec;
  if (!std::filesystem::is_regular_file(*found, ec)) {
    return false;
  }
  // A file can exist and still refuse to open, so it is tried.
  std::ifstream probe(*found, std::ios::binary);
  return probe.is_open();
}

std::optional<std::vector<std::uint8_t>> ReadLooseFile(std::u16string_view path) {
  const auto found = platform::FindLooseFile(ToUtf8(path));
  if (!found) {
    return std::nullopt;
  }
  return platform::ReadWholeFile(*found);
}
