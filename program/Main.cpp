// The program: the game on SDL2 and FreeType, run from its own folder beside
// its data archives. The command line is not read.
#include <cstdio>

#include "desk/RegisterDeskClasses.h"
#include "engine/app/Shell.h"
#include "platform/Platform.h"
#include "town/RegisterTownClasses.h"

int main() {
  // Without a display the game would run where no one can see it.
  if (!platform::DisplayAvailable()) {
    std::fputs("quillhaven: no display found (set DISPLAY or WAYLAND_DISPLAY)\n", stderr);
    return 1;
  }
  RegisterTownClasses();
  RegisterDeskClasses();
  const auto platform = platform::CreateSdlPlatform();
  return WinMain(*platform);
}
