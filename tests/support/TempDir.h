#pragma once

#include <cstdint>
#include <filesystem>
#include <string_view>
#include <vector>

// A fresh folder for one test, removed with everything in it at the end.
class TempDir {
 public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;

  const std::filesystem::path& Path() const { return path_; }
  std::filesystem::path operator/(std::string_view relative) const { return path_ / relative; }

  // Writes a file below the folder, creating its parent folders.
  void Write(std::string_view relative, const std::vector<std::uint8_t>& bytes) const;
  void Write(std::string_view relative, std::string_view text) const;

 private:
  std::filesystem::path path_;
};

std::vector<std::uint8_t> ReadFileBytes(const std::filesystem::path& file);
// Plain bytes of a narrow text, for files whose content does not matter.
std::vector<std::uint8_t> Bytes(std::string_view text);
