#include <filesystem>
#include <system_error>

#include "engine/app/Shell.h"
#include "engine/app/Singletons.h"
#include "engine/core/AppState.h"
#include "engine/core/DebugLog.h"
#include "platform/LooseFiles.h"

namespace {

// No log file exists; an old "debug.log" beside the program goes. Only a plain
// file: never a folder, nor whatever a link points at.
void RemoveDebugLog() {
  const auto found = platform::FindLooseFile("debug.log");
  if (!found) {
    return;
  }
  std::error_code ec;
  if (std::filesystem::symlink_status(*found, ec).type() == std::filesystem::file_type::regular) {
    std::filesystem::remove(*found, ec);
  }
}

}  // namespace

int WinMain(platform::Platform& platform) {
  gPlatform = platform.Services();
  DebugLog(u"Startup - Enter WinMain");
  // The archives come first: every file is read through them.
  gAppSingletons.OpenArchives();
  gPlayerName.clear();
  ReadWindowTitle(gWindowTitle);
  LoadSettings();
  if (!CheckInstanceAndSystem()) {
    // Refused before anything opened: no exit launches.
    Shutdown();
    gPlatform = {};
    return 0;
  }
  RemoveDebugLog();
  if (CreateD3D(platform)) {
    AppStartUp(platform);
    gFrameClock.last = FrameClockReading();
    RunFrameLoop();
  } else {
    ShowErrorBox(kErrorCaptionKey, kNoDisplayKey);
  }
  Shutdown();
  ReleaseD3D(platform);
  platform.CloseAudio();
  // gPlatform is a copy: taken again after every open and close, so it never
  // points at a closed device.
  gPlatform = platform.Services();
  RunExitLaunches();
  gPlatform = {};
  return 0;
}
