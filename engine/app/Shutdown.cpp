#include "engine/core/AppState.h"
#include "engine/app/ProfileSlot.h"
#include "engine/app/Shell.h"
#include "engine/app/Singletons.h"
#include "engine/modes/GameModes.h"
#include "engine/scene/Scene.h"

void Shutdown() {
  FreeCursorClip();
  // The current game mode goes first: the town game puts its level into the
  // store.
  DeleteCurrentGameMode();
  // Nothing runs a command or shows a box from here on.
  gAppSingletons.eventManager.reset();
  gAppSingletons.popupManager.reset();
  gAppSingletons.interfaceManager.reset();
  // The whole store goes to the profile's slot file, once a profile was chosen.
  SaveProfileSlot();
  gAppSingletons.variableStore.reset();
  // The pending scene and the current one belong to the scene manager.
  gCurrentScene = nullptr;
  gAppSingletons.dialogue.reset();
  gAppSingletons.sceneManager.reset();
  gAppSingletons.soundManager.reset();
  // Another copy of the game may start from here on.
  if (gPlatform.system != nullptr) {
    gPlatform.system->ReleaseInstanceLock();
  }
  // The textures, then the archives they were read from, go last.
  gAppSingletons.textureManager.reset();
  gAppSingletons.archiveManager.reset();
}
