/*
 * Writes test archives into the data folder of a temporary directory: one by name, or one per
 * top-level folder by grouping the entries and passing each group on.
 */
#include "tests/support/ArchiveFixture.h"

#include <filesystem>
#include <map>
#include <stdexcept>
#include <string>

#include "engine/resources/WideText.h"
#include "tools/lib/ArchiveWriter.h"

void WriteArchive(const TempDir& dir, std::string_view name, const ArchiveEntries& entries) {
  ArchiveWriter writer;
  for (const auto& [path, bytes] : entries) {
    writer.Add(path, bytes);
  }
  std::filesystem::create_directories(dir / "data");
  std::string problem;
  if (!writer.WriteTo(dir / "data" / (std::string(name) + ".dat"), problem)) {
    throw std::runtime_error("cannot write the test archive: " + problem);
  }
}

void WriteArchivesByFolder(const TempDir& dir, const ArchiveEntries& entries) {
  std::map<std::string, ArchiveEntries> byFolder;
  for (const auto& entry : entries) {
    const std::string path = ToUtf8(entry.first);
    // Without a backslash find gives npos, so the whole path becomes the folder name. Entries keep
    // their given order within a folder.
    byFolder[path.substr(0, path.find('\\'))].push_back(entry);
  }
  for (const auto& [folder, folderEntries] : byFolder) {
    WriteArchive(dir, folder, folderEntries);
  }
}
