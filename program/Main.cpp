// The program: for now it checks that its data archives are readable.
#include <cstdio>

#include "engine/resources/ArchiveManager.h"

int main() {
  CArchiveManager archives("data");
  if (!archives.FileExists(u"text\\interface.txt")) {
    std::fprintf(stderr, "quillhaven: no game data in ./data (run the game from its folder)\n");
    return 1;
  }
  return 0;
}
