/*
 * Holds the one owner of the engine's singletons; resetting an empty pointer does nothing, so
 * DeleteAll also works after a partial start.
 */
#include "engine/app/Singletons.h"

AppSingletons gAppSingletons;

void AppSingletons::OpenArchives() { archiveManager = std::make_unique<CArchiveManager>("data"); }

void AppSingletons::DeleteAll() {
  soundManager.reset();
  variableStore.reset();
  eventManager.reset();
  popupManager.reset();
  dialogue.reset();
  sceneManager.reset();
  interfaceManager.reset();
  textureManager.reset();
  archiveManager.reset();
}
