#pragma once

#include <memory>

#include "platform/Audio.h"
#include "platform/Fonts.h"
#include "platform/Renderer.h"
#include "platform/System.h"
#include "platform/Window.h"

namespace platform {

// The services the engine is handed at start-up. Window, renderer and audio
// are null until opened (audio stays null when there is no sound device: the
// game then runs silent).
struct PlatformServices {
  ISystem* system = nullptr;
  IFontLibrary* fonts = nullptr;
  IWindow* window = nullptr;
  IRenderer* renderer = nullptr;
  IAudioDevice* audio = nullptr;
};

// Owns the services. The system services and the fonts exist from the start;
// the display and the sound device are opened when the start-up gets to them.
class Platform {
 public:
  virtual ~Platform() = default;
  virtual const PlatformServices& Services() const = 0;

  // The window and its renderer; false (and a log line) when either fails.
  virtual bool OpenDisplay(const WindowOptions& options) = 0;
  virtual void CloseDisplay() = 0;
  virtual bool OpenAudio() = 0;
  virtual void CloseAudio() = 0;
};

// Whether the game's window can be seen: SDL's video reaches a display, or a
// video driver was asked for by name (SDL_VIDEODRIVER, as the tests ask for
// the dummy one). Without a display SDL would settle on a driver that draws
// where no one sees.
bool DisplayAvailable();

// SDL2 for window, renderer, sound and system services, FreeType for fonts.
std::unique_ptr<Platform> CreateSdlPlatform();

// A renderer drawing into memory with SDL's software renderer: no window, no
// video driver. For tests and tools.
std::unique_ptr<IRenderer> CreateHeadlessRenderer();

// The SDL sound device alone, or nothing without one.
std::unique_ptr<IAudioDevice> OpenSdlAudioDevice();

}  // namespace platform
