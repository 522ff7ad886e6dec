#pragma once

#include <optional>
#include <string>

#include "platform/Events.h"
#include "platform/Rect.h"

namespace platform {

struct WindowOptions {
  std::u16string title;
  bool fullscreen = false;
  // The window's icon: a PNG loose file beside the program, in the game's
  // path spelling. Empty for none; a missing or unreadable one leaves the
  // system's icon, with a log line.
  std::string iconFile = {};
};

// The one game window: 1024x768 windowed (centred, fixed size) or the desktop
// in fullscreen with the logical screen letterboxed.
class IWindow {
 public:
  virtual ~IWindow() = default;

  // The next event, if one is waiting.
  virtual bool PollEvent(Event& event) = 0;
  // Waits for the next event; a negative timeout waits for ever. False when
  // the time ran out.
  virtual bool WaitEvent(Event& event, int timeoutMs) = 0;

  virtual bool SetFullscreen(bool fullscreen) = 0;
  virtual bool IsFullscreen() const = 0;
  virtual bool IsMinimised() const = 0;

  // The system cursor over the window (the game draws its own).
  virtual void ShowCursor(bool shown) = 0;
  // Keeps the mouse inside a rectangle of logical pixels; nothing frees it.
  virtual void ConfineCursor(const std::optional<Rect>& logical) = 0;
  // While captured, the button release is seen even outside the window.
  virtual void CaptureMouse(bool captured) = 0;
};

}  // namespace platform
