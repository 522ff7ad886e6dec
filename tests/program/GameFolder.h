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

  // The program's folder: the program, data/*.dat and the loose files.
  std::filesystem::path Game() const { return dir_ / "game"; }
  // What the game is run with: those folders, headless SDL and the trace on.
  std::vector<std::pair<std::string, std::string>> Environment() const;

  std::filesystem::path SettingsFile() const;
  std::filesystem::path SlotFile(int slot) const;

 private:
  TempDir dir_;
};
