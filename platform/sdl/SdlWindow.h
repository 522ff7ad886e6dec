#pragma once

#include <SDL.h>

#include <deque>
#include <memory>

#include "platform/Window.h"
#include "platform/sdl/SdlSubsystem.h"

namespace platform::sdl {

class SdlWindow final : public IWindow {
 public:
  // Nothing, with a log line, when there is no video driver or no window.
  static std::unique_ptr<SdlWindow> Create(const WindowOptions& options);
  ~SdlWindow() override;
  SdlWindow(const SdlWindow&) = delete;
  SdlWindow& operator=(const SdlWindow&) = delete;

  bool PollEvent(Event& event) override;
  bool WaitEvent(Event& event, int timeoutMs) override;
  bool SetFullscreen(bool fullscreen) override;
  bool IsFullscreen() const override;
  bool IsMinimised() const override;
  void ShowCursor(bool shown) override;
  void ConfineCursor(const std::optional<Rect>& logical) override;
  void CaptureMouse(bool captured) override;

  SDL_Window* Handle() const { return window_; }
  // The renderer maps logical pixels to the window's for the cursor rectangle.
  void AttachRenderer(SDL_Renderer* renderer);

 private:
  SdlWindow(std::unique_ptr<SdlSubsystem> video, SDL_Window* window);
  bool TakePending(Event& event);

  std::unique_ptr<SdlSubsystem> video_;
  SDL_Window* window_;
  SDL_Renderer* renderer_ = nullptr;
  std::deque<Event> pending_;
};

}  // namespace platform::sdl
