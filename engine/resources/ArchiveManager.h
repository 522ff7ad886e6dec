#pragma once

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/resources/ArchiveDirectory.h"

// One open archive "data/<name>.dat", its directory read whole at opening.
struct DataArchive {
  std::u16string name;
  std::ifstream file;
  std::uint64_t fileSize = 0;
  ArchiveDirectory directory;
};

// Keeps the data archives open for the whole run and serves asset paths from them.
class CArchiveManager {
 public:
  // dataFolder holds the "<name>.dat" files; the game passes "data".
  explicit CArchiveManager(std::filesystem::path dataFolder = "data");
  virtual ~CArchiveManager();
  CArchiveManager(const CArchiveManager&) = delete;
  CArchiveManager& operator=(const CArchiveManager&) = delete;

  // Opens "<dataFolder>/<name>.dat" and appends it to the open archives.
  DataArchive* OpenArchive(std::u16string_view name);
  // The bytes of the entry that serves the path, exactly its size.
  std::optional<std::vector<std::uint8_t>> ReadFile(std::u16string_view path);
  bool FileExists(std::u16string_view path);
  // Selects the archive of the path for a listing and rewinds the cursor.
  bool FindFirst(std::u16string_view path);
  // The next entry of the selected archive whose path contains both texts.
  bool FindNext(std::u16string_view text1, std::u16string& path, std::u16string_view text2);

 private:
  DataArchive* SelectArchive(std::u16string_view path);
  DataArchive* FindOpenArchive(std::u16string_view name);

  std::filesystem::path dataFolder_;
  std::vector<std::unique_ptr<DataArchive>> archives_;
  DataArchive* findArchive_ = nullptr;
  std::uint32_t findNext_ = 0;
};

extern CArchiveManager* gArchiveManager;

// The prefix test of the lookup: a leading backslash of the path is skipped and
// an empty name matches every path.
bool ArchiveMatchesPath(std::u16string_view path, std::u16string_view archiveName);
bool ArchiveHasEntry(std::u16string_view path, const DataArchive& archive);
std::optional<std::vector<std::uint8_t>> ArchiveReadEntry(std::u16string_view path, DataArchive& archive);
