#include <cstdint>

#include "engine/app/AppState.h"
#include "engine/app/DebugLog.h"
#include "engine/app/Shell.h"
#include "engine/app/Singletons.h"
#include "engine/modes/GameModes.h"
#include "engine/scene/Scene.h"

namespace {

// The whole store goes to the profile's slot file, once a profile was chosen.
void SaveStoreToSlot() {
  if (gPlayerName.empty() || gVariableStore == nullptr) {
    return;
  }
  const auto slot = static_cast<std::int16_t>(gSettings.slot);
  if (gSlotLoadFailed) {
    // The file may still be the player's progress; an empty store must not replace it.
    DebugLog(u"Shutdown - slot %d could not be loaded, not saving over it", slot);
    return;
  }
  if (!gVariableStore->SaveSlot(slot)) {
    DebugLog(u"Shutdown - saving slot %d failed", slot);
  }
}

}  // namespace

void Shutdown() {
  // 1.
  FreeCursorClip();
  // 2. The current game mode goes first: the town game puts its level into
  //    the store.
  DeleteCurrentGameMode();
  // 3.
  gAppSingletons.eventManager.reset();
  gAppSingletons.popupManager.reset();
  gAppSingletons.interfaceManager.reset();
  // 4.
  SaveStoreToSlot();
  // 5.
  gAppSingletons.variableStore.reset();
  //    The pending scene and the current one belong to the scene manager.
  gCurrentScene = nullptr;
  //    (The dialogue.)
  gAppSingletons.sceneManager.reset();
  gAppSingletons.soundManager.reset();
  // 6.
  if (gPlatform.system != nullptr) {
    gPlatform.system->ReleaseInstanceLock();
  }
  // 7.
  gAppSingletons.textureManager.reset();
  gAppSingletons.archiveManager.reset();
}
