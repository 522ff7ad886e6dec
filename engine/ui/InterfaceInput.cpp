/*
 * Passes mouse and key input on to the scene, the open dialogue, the game mode and the pop-up
 * manager. Each handler tries its receivers in a fixed order, and a receiver that takes the input
 * whole ends the routing with an early return. IsInputAllowed holds back both mouse presses
 * entirely, but for keys only the last step, OnGameKey.
 */
#include <string>

#include "engine/modes/Puzzle.h"
#include "engine/resources/WideText.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Tags.h"
#include "engine/script/EventManager.h"
#include "engine/ui/Dialogue.h"
#include "engine/ui/InterfaceManager.h"
#include "engine/ui/Keys.h"
#include "engine/ui/PopupManager.h"

namespace {

constexpr std::uint16_t kPauseKey = 'P';

// The menu and profile screens have no in-game menu to open.
bool SceneHasGameMenu() {
  return gCurrentScene != nullptr && !ContainsNoCase(gCurrentScene->SceneName(), u"mainmenu") &&
         !ContainsNoCase(gCurrentScene->SceneName(), u"splash");
}

// While a pop-up box is active, the dialogue gets neither presses nor keys, even though it is
// still open.
bool DialogueTakesInput() { return gDialogue != nullptr && gDialogue->IsActive() && !PopupBoxActive(); }

}  // namespace

bool CInterfaceManager::IsInputAllowed() const {
  // An event manager or puzzle that does not exist blocks nothing.
  return fadeDirection_ == FadeDirection::kNone && !(gEventManager != nullptr && gEventManager->IsInputBlocked()) &&
         !(gPuzzle != nullptr && gPuzzle->busy);
}

void CInterfaceManager::OnMouseDown(std::int16_t x, std::int16_t y) {
  if (!IsInputAllowed()) {
    return;
  }
  // Picked again at the point of the press, since Update's pick dates from the mouse position of
  // an earlier frame.
  hoverObject_ = gCurrentScene != nullptr ? gCurrentScene->Pick(x, y) : nullptr;
  if (CSceneObject* object = hoverObject_) {
    std::u16string commands;
    object->GetEvent(commands);
    if (!commands.empty()) {
      // Only a hot spot gets its click as well as its commands; another object with commands has
      // just those run.
      if (object->TypeTag() == kHotSpotTag) {
        object->OnClick();
      }
      // The object's commands replace whatever the scripts still had queued.
      if (gEventManager != nullptr) {
        gEventManager->Clear();
        gEventManager->RunCommands(commands, object);
      }
      return;
    }
    // An object without commands is clicked, but does not use up the press: the dialogue and the
    // game mode below still get it.
    object->OnClick();
  }
  // The open dialogue sees the press, and the game mode after it.
  if (DialogueTakesInput()) {
    gDialogue->OnMouseDown(x, y);
  }
  if (gPuzzle != nullptr) {
    gPuzzle->OnMouseDown(x, y);
  }
}

void CInterfaceManager::OnMouseUp(std::int16_t x, std::int16_t y) {
  // Not held back by IsInputAllowed: a mode that saw the press also gets the release when a fade
  // has begun in between.
  if (gPuzzle != nullptr) {
    gPuzzle->OnMouseUp(x, y);
  }
}

void CInterfaceManager::OnRightMouseDown(std::int16_t x, std::int16_t y) {
  if (IsInputAllowed() && gPuzzle != nullptr) {
    gPuzzle->OnRightMouseDown(x, y);
  }
}

void CInterfaceManager::OnKeyDown(std::uint16_t key) {
  // A hot spot bound to the key takes it whole.
  if (gCurrentScene != nullptr && gCurrentScene->OnKey(key)) {
    return;
  }
  if (gPuzzle != nullptr) {
    gPuzzle->OnKeyDown(key);
  }
  if (DialogueTakesInput()) {
    gDialogue->OnKey(key);
  }
  // Tested only now, so a fade or block that the mode or dialogue has just started with this key
  // already counts.
  if (IsInputAllowed() && !(gEventManager != nullptr && gEventManager->IsBusyUnlocked())) {
    OnGameKey(key);
  }
}

void CInterfaceManager::OnGameKey(std::uint16_t key) {
  if (gPopupManager == nullptr) {
    return;
  }
  if (key == kEscapeCode && SceneHasGameMenu()) {
    gPopupManager->ShowBox(kInGameMenuBox, {}, false);
  } else if (key == kPauseKey && TownGameIsCurrent() && !IsPauseDimming()) {
    gPopupManager->Pause(true);
  }
}
