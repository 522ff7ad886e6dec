/*
 * Puts the shell's globals back to their starting values.
 */
#include "tests/support/ShellState.h"

#include "engine/app/Shell.h"
#include "engine/app/Singletons.h"
#include "engine/core/AppState.h"
#include "engine/scene/Scene.h"

void ResetShellState() {
  // The singletons go first, so a destructor that reads the globals below still finds their old
  // values.
  gAppSingletons.DeleteAll();
  gCurrentScene = nullptr;
  gPlatform = {};
  gSettings = {};
  gWindowTitle.clear();
  gPlayerName.clear();
  gRunning = true;
  gActive = false;
  gDeviceLost = false;
  gFrameClock = {};
  gSlotLoadFailed = false;
  ResetMouse();
  RestoreDeviceObjects();
}

void ResetMouse() {
  gMouseX = 400.0f;
  gMouseY = 300.0f;
  gMouseOutside = false;
}
