#include "platform/sdl/SdlSubsystem.h"

#include <string>

#include "platform/Log.h"

namespace platform::sdl {

SdlSubsystem::SdlSubsystem(Uint32 flags) : flags_(flags), ok_(SDL_InitSubSystem(flags) == 0) {
  if (!ok_) {
    Log(std::string("SDL could not start: ") + SDL_GetError());
  }
}

SdlSubsystem::~SdlSubsystem() {
  if (ok_) {
    SDL_QuitSubSystem(flags_);
  }
}

}  // namespace platform::sdl
