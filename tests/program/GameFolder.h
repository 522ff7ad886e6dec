#pragma once

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "tests/support/TempDir.h"

// A copy of the built game folder with a home, settings, saves and runtime
// folder of its own, as a player's machine has them; everything goes at the end.
class GameFolder {
 public:
  GameFolder();

  // Where the folders of the player's machine lie.
  const std::filesystem::path& Root() const { return dir_.Path(); }
  // The program's folder: the program, data/*.dat and the loose files.
  std::filesystem::path Game() const { return dir_ / "game"; }

  std::filesystem::path SettingsFile() const;
  std::filesystem::path SlotFile(int slot) const;

 private:
  TempDir dir_;
};
