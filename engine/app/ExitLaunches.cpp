#include "engine/app/AppState.h"
#include "engine/app/DebugLog.h"
#include "engine/app/InternetShortcut.h"
#include "engine/app/Shell.h"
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
