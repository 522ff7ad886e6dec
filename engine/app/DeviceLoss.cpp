#include "engine/app/AppState.h"
#include "engine/app/DebugLog.h"
#include "engine/app/Shell.h"
#include "engine/modes/Puzzle.h"
#include "engine/modes/SceneManager.h"
#include "engine/scene/Scene.h"
#include "engine/ui/InterfaceManager.h"
#include "engine/ui/PopupManager.h"

namespace {

// A reset that fails is tried again next frame; the holders must not let go
// of what they already released.
bool gDeviceObjectsReleased = false;

// The scenes the scene manager keeps loaded, but for the current one.
template <typename Action>
void ForEachOtherKeptScene(Action action) {
  if (gSceneManager == nullptr) {
    return;
  }
  for (const auto& scene : gSceneManager->KeptScenes()) {
    if (scene.get() != gCurrentScene) {
      action(*scene);
    }
  }
}

}  // namespace

void InvalidateDeviceObjects() {
  if (gDeviceObjectsReleased) {
    return;
  }
  gDeviceObjectsReleased = true;
  // The holders' OnLostDevice, each when it exists, in this order.
  if (gInterfaceManager != nullptr) {
    gInterfaceManager->OnLostDevice();
  }
  // The scene manager holds no device objects of its own.
  if (gPopupManager != nullptr) {
    gPopupManager->OnLostDevice();
  }
  if (gPuzzle != nullptr) {
    gPuzzle->OnLostDevice();
  }
  if (gCurrentScene != nullptr) {
    gCurrentScene->OnLostDevice();
  }
  // (The dialogue.)
  ForEachOtherKeptScene([](CScene& scene) { scene.OnLostDevice(); });
}

void RestoreDeviceObjects() {
  if (!gDeviceObjectsReleased) {
    return;
  }
  gDeviceObjectsReleased = false;
  // The same holders' OnResetDevice, in the same order.
  if (gInterfaceManager != nullptr) {
    gInterfaceManager->OnResetDevice();
  }
  if (gPopupManager != nullptr) {
    gPopupManager->OnResetDevice();
  }
  if (gPuzzle != nullptr) {
    gPuzzle->OnResetDevice();
  }
  if (gCurrentScene != nullptr) {
    gCurrentScene->OnResetDevice();
  }
  // (The dialogue.)
  ForEachOtherKeptScene([](CScene& scene) { scene.OnResetDevice(); });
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
