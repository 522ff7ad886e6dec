#include "engine/core/AppState.h"
#include "engine/app/Shell.h"
#include "engine/core/DebugLog.h"
#include "engine/modes/Puzzle.h"
#include "engine/modes/SceneManager.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Dialogue.h"
#include "engine/ui/InterfaceManager.h"
#include "engine/ui/PopupManager.h"

namespace {

// A reset that fails is tried again next frame; the holders must not let go
// of what they already released.
bool gDeviceObjectsReleased = false;

// Every holder of device objects, each when it exists, in the order they
// let go of them and take them back. The scene manager holds none of its own.
template <typename Call>
void ForEachDeviceHolder(Call call) {
  if (gInterfaceManager != nullptr) {
    call(*gInterfaceManager);
  }
  if (gPopupManager != nullptr) {
    call(*gPopupManager);
  }
  if (gPuzzle != nullptr) {
    call(*gPuzzle);
  }
  if (gCurrentScene != nullptr) {
    call(*gCurrentScene);
  }
  if (gDialogue != nullptr) {
    call(*gDialogue);
  }
  // The scenes the scene manager keeps loaded, but for the current one.
  if (gSceneManager != nullptr) {
    for (const auto& scene : gSceneManager->KeptScenes()) {
      if (scene.get() != gCurrentScene) {
        call(*scene);
      }
    }
  }
}

}  // namespace

void InvalidateDeviceObjects() {
  if (gDeviceObjectsReleased) {
    return;
  }
  gDeviceObjectsReleased = true;
  ForEachDeviceHolder([](auto& holder) { holder.OnLostDevice(); });
}

void RestoreDeviceObjects() {
  if (!gDeviceObjectsReleased) {
    return;
  }
  gDeviceObjectsReleased = false;
  ForEachDeviceHolder([](auto& holder) { holder.OnResetDevice(); });
}

bool DeviceObjectsReleased() { return gDeviceObjectsReleased; }

void RecoverLostDevice() {
  platform::IRenderer* renderer = gPlatform.renderer;
  if (!gDeviceLost || renderer == nullptr) {
    return;
  }
  // While the device is only lost nothing can be done yet. A renderer whose
  // last reset failed reports itself usable again, so that is tried as well.
  if (renderer->TestCooperativeLevel() == platform::DeviceState::Lost) {
    return;
  }
  InvalidateDeviceObjects();
  if (!renderer->Reset()) {
    DebugLog(u"Device Reset Failed");
    return;
  }
  RestoreDeviceObjects();
  gDeviceLost = false;
}
