/*
 * Copies the built game into the temporary folder at construction; settings and slot paths are
 * worked out per call.
 */
#include "tests/program/GameFolder.h"

#include "tests/support/GameFiles.h"

namespace fs = std::filesystem;

GameFolder::GameFolder() { fs::copy(QH_GAME_DIR, Game(), fs::copy_options::recursive); }

fs::path GameFolder::SettingsFile() const { return SettingsFileUnder(dir_.Path(), "Quillhaven"); }

fs::path GameFolder::SlotFile(int slot) const { return SlotFileUnder(dir_.Path(), slot); }
