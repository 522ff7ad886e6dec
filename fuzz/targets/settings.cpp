// The settings file from data: read as the start-up reads it, saved as every
// change saves it, and read again to the same four settings; the lines the
// game does not know stay, so a second save writes the same file as the first.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "engine/app/Shell.h"
#include "engine/core/AppState.h"
#include "fuzz/support/FuzzSupport.h"
#include "tests/support/TempDir.h"

namespace {

constexpr char kSettingsFile[] = "varnock/Quillhaven/settings.ini";

const TempDir& SettingsHome() {
  static const TempDir& folder = []() -> const TempDir& {
    const TempDir& made = *new TempDir;
    ::setenv("XDG_CONFIG_HOME", made.Path().c_str(), 1);
    gWindowTitle = u"Quillhaven";
    return made;
  }();
  return folder;
}

bool operator==(const AppSettings& a, const AppSettings& b) {
  return a.music == b.music && a.sound == b.sound && a.fullscreen == b.fullscreen && a.slot == b.slot;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const TempDir& home = SettingsHome();
  home.Write(kSettingsFile, std::vector<std::uint8_t>(data, data + size));
  LoadSettings();
  const AppSettings loaded = gSettings;
  FuzzCheck(SaveSettings(), "the settings save");
  const std::vector<std::uint8_t> firstSave = ReadFileBytes(home / kSettingsFile);
  gSettings = {};
  LoadSettings();
  FuzzCheck(gSettings == loaded, "saved settings load to what was saved");
  FuzzCheck(SaveSettings(), "the settings save again");
  FuzzCheck(ReadFileBytes(home / kSettingsFile) == firstSave, "a second save writes the file the first wrote");
  return 0;
}
