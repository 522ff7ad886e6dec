#pragma once

#include <SDL.h>

namespace platform::sdl {

// Holds one SDL subsystem for as long as it lives; SDL counts the holders, so
// the window, the audio device and the system services each take their own.
class SdlSubsystem {
 public:
  explicit SdlSubsystem(Uint32 flags);
  ~SdlSubsystem();
  SdlSubsystem(const SdlSubsystem&) = delete;
  SdlSubsystem& operator=(const SdlSubsystem&) = delete;

  bool Ok() const { return ok_; }

 private:
  Uint32 flags_;
  bool ok_;
};

// The video driver SDL_VIDEODRIVER asks for, or null when it names none.
const char* AskedVideoDriver();
// The drivers that draw where no one sees: no display, no window manager.
bool IsHeadlessDriver(const char* driver);
// Whether SDL's video reaches a screen someone sees: the driver asked for, or
// else the one SDL settles on (it settles on a headless one without a display).
bool VideoIsVisible();

}  // namespace platform::sdl
