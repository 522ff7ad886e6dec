#include <gtest/gtest.h>

#include <cstdlib>

// Every test binary runs headless: no display, no sound card. A variable the
// caller set already is left as it is.
int main(int argc, char** argv) {
  ::setenv("SDL_VIDEODRIVER", "dummy", 0);
  ::setenv("SDL_AUDIODRIVER", "dummy", 0);
  ::setenv("SDL_RENDER_DRIVER", "software", 0);
  testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
