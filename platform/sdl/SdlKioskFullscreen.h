#pragma once

#include <SDL.h>

namespace platform::sdl {

// SDL's desktop fullscreen asks the window manager to cover the display and
// sizes its picture for the display at once. In an X session without a window
// manager (a kiosk, or the game started alone by startx) nobody answers: the
// window kept its size while the picture was scaled for the display and cut
// off. There the window is moved over the display by the game itself, so the
// letterbox fits the window it really has. Elsewhere this does nothing.
void CoverDisplayWithoutWindowManager(SDL_Window* window);

}  // namespace platform::sdl
