// The program: the game on SDL2 and FreeType, run from its own folder beside
// its data archives. The command line is not read.
#include "engine/app/Shell.h"
#include "platform/Platform.h"

int main() {
  const auto platform = platform::CreateSdlPlatform();
  return WinMain(*platform);
}
