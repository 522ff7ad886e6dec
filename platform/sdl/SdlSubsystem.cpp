/*
 * Starts and stops SDL subsystems by scope, and works out from the driver's name whether video
 * output can be seen.
 */
#include "platform/sdl/SdlSubsystem.h"

#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/Log.h"

namespace platform::sdl {

SdlSubsystem::SdlSubsystem(Uint32 flags) : flags_(flags), ok_(SDL_InitSubSystem(flags) == 0) {
  if (!ok_) {
    Log(std::string("SDL could not start: ") + SDL_GetError());
  }
}

SdlSubsystem::~SdlSubsystem() {
  // A failed start holds nothing, so there is nothing to give back.
  if (ok_) {
    SDL_QuitSubSystem(flags_);
  }
}

const char* AskedVideoDriver() {
  const char* asked = std::getenv("SDL_VIDEODRIVER");
  return asked != nullptr && asked[0] != '\0' ? asked : nullptr;
}

bool IsHeadlessDriver(const char* driver) {
  return driver != nullptr && (std::strcmp(driver, "dummy") == 0 || std::strcmp(driver, "offscreen") == 0);
}

bool VideoIsVisible() {
  if (const char* asked = AskedVideoDriver()) {
    return !IsHeadlessDriver(asked);
  }
  // Held only for this question; the driver's name must be read before the holder goes out of
  // scope.
  const SdlSubsystem video(SDL_INIT_VIDEO);
  return video.Ok() && !IsHeadlessDriver(SDL_GetCurrentVideoDriver());
}

}  // namespace platform::sdl
