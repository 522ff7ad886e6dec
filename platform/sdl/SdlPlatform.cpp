/*
 * Joins the SDL parts into one Platform. The system and fonts live as long as the object, while
 * display and audio can be opened and closed repeatedly. Callers reach everything through
 * services_, a table of plain pointers that mirrors the owning members, so each open or close must
 * change both.
 */
#include "platform/Platform.h"
#include "platform/sdl/SdlAudioDevice.h"
#include "platform/sdl/SdlRenderer.h"
#include "platform/sdl/SdlSubsystem.h"
#include "platform/sdl/SdlSystem.h"
#include "platform/sdl/SdlWindow.h"

namespace platform {
namespace {

class SdlPlatform final : public Platform {
 public:
  SdlPlatform() : fonts_(CreateFontLibrary()) {
    services_.system = &system_;
    services_.fonts = fonts_.get();
  }
  ~SdlPlatform() override {
    CloseAudio();
    CloseDisplay();
  }
  SdlPlatform(const SdlPlatform&) = delete;
  SdlPlatform& operator=(const SdlPlatform&) = delete;

  const PlatformServices& Services() const override { return services_; }

  bool OpenDisplay(const WindowOptions& options) override {
    // The old display goes first, so after a failed open both display pointers are null.
    CloseDisplay();
    auto window = sdl::SdlWindow::Create(options);
    if (!window) {
      return false;
    }
    // If this fails, the local window is destroyed on return and services_ never shows it.
    auto renderer = sdl::SdlRenderer::ForWindow(window->Handle());
    if (!renderer) {
      return false;
    }
    window->AttachRenderer(renderer->Handle());
    window_ = std::move(window);
    renderer_ = std::move(renderer);
    services_.window = window_.get();
    services_.renderer = renderer_.get();
    return true;
  }

  void CloseDisplay() override {
    // The table is cleared before the objects go, and the renderer goes before the window it was
    // made for.
    services_.renderer = nullptr;
    services_.window = nullptr;
    renderer_.reset();
    window_.reset();
  }

  bool OpenAudio() override {
    CloseAudio();
    audio_ = sdl::SdlAudioDevice::Open();
    // Null when Open failed.
    services_.audio = audio_.get();
    return audio_ != nullptr;
  }

  void CloseAudio() override {
    services_.audio = nullptr;
    audio_.reset();
  }

 private:
  // Declared first, so destroyed last, after everything below.
  sdl::SdlSystem system_;
  std::unique_ptr<IFontLibrary> fonts_;
  std::unique_ptr<sdl::SdlWindow> window_;
  std::unique_ptr<sdl::SdlRenderer> renderer_;
  std::unique_ptr<sdl::SdlAudioDevice> audio_;
  PlatformServices services_;
};

}  // namespace

// A driver named by AskedVideoDriver settles it; VideoIsVisible is then not called.
bool DisplayAvailable() { return sdl::AskedVideoDriver() != nullptr || sdl::VideoIsVisible(); }

std::unique_ptr<Platform> CreateSdlPlatform() { return std::make_unique<SdlPlatform>(); }

std::unique_ptr<IRenderer> CreateHeadlessRenderer() { return sdl::SdlRenderer::Headless(); }

std::unique_ptr<IAudioDevice> OpenSdlAudioDevice() { return sdl::SdlAudioDevice::Open(); }

}  // namespace platform
