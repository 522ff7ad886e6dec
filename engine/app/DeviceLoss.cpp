#include "engine/app/AppState.h"
#include "engine/app/DebugLog.h"
#include "engine/app/Shell.h"
#include "engine/scene/Scene.h"
#include "engine/ui/InterfaceManager.h"

namespace {

// A reset that fails is tried again next frame; the holders must not let go
// of what they already released.
bool gDeviceObjectsReleased = false;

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
  // (The scene manager, the pop-up manager, the current game mode.)
  if (gCurrentScene != nullptr) {
    gCurrentScene->OnLostDevice();
  }
  // (The dialogue, then every other scene the scene manager keeps loaded.)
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
  // (The scene manager, the pop-up manager, the current game mode.)
  if (gCurrentScene != nullptr) {
    gCurrentScene->OnResetDevice();
  }
  // (The dialogue, then every other scene the scene manager keeps loaded.)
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
