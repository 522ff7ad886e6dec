#pragma once

// The engine singletons that the shell creates at start and deletes at the
// stop. Each registers itself in its own global pointer (gArchiveManager,
// gEventManager ...); these hold the ownership. The order of creation is in
// WinMain and AppStartUp, the order of deletion in Shutdown.

#include <memory>

#include "engine/modes/SceneManager.h"
#include "engine/resources/ArchiveManager.h"
#include "engine/scene/TextureManager.h"
#include "engine/script/EventManager.h"
#include "engine/script/VariableStore.h"
#include "engine/sound/SoundManager.h"
#include "engine/ui/Dialogue.h"
#include "engine/ui/InterfaceManager.h"
#include "engine/ui/PopupManager.h"

// In the order of creation.
struct AppSingletons {
  std::unique_ptr<CArchiveManager> archiveManager;
  std::unique_ptr<CTextureManager> textureManager;
  std::unique_ptr<CInterfaceManager> interfaceManager;
  std::unique_ptr<CSceneManager> sceneManager;
  std::unique_ptr<CDialogue> dialogue;
  std::unique_ptr<CPopupManager> popupManager;
  std::unique_ptr<CEventManager> eventManager;
  std::unique_ptr<CVariableStore> variableStore;
  std::unique_ptr<CSoundManager> soundManager;

  // The archives of the "data" folder in the current one: WinMain's first
  // step, as every file is read through them.
  void OpenArchives();
  // Deletes every singleton still there, the last made first. The stop keeps
  // an order of its own with its steps between (Shutdown); this is the clean
  // slate of a start that is set up piece by piece, as the tests do.
  void DeleteAll();
};

extern AppSingletons gAppSingletons;
