#include "tests/program/GameFolder.h"

namespace fs = std::filesystem;

GameFolder::GameFolder() {
  fs::copy(QH_GAME_DIR, Game(), fs::copy_options::recursive);
  fs::create_directories(dir_ / "home");
  fs::create_directories(dir_ / "run");
  fs::permissions(dir_ / "run", fs::perms::owner_all, fs::perm_options::replace);
}

std::vector<std::pair<std::string, std::string>> GameFolder::Environment() const {
  return {
      {"SDL_VIDEODRIVER", "dummy"},
      {"SDL_AUDIODRIVER", "dummy"},
      {"SDL_RENDER_DRIVER", "software"},
      {"QUILLHAVEN_LOG", "1"},
      {"HOME", (dir_ / "home").string()},
      {"XDG_CONFIG_HOME", (dir_ / "config").string()},
      {"XDG_DATA_HOME", (dir_ / "share").string()},
      {"XDG_RUNTIME_DIR", (dir_ / "run").string()},
  };
}

fs::path GameFolder::SettingsFile() const { return dir_ / "config/varnock/Quillhaven/settings.ini"; }

fs::path GameFolder::SlotFile(int slot) const {
  return dir_ / "share/Quorvale Files" / ("slot" + std::to_string(slot) + ".qvf");
}
