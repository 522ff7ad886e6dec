#include "engine/core/AppState.h"
#include "engine/app/Shell.h"
#include "engine/app/Singletons.h"
#include "engine/resources/Numeric.h"

using platform::EventType;

namespace {

// Hands the input to where the table sent it: the interface manager and the
// pop-up manager take their calls here, each when it exists, with the stored
// mouse position in whole pixels.
void DeliverInput(InputRoute route, const platform::Event& event) {
  const auto x = TruncateTo<std::int16_t>(gMouseX);
  const auto y = TruncateTo<std::int16_t>(gMouseY);
  CInterfaceManager* ui = gInterfaceManager;
  switch (route) {
    case InputRoute::InterfaceKeyDown:
      if (ui != nullptr) {
        ui->OnKeyDown(event.key);
      }
      break;
    case InputRoute::InterfaceMouseDown:
      if (ui != nullptr) {
        ui->OnMouseDown(x, y);
      }
      break;
    case InputRoute::InterfaceMouseUp:
      if (ui != nullptr) {
        ui->OnMouseUp(x, y);
      }
      break;
    case InputRoute::InterfaceRightMouseDown:
      if (ui != nullptr) {
        ui->OnRightMouseDown(x, y);
      }
      break;
    case InputRoute::PopupChar:
      if (gPopupManager != nullptr) {
        gPopupManager->OnChar(event.character);
      }
      break;
    case InputRoute::PopupMouseDown:
      if (gPopupManager != nullptr) {
        gPopupManager->OnMouseDown(x, y);
      }
      break;
    case InputRoute::PopupMouseUp:
      if (gPopupManager != nullptr) {
        gPopupManager->OnMouseUp(x, y);
      }
      break;
    case InputRoute::None:
      break;
  }
}

// A windowed game shows its last picture again while inactive; fullscreen
// has nothing to repaint.
void OnPaint() {
  if (gPlatform.renderer == nullptr || gActive || gSettings.fullscreen != 0) {
    return;
  }
  RenderFrame();
  PresentFrame();
}

void OnActivated() {
  gActive = true;
  ClipCursorToGame();
  if (gSoundManager != nullptr) {
    gSoundManager->ResumeAll();
    gSoundManager->ApplyVolumes();
  }
  ResetFrameClock();
  // The cursor update that start-up asks for comes before the window is
  // active here, so activation brings one.
  HandleSetCursor();
}

void OnDeactivated() {
  gActive = false;
  FreeCursorClip();
  if (gSoundManager != nullptr) {
    gSoundManager->PauseAll();
  }
  // The pause dims at once, and the picture shows it while the game waits.
  if (gPopupManager != nullptr) {
    gPopupManager->Pause(false);
    OnPaint();
  }
}

}  // namespace

InputRoute RouteInput(const platform::Event& event, bool popupActive) {
  switch (event.type) {
    case EventType::KeyDown:
      // Keys wait while a box is up; a held key counts once.
      return event.repeat || popupActive ? InputRoute::None : InputRoute::InterfaceKeyDown;
    case EventType::Char:
      return popupActive ? InputRoute::PopupChar : InputRoute::None;
    case EventType::LeftDown:
      return popupActive ? InputRoute::PopupMouseDown : InputRoute::InterfaceMouseDown;
    case EventType::LeftUp:
      return popupActive ? InputRoute::PopupMouseUp : InputRoute::InterfaceMouseUp;
    case EventType::RightDown:
      // Even while a box is up.
      return InputRoute::InterfaceRightMouseDown;
    default:
      return InputRoute::None;
  }
}

void WndProc(const platform::Event& event) {
  switch (event.type) {
    case EventType::Destroy:
      gRunning = false;
      break;
    case EventType::Paint:
      OnPaint();
      break;
    case EventType::Activated:
      OnActivated();
      break;
    case EventType::Deactivated:
      OnDeactivated();
      break;
    case EventType::ToggleFullscreen:
      ToggleFullscreen();
      break;
    case EventType::MouseMove:
      gMouseX = event.x;
      gMouseY = event.y;
      HandleSetCursor();
      break;
    case EventType::MouseLeft:
    case EventType::MouseEntered:
      gMouseOutside = event.type == EventType::MouseLeft;
      HandleSetCursor();
      break;
    case EventType::KeyDown:
    case EventType::Char:
    case EventType::LeftDown:
    case EventType::LeftUp:
    case EventType::RightDown:
      DeliverInput(RouteInput(event, PopupBoxActive()), event);
      break;
  }
}

bool OnSetCursor() {
  platform::IWindow* window = gPlatform.window;
  if (!gActive || window == nullptr || window->IsMinimised()) {
    return false;
  }
  if (gSettings.fullscreen != 0) {
    window->ShowCursor(false);
    return true;
  }
  // The window's leave and enter events keep the mouse-outside flag.
  if (!gMouseOutside) {
    window->ShowCursor(false);
    return true;
  }
  return false;
}

void HandleSetCursor() {
  if (!OnSetCursor() && gPlatform.window != nullptr) {
    gPlatform.window->ShowCursor(true);
  }
}
