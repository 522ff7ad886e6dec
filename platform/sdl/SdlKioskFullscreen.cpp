/*
 * Moves and resizes an X11 window over its display when the root window shows no sign of a window
 * manager. SDL supplies the native handles and the display's bounds; the check and the move go
 * straight through Xlib.
 */
#include "platform/sdl/SdlKioskFullscreen.h"

#include <SDL_syswm.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <string>

#include "platform/Log.h"

namespace platform::sdl {
namespace {

// A window manager that follows the desktop's conventions names its check
// window on the root window; without one, nothing handles fullscreen requests.
bool HasDesktopWindowManager(Display* display) {
  // True means the atom is looked up but not created; if no client has ever named it, the property
  // cannot be set.
  const Atom check = XInternAtom(display, "_NET_SUPPORTING_WM_CHECK", True);
  if (check == None) {
    return false;
  }
  Atom type = None;
  int format = 0;
  unsigned long items = 0;
  unsigned long after = 0;
  unsigned char* data = nullptr;
  const int status = XGetWindowProperty(display, DefaultRootWindow(display), check, 0, 1, False, XA_WINDOW, &type,
                                        &format, &items, &after, &data);
  // Only the type and count are judged below, so the buffer can be freed first.
  if (data != nullptr) {
    XFree(data);
  }
  return status == Success && type == XA_WINDOW && items == 1;
}

}  // namespace

void CoverDisplayWithoutWindowManager(SDL_Window* window) {
  SDL_SysWMinfo info;
  // SDL_GetWindowWMInfo fails unless the caller has filled in the version.
  SDL_VERSION(&info.version);
  if (SDL_GetWindowWMInfo(window, &info) != SDL_TRUE || info.subsystem != SDL_SYSWM_X11) {
    return;
  }
  Display* display = info.info.x11.display;
  if (HasDesktopWindowManager(display)) {
    return;
  }
  SDL_Rect bounds{};
  // The bounds include the display's place on the desktop, so a window on a second display stays
  // there.
  if (SDL_GetDisplayBounds(SDL_GetWindowDisplayIndex(window), &bounds) != 0) {
    Log(std::string("display size unknown: ") + SDL_GetError());
    return;
  }
  Log("no window manager: the fullscreen window covers the display itself");
  XMoveResizeWindow(display, info.info.x11.window, bounds.x, bounds.y, static_cast<unsigned>(bounds.w),
                    static_cast<unsigned>(bounds.h));
  XRaiseWindow(display, info.info.x11.window);
  // Waits until the server has handled the move; False leaves the waiting events in the queue for
  // SDL to read.
  XSync(display, False);
}

}  // namespace platform::sdl
