/*
 * Writes the game's platform calls as short strings into one shared log, so a test can check their
 * order across system, window, renderer and display. Tests script the answers through public
 * fields such as the event queue, lost and displayOpens. FakePlatform hands out the window,
 * renderer and audio through its services when they are opened and takes them back when they are
 * closed. Waiting on an empty queue and presenting too many frames both push a Destroy event,
 * which lets a running loop end.
 */
#include "tests/support/FakePlatform.h"

#include "engine/resources/WideText.h"

std::vector<std::string> CallLog::Only(std::initializer_list<std::string_view> prefixes) const {
  std::vector<std::string> matching;
  for (const std::string& call : calls_) {
    for (const std::string_view prefix : prefixes) {
      if (call.starts_with(prefix)) {
        matching.push_back(call);
        // Stops at the first match, so a call that fits two prefixes is listed once.
        break;
      }
    }
  }
  return matching;
}

size_t CallLog::Count(std::string_view call) const {
  size_t count = 0;
  for (const std::string& logged : calls_) {
    // The whole string has to match: counting "reset" leaves out "reset failed".
    count += logged == call ? 1u : 0u;
  }
  return count;
}

size_t CallLog::IndexOf(std::string_view call) const {
  for (size_t i = 0; i < calls_.size(); ++i) {
    if (calls_[i] == call) {
      return i;
    }
  }
  return calls_.size();
}

void FakeSystem::ShowMessageBox(std::u16string_view caption, std::u16string_view text) {
  log_.Add("box " + ToUtf8(caption) + "|" + ToUtf8(text));
}

std::optional<platform::MemoryStatus> FakeSystem::QueryMemory() const {
  log_.Add("memory");
  return memory;
}

std::optional<platform::ScreenSize> FakeSystem::QueryScreenSize() {
  log_.Add("screen");
  return screen;
}

bool FakeSystem::OpenUrl(std::string_view url) {
  log_.Add("url " + std::string(url));
  // Nothing is opened; the answer is the platform's own check of the address, so a refused one
  // fails here as well.
  return platform::IsOpenableUrl(url);
}

platform::InstanceLockResult FakeSystem::AcquireInstanceLock(std::string_view titleUtf8) {
  log_.Add("lock " + std::string(titleUtf8));
  return lockResult;
}

void FakeSystem::ReleaseInstanceLock() {
  log_.Add("unlock");
  // The hook is optional, and calling an empty std::function would throw.
  if (onReleaseLock) {
    onReleaseLock();
  }
}

std::uint32_t FakeSystem::RunSeed() const {
  log_.Add("seed");
  return seed;
}

bool FakeWindow::PollEvent(platform::Event& event) {
  // Polls are counted, even those that find nothing, but not logged, so a loop's idle polling
  // doesn't bury the other calls.
  ++polls;
  if (events.empty()) {
    return false;
  }
  event = events.front();
  events.pop_front();
  return true;
}

bool FakeWindow::WaitEvent(platform::Event& event, int) {
  log_.Add("wait");
  if (events.empty()) {
    Push(platform::EventType::Destroy);
  }
  event = events.front();
  events.pop_front();
  return true;
}

bool FakeWindow::SetFullscreen(bool wanted) {
  log_.Add(wanted ? "set fullscreen" : "set windowed");
  // The attempt is already in the log, and the window keeps the mode it had.
  if (fullscreenFails) {
    return false;
  }
  fullscreen = wanted;
  return true;
}

void FakeWindow::ShowCursor(bool shown) { log_.Add(shown ? "cursor shown" : "cursor hidden"); }

void FakeWindow::ConfineCursor(const std::optional<platform::Rect>& logical) {
  if (!logical) {
    log_.Add("confine none");
    return;
  }
  log_.Add("confine " + std::to_string(logical->left) + "," + std::to_string(logical->top) + "," +
           std::to_string(logical->right) + "," + std::to_string(logical->bottom));
}

void FakeWindow::CaptureMouse(bool captured) { log_.Add(captured ? "capture" : "release capture"); }

void FakeWindow::Push(platform::EventType type) {
  platform::Event event;
  event.type = type;
  events.push_back(event);
}

void FakeRenderer::Clear(std::uint32_t argb) {
  log_.Add("clear");
  clears.push_back(argb);
}

void FakeRenderer::DrawQuad(const platform::ITexture& texture, const platform::Matrix4& transform,
                            std::uint32_t colour, platform::BlendMode blend, platform::Filter filter) {
  log_.Add("quad");
  // The log keeps only the quad's place in the order; its texture, transform and colour are
  // recorded by the base class.
  RecordingRenderer::DrawQuad(texture, transform, colour, blend, filter);
}

platform::PresentResult FakeRenderer::Present() {
  log_.Add("present");
  // Counted before the hook runs, so the first frame passes 1.
  ++presents;
  if (onPresent) {
    onPresent(presents);
  }
  // From frame kMaxPresents on, each further present pushes another Destroy, so a loop that misses
  // one gets the next.
  if (presents >= kMaxPresents) {
    window_.Push(platform::EventType::Destroy);
  }
  // Read after the hook, so a hook that sets lost makes this same present report the loss.
  return lost ? platform::PresentResult::DeviceLost : platform::PresentResult::Ok;
}

platform::DeviceState FakeRenderer::TestCooperativeLevel() {
  log_.Add("test device");
  if (!lost) {
    return platform::DeviceState::Ok;
  }
  return resettable ? platform::DeviceState::NotReset : platform::DeviceState::Lost;
}

bool FakeRenderer::Reset() {
  // With failingResets at 2, two resets fail and leave the device lost, and the third one brings
  // it back.
  if (failingResets > 0) {
    --failingResets;
    log_.Add("reset failed");
    return false;
  }
  log_.Add("reset");
  lost = false;
  return true;
}

FakePlatform::FakePlatform() {
  services_.system = &system;
}

bool FakePlatform::OpenDisplay(const platform::WindowOptions& options) {
  log.Add("display " + ToUtf8(options.title) + (options.fullscreen ? " fullscreen" : " windowed"));
  // A display that fails to open is still logged, and the services stay as they were.
  if (!displayOpens) {
    return false;
  }
  window.fullscreen = options.fullscreen;
  services_.window = &window;
  services_.renderer = &renderer;
  return true;
}

void FakePlatform::CloseDisplay() {
  log.Add("close display");
  // Only the pointers are withdrawn; the window and renderer live as long as the platform, so a
  // test can still read their state after closing.
  services_.window = nullptr;
  services_.renderer = nullptr;
}

bool FakePlatform::OpenAudio() {
  log.Add("audio");
  // A failed opening also clears the pointer, so the game finds no audio service.
  services_.audio = audioOpens ? &audio : nullptr;
  return audioOpens;
}

void FakePlatform::CloseAudio() {
  log.Add("close audio");
  services_.audio = nullptr;
}
