#include "tests/program/GameFolder.h"

namespace fs = std::filesystem;

GameFolder::GameFolder() { fs::copy(QH_GAME_DIR, Game(), fs::copy_options::recursive); }

fs::path GameFolder::SettingsFile() const { return dir_ / "config/varnock/Quillhaven/settings.ini"; }

fs::path GameFolder::SlotFile(int slot) const {
  return dir_ / "share/Quorvale Files" / ("slot" + std::to_string(slot) + ".qvf");
}
