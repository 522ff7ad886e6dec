/*
 * Loads and saves the settings as an ini file in a folder under the configuration home, named
 * after the window title. Both directions work out the path afresh, so gWindowTitle must be set
 * before either call and stay the same, or they would use different files.
 */
#include <filesystem>
#include <optional>
#include <string_view>

#include "engine/app/Shell.h"
#include "engine/core/AppState.h"
#include "engine/core/DebugLog.h"
#include "engine/resources/WideText.h"
#include "platform/Files.h"
#include "platform/SettingsFile.h"

namespace {

std::filesystem::path SettingsPath() {
  return platform::ConfigHome() / "varnock" / ToUtf8(TitleForFileNames(gWindowTitle)) / "settings.ini";
}

// A value out of its range (an edited file, a newer version) takes the default.
std::int32_t ReadSetting(const platform::SettingsFile& file, std::string_view name, std::int32_t low,
                         std::int32_t high, std::int32_t fallback) {
  const std::optional<std::int32_t> value = file.GetInt(name);
  if (!value) {
    return fallback;
  }
  // Both bounds are allowed: a Music of 10 is kept, while 11 is logged and becomes the default 7.
  if (*value < low || *value > high) {
    DebugLog(u"settings: %s=%d out of range, using %d", FromUtf8(name), *value, fallback);
    return fallback;
  }
  return *value;
}

}  // namespace

void LoadSettings() {
  // The defaults come from the member initializers, not from what gSettings holds at the time.
  const AppSettings defaults;
  platform::SettingsFile file(SettingsPath());
  file.Load();
  gSettings.music = ReadSetting(file, "Music", 0, 10, defaults.music);
  gSettings.sound = ReadSetting(file, "Sound", 0, 10, defaults.sound);
  gSettings.fullscreen = ReadSetting(file, "Fullscreen", 0, 1, defaults.fullscreen);
  gSettings.slot = ReadSetting(file, "Slot", 0, 5, defaults.slot);
}

bool SaveSettings() {
  platform::SettingsFile file(SettingsPath());
  // Lines of a later version stay in the file.
  file.Load();
  // Set after the load, so the current values replace those just read from the file.
  file.SetInt("Music", gSettings.music);
  file.SetInt("Sound", gSettings.sound);
  file.SetInt("Fullscreen", gSettings.fullscreen);
  file.SetInt("Slot", gSettings.slot);
  if (!file.Save()) {
    DebugLog(u"settings: cannot write %s", FromUtf8(file.Path().string()));
    return false;
  }
  return true;
}
