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

}  // namespace platform::sdl
