/*
 * Opens and closes the display through the platform, and keeps the engine's global services and
 * drawing limits in step with it.
 */
#include <string>

#include "engine/app/Shell.h"
#include "engine/core/AppState.h"
#include "engine/core/DebugLog.h"

bool CreateD3D(platform::Platform& platform) {
  const bool opened = platform.OpenDisplay({gWindowTitle, gSettings.fullscreen != 0, std::string(kWindowIconFile)});
  // Taken before the result is checked, so gPlatform matches the platform's services after a
  // failed open too.
  gPlatform = platform.Services();
  if (!opened || gPlatform.renderer == nullptr) {
    DebugLog(u"CreateD3D - Device creation failed");
    return false;
  }
  gMaxTextureWidth = gPlatform.renderer->MaxTextureSize();
  gMaxTextureHeight = gMaxTextureWidth;
  gMaxPointSize = gPlatform.renderer->MaxPointSize();
  DebugLog(u"CreateD3D - Device Created");
  return true;
}

void ReleaseD3D(platform::Platform& platform) {
  platform.CloseDisplay();
  // Taken again after the close, or gPlatform would keep the pointers from before it.
  gPlatform = platform.Services();
}
