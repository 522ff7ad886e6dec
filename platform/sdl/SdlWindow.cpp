/*
 * Owns the game's window and turns SDL's events into the game's own. Translated events go through
 * the pending_ queue, which PollEvent and WaitEvent empty from the front before asking SDL for
 * more. The renderer is attached after the window is made and is used to convert logical
 * coordinates when the cursor is confined. Fullscreen covers the desktop at its current mode, and
 * leaving it restores the logical size.
 */
#include "platform/sdl/SdlWindow.h"

#include <string>

#include "platform/Files.h"
#include "platform/Log.h"
#include "platform/LooseFiles.h"
#include "platform/Renderer.h"
#include "platform/Utf.h"
#include "platform/image/Decoders.h"
#include "platform/sdl/SdlEvents.h"
#include "platform/sdl/SdlKioskFullscreen.h"

namespace platform::sdl {
namespace {

// Asks for the driver in use, so video must already be started.
bool HasWindowManager() { return !IsHeadlessDriver(SDL_GetCurrentVideoDriver()); }

// The icon is a nicety: the game runs as well with the system's.
void SetWindowIcon(SDL_Window* window, const std::string& iconFile) {
  if (iconFile.empty()) {
    return;
  }
  const auto path = FindLooseFile(iconFile);
  if (!path) {
    Log("window icon " + iconFile + " not found beside the program");
    return;
  }
  const auto bytes = ReadWholeFile(*path);
  if (!bytes) {
    Log("window icon " + iconFile + " could not be read");
    return;
  }
  // The signature is tested first, so that data of another format is not handed to the decoder.
  auto icon = image::LooksLikePng(*bytes) ? DecodeImage(*bytes) : std::nullopt;
  if (!icon) {
    Log("window icon " + iconFile + " is not a readable PNG");
    return;
  }
  // SDL copies the pixels into its own surface, so ours only have to last the call.
  SDL_Surface* surface =
      SDL_CreateRGBSurfaceWithFormatFrom(icon->pixels.data(), icon->info.width, icon->info.height, 32,
                                         icon->info.width * 4, SDL_PIXELFORMAT_ARGB8888);
  if (surface == nullptr) {
    Log("window icon " + iconFile + " could not be set: " + SDL_GetError());
    return;
  }
  SDL_SetWindowIcon(window, surface);
  SDL_FreeSurface(surface);
}

}  // namespace

std::unique_ptr<SdlWindow> SdlWindow::Create(const WindowOptions& options) {
  // Video must be started before the window is made. On an early return this holder gives it back.
  auto video = std::make_unique<SdlSubsystem>(SDL_INIT_VIDEO);
  if (!video->Ok()) {
    return nullptr;
  }
  const Uint32 flags = options.fullscreen ? static_cast<Uint32>(SDL_WINDOW_FULLSCREEN_DESKTOP) : 0u;
  SDL_Window* window = SDL_CreateWindow(ToUtf8(options.title).c_str(), SDL_WINDOWPOS_CENTERED,
                                        SDL_WINDOWPOS_CENTERED, kLogicalWidth, kLogicalHeight, flags);
  if (window == nullptr) {
    Log(std::string("window could not be made: ") + SDL_GetError());
    return nullptr;
  }
  SetWindowIcon(window, options.iconFile);
  // The window takes over the video holder, which has to last as long as the window does.
  return std::unique_ptr<SdlWindow>(new SdlWindow(std::move(video), window));
}

SdlWindow::SdlWindow(std::unique_ptr<SdlSubsystem> video, SDL_Window* window)
    : video_(std::move(video)), window_(window) {
  // Text boxes take typed characters for as long as the game runs.
  SDL_StartTextInput();
  // A window that already has the focus gets no focus event, so the game
  // would never start its frames. Without a window manager (the dummy and
  // offscreen drivers) nothing ever hands out the focus: the one window has it.
  if ((SDL_GetWindowFlags(window_) & SDL_WINDOW_INPUT_FOCUS) != 0 || !HasWindowManager()) {
    Event activated;
    activated.type = EventType::Activated;
    pending_.push_back(activated);
  }
}

// This body runs before the members are destroyed, so the window goes while video_ still holds
// SDL.
SdlWindow::~SdlWindow() {
  SDL_StopTextInput();
  SDL_DestroyWindow(window_);
}

bool SdlWindow::TakePending(Event& event) {
  if (pending_.empty()) {
    return false;
  }
  event = pending_.front();
  pending_.pop_front();
  return true;
}

bool SdlWindow::PollEvent(Event& event) {
  SDL_Event sdlEvent;
  // Goes on past SDL events that add nothing to the queue, and stops at the first that does,
  // leaving later ones with SDL so that order is kept.
  while (pending_.empty() && SDL_PollEvent(&sdlEvent) != 0) {
    TranslateEvent(sdlEvent, pending_);
  }
  return TakePending(event);
}

// A negative timeout waits without limit and zero only polls.
bool SdlWindow::WaitEvent(Event& event, int timeoutMs) {
  const Uint64 start = SDL_GetTicks64();
  SDL_Event sdlEvent;
  while (pending_.empty()) {
    int got = 0;
    if (timeoutMs < 0) {
      got = SDL_WaitEvent(&sdlEvent);
    } else {
      // Measured from the start on each round, so events that add nothing don't extend the wait:
      // with 100 ms allowed and such an event after 30, the next wait is 70.
      const Uint64 elapsed = SDL_GetTicks64() - start;
      const auto limit = static_cast<Uint64>(timeoutMs);
      // The comparison also keeps the unsigned subtraction from wrapping. Once time is up, events
      // already waiting are still looked at.
      got = elapsed >= limit ? SDL_PollEvent(&sdlEvent)
                             : SDL_WaitEventTimeout(&sdlEvent, static_cast<int>(limit - elapsed));
    }
    // No event came in time, or SDL reported an error while waiting.
    if (got == 0) {
      return false;
    }
    TranslateEvent(sdlEvent, pending_);
  }
  return TakePending(event);
}

bool SdlWindow::SetFullscreen(bool fullscreen) {
  if (SDL_SetWindowFullscreen(window_, fullscreen ? static_cast<Uint32>(SDL_WINDOW_FULLSCREEN_DESKTOP) : 0u) != 0) {
    Log(std::string("fullscreen switch failed: ") + SDL_GetError());
    return false;
  }
  if (fullscreen) {
    CoverDisplayWithoutWindowManager(window_);
  } else {
    // Back in a window, the size and place are set explicitly instead of relying on what they were
    // before.
    SDL_SetWindowSize(window_, kLogicalWidth, kLogicalHeight);
    SDL_SetWindowPosition(window_, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED);
  }
  return true;
}

void SdlWindow::AttachRenderer(SDL_Renderer* renderer) {
  // Borrowed: the destructor does not destroy it, and ConfineCursor accepts null here.
  renderer_ = renderer;
  // A renderer of another kind than the window was made for makes the window anew, at its windowed place.
  if (IsFullscreen()) {
    CoverDisplayWithoutWindowManager(window_);
  }
}

bool SdlWindow::IsFullscreen() const {
  return (SDL_GetWindowFlags(window_) & (SDL_WINDOW_FULLSCREEN | SDL_WINDOW_FULLSCREEN_DESKTOP)) != 0;
}

bool SdlWindow::IsMinimised() const { return (SDL_GetWindowFlags(window_) & SDL_WINDOW_MINIMIZED) != 0; }

void SdlWindow::ShowCursor(bool shown) { SDL_ShowCursor(shown ? SDL_ENABLE : SDL_DISABLE); }

// No rectangle lifts the confinement.
void SdlWindow::ConfineCursor(const std::optional<Rect>& logical) {
  if (!logical) {
    SDL_SetWindowMouseRect(window_, nullptr);
    return;
  }
  // Without a renderer, logical coordinates are taken as window coordinates.
  int left = logical->left, top = logical->top, right = logical->right, bottom = logical->bottom;
  // Both corners are converted, because scaling may also shift the picture. With a 1024x768
  // logical size in a 1920x1080 window the scale is 1.40625 and the side bars are 240 wide, so 0
  // to 1024 becomes 240 to 1680.
  if (renderer_ != nullptr) {
    SDL_RenderLogicalToWindow(renderer_, static_cast<float>(logical->left), static_cast<float>(logical->top), &left,
                              &top);
    SDL_RenderLogicalToWindow(renderer_, static_cast<float>(logical->right), static_cast<float>(logical->bottom),
                              &right, &bottom);
  }
  // SDL wants a width and height, hence the differences: 1680 - 240 = 1440 in that case.
  const SDL_Rect rect{left, top, right - left, bottom - top};
  if (SDL_SetWindowMouseRect(window_, &rect) != 0) {
    Log(std::string("cursor could not be confined: ") + SDL_GetError());
  }
}

// While captured, the mouse is still reported outside the window, so a drag that leaves it can be
// followed to its end.
void SdlWindow::CaptureMouse(bool captured) {
  if (SDL_CaptureMouse(captured ? SDL_TRUE : SDL_FALSE) != 0) {
    Log(std::string("mouse capture failed: ") + SDL_GetError());
  }
}

}  // namespace platform::sdl
