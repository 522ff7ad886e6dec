#include "engine/core/AppState.h"
#include "engine/app/Shell.h"
#include "engine/app/Singletons.h"
#include "engine/core/DebugLog.h"
#include "engine/modes/Puzzle.h"
#include "engine/modes/SceneManager.h"
#include "engine/scene/Scene.h"
#include "engine/script/EventManager.h"
#include "engine/sound/SoundManager.h"
#include "engine/ui/Dialogue.h"

namespace {

// Black; the alpha of 1 is what the game has always cleared with.
constexpr std::uint32_t kClearColour = 0x01000000;

void RunFrame() {
  UpdateFrame(StartFrameTime());
  EndFrameTime();
  RenderFrame();
  PresentFrame();
}

}  // namespace

double FrameClockReading() {
  return gPlatform.system != nullptr ? static_cast<double>(gPlatform.system->Milliseconds()) * 0.001 : 0.0;
}

void ResetFrameClock() {
  gFrameClock.now = FrameClockReading();
  gFrameClock.last = gFrameClock.now;
}

float StartFrameTime() {
  gFrameClock.now = FrameClockReading();
  // Not clamped: a long stall makes one long frame.
  return static_cast<float>(gFrameClock.now - gFrameClock.last);
}

void EndFrameTime() { gFrameClock.last = gFrameClock.now; }

void RequestQuit() { gRunning = false; }

void RunFrameLoop() {
  bool firstFrame = true;
  while (gRunning && gPlatform.window != nullptr) {
    // Waiting while inactive: no frames, no game time.
    platform::Event event;
    if (gActive ? gPlatform.window->PollEvent(event) : gPlatform.window->WaitEvent(event, -1)) {
      WndProc(event);
      continue;
    }
    if (gActive) {
      RunFrame();
      if (firstFrame) {
        DebugLog(u"Frame loop - first frame");
        firstFrame = false;
      }
    }
  }
}

void UpdateFrame(float dt) {
  // Each step runs when its singleton exists.
  // While a box is up or the pause veil shows, the pop-up manager's Update,
  // then only the scene's vehicle paths and lots move.
  if (PopupBoxActive()) {
    gPopupManager->Update(dt);
    if (gCurrentScene != nullptr) {
      gCurrentScene->UpdatePaths(dt);
    }
  } else if (gCurrentScene != nullptr) {
    gCurrentScene->Update(dt);
  }
  // A district scene that waited for this frame is loaded and started.
  if (gSceneManager != nullptr) {
    gSceneManager->ProcessPendingLoad();
  }
  // The event engine runs its queue of commands.
  if (gEventManager != nullptr) {
    gEventManager->Update(dt);
  }
  // The screen fade, the cursor and the object under the mouse.
  if (gInterfaceManager != nullptr) {
    gInterfaceManager->Update(dt);
  }
  // The current game mode, whether or not a box is up.
  if (gPuzzle != nullptr) {
    gPuzzle->Update(dt);
  }
  // The dialogue's fades, after the game mode.
  if (gDialogue != nullptr) {
    gDialogue->Update(dt);
  }
  // Sounds that ended are reported after the event engine ran: the command
  // after a "sound" starts in the next frame.
  if (gSoundManager != nullptr) {
    gSoundManager->Update(dt);
  }
  // A lost device comes back last.
  RecoverLostDevice();
}

void RenderFrame() {
  platform::IRenderer* renderer = gPlatform.renderer;
  if (renderer == nullptr) {
    return;
  }
  renderer->Clear(kClearColour);
  // Then, in this order, each when it exists:
  if (gCurrentScene != nullptr) {
    gCurrentScene->Render();
  }
  // The dialogue over the scene, under the game mode's own drawing.
  if (gDialogue != nullptr) {
    gDialogue->Render();
  }
  if (gPuzzle != nullptr) {
    gPuzzle->Render();
  }
  if (PopupBoxActive()) {
    gPopupManager->Render();
  }
  // The cursor, then the screen fade over everything.
  if (gInterfaceManager != nullptr) {
    gInterfaceManager->Render();
  }
  if (gSceneManager != nullptr) {
    gSceneManager->DrawLoadingText();
  }
}

void PresentFrame() {
  if (gPlatform.renderer != nullptr && gPlatform.renderer->Present() == platform::PresentResult::DeviceLost) {
    gDeviceLost = true;
  }
}
