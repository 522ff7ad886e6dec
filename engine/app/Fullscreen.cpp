#include "engine/core/AppState.h"
#include "engine/app/Shell.h"
#include "engine/core/DebugLog.h"

void ToggleFullscreen() {
  platform::IWindow* window = gPlatform.window;
  if (window == nullptr) {
    return;
  }
  const std::int32_t previous = gSettings.fullscreen;
  gSettings.fullscreen = previous != 0 ? 0 : 1;
  InvalidateDeviceObjects();
  if (!window->SetFullscreen(gSettings.fullscreen != 0)) {
    // The display could not follow: the game stops in order, and the setting
    // keeps the display it had, so the next start does not inherit the failure.
    gSettings.fullscreen = previous;
    gActive = false;
    gRunning = false;
    DebugLog(u"Device reset failed after fullscreen toggle");
    return;
  }
  RestoreDeviceObjects();
  gDeviceLost = false;
  HandleSetCursor();
  ClipCursorToGame();
  ResetFrameClock();
  SaveSettings();
}
