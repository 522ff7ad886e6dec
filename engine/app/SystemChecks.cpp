/*
 * Decides before the window is made whether the game may start. A second copy or a memory reading
 * of zero refuses the start with an error box, while a check that gives no answer lets it go on.
 */
#include "engine/core/AppState.h"
#include "engine/app/Shell.h"
#include "engine/core/DebugLog.h"
#include "engine/resources/WideText.h"
#include "platform/Renderer.h"

bool CheckInstanceAndSystem() {
  platform::ISystem* system = gPlatform.system;
  if (system == nullptr) {
    return true;
  }
  // The lock lives until Shutdown (or the process's end) lets it go.
  switch (system->AcquireInstanceLock(ToUtf8(TitleForFileNames(gWindowTitle)))) {
    case platform::InstanceLockResult::AlreadyRunning:
      ShowErrorBox(kErrorCaptionKey, kAlreadyRunningKey);
      return false;
    case platform::InstanceLockResult::Unavailable:
      DebugLog(u"Startup - no instance lock, starting anyway");
      break;
    case platform::InstanceLockResult::Acquired:
      break;
  }

  if (const auto memory = system->QueryMemory()) {
    if (memory->totalBytes == 0 || memory->availableBytes == 0) {
      ShowErrorBox(kErrorCaptionKey, kNoMemoryKey);
      return false;
    }
  } else {
    DebugLog(u"Startup - memory status unknown, starting anyway");
  }

  // Equal counts as too small: a screen exactly kLogicalWidth wide turns a windowed game to
  // fullscreen. The start still goes on, with the changed setting saved.
  if (const auto screen = system->QueryScreenSize();
      screen && gSettings.fullscreen == 0 &&
      (screen->width <= platform::kLogicalWidth || screen->height <= platform::kLogicalHeight)) {
    ShowErrorBox(kErrorCaptionKey, kSmallScreenKey);
    gSettings.fullscreen = 1;
    SaveSettings();
  }
  return true;
}
