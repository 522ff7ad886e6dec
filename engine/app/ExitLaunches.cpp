/*
 * Opens a shortcut at exit and merely logs a Windows program if one is there, without starting it.
 */
#include "engine/core/AppState.h"
#include "engine/app/InternetShortcut.h"
#include "engine/app/Shell.h"
#include "engine/core/DebugLog.h"
#include "engine/resources/LooseFiles.h"

void RunExitLaunches() {
  if (gPlatform.system == nullptr) {
    return;
  }
  OpenInternetShortcut(u"play.url");
  if (LooseFileExists(u"fscommand\\wgame.exe")) {
    DebugLog(u"fscommand\\wgame.exe is a Windows program, not started");
  }
}
