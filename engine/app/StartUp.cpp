#include <memory>
#include <string_view>

#include "engine/app/Shell.h"
#include "engine/app/Singletons.h"
#include "engine/core/AppState.h"
#include "engine/core/DebugLog.h"
#include "engine/modes/SplashPuzzle.h"
#include "engine/resources/LooseFiles.h"
#include "engine/script/Random.h"

namespace {

// Without a sound device the sound manager goes again and the game runs
// silent: every user of sound tests for it.
void StartSound(platform::Platform& platform) {
  platform.OpenAudio();
  gPlatform = platform.Services();
  if (gSoundManager->Init(gPlatform.audio) != 0) {
    DebugLog(u"Startup - no sound, running silent");
    gAppSingletons.soundManager.reset();
  }
}

// A player's copy with its own splash pictures starts with them.
std::u16string_view StartScript() {
  if (LooseFileExists(CSplashPuzzle::PicturePath(1)) || LooseFileExists(CSplashPuzzle::PicturePath(2))) {
    return u"scene splash, wait 1.5, fade in";
  }
  return u"scene mainmenu, wait 1.5, action player, fade in";
}

}  // namespace

bool AppStartUp(platform::Platform& platform) {
  // The engine's singletons in the order of their users (the archives came
  // first, in WinMain); Shutdown deletes them.
  gAppSingletons.textureManager = std::make_unique<CTextureManager>();
  gAppSingletons.interfaceManager = std::make_unique<CInterfaceManager>();
  gAppSingletons.sceneManager = std::make_unique<CSceneManager>();
  gAppSingletons.dialogue = std::make_unique<CDialogue>();
  gAppSingletons.popupManager = std::make_unique<CPopupManager>();
  gAppSingletons.eventManager = std::make_unique<CEventManager>();
  gAppSingletons.variableStore = std::make_unique<CVariableStore>();
  gAppSingletons.soundManager = std::make_unique<CSoundManager>();
  StartSound(platform);
  // The screen fade starts as a finished fade-out: the screen is black
  // until a "fade in" runs.
  gInterfaceManager->SetFadedOut();
  // The start script runs from the first frame on.
  gEventManager->RunCommands(StartScript(), nullptr);
  // The cursor as the window would set it, the seed of the game's one random
  // generator, and the mouse kept inside a fullscreen game.
  HandleSetCursor();
  if (gPlatform.system != nullptr) {
    SeedRandom(gPlatform.system->RunSeed());
  }
  ClipCursorToGame();
  return true;
}
