#pragma once

// A recording platform for tests where the order of calls matters: every call
// the game makes is written, in order, to one log shared by the fakes.

#include <cstdint>
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/AudioMixer.h"
#include "platform/Platform.h"
#include "tests/support/RecordingRenderer.h"

class CallLog {
 public:
  void Add(std::string call) { calls_.push_back(std::move(call)); }
  const std::vector<std::string>& Calls() const { return calls_; }
  void Clear() { calls_.clear(); }
  // The calls that start with one of the prefixes, in order.
  std::vector<std::string> Only(std::initializer_list<std::string_view> prefixes) const;
  size_t Count(std::string_view call) const;
  // The position of the first such call, or the log's size when there is none.
  size_t IndexOf(std::string_view call) const;

 private:
  std::vector<std::string> calls_;
};

class FakeSystem final : public platform::ISystem {
 public:
  explicit FakeSystem(CallLog& log) : log_(log) {}

  void ShowMessageBox(std::u16string_view caption, std::u16string_view text) override;
  std::optional<platform::MemoryStatus> QueryMemory() const override;
  std::optional<platform::ScreenSize> QueryScreenSize() override;
  bool OpenUrl(std::string_view url) override;
  platform::InstanceLockResult AcquireInstanceLock(std::string_view titleUtf8) override;
  void ReleaseInstanceLock() override;
  std::uint64_t Milliseconds() const override { return milliseconds; }
  double Seconds() const override { return static_cast<double>(milliseconds) / 1000.0; }
  std::uint32_t RunSeed() const override;

  platform::InstanceLockResult lockResult = platform::InstanceLockResult::Acquired;
  std::optional<platform::MemoryStatus> memory = platform::MemoryStatus{8ull << 30, 4ull << 30};
  std::optional<platform::ScreenSize> screen = platform::ScreenSize{1920, 1080};
  std::uint64_t milliseconds = 0;  // the clock: tests move it
  std::uint32_t seed = 4242;
  // Runs when the instance lock is let go, to look at what is left then.
  std::function<void()> onReleaseLock;

 private:
  CallLog& log_;
};

class FakeWindow final : public platform::IWindow {
 public:
  explicit FakeWindow(CallLog& log) : log_(log) {}

  // Pops the next scripted event.
  bool PollEvent(platform::Event& event) override;
  // The same, and logs "wait". With nothing scripted it reports the window
  // closed, so a loop left waiting ends instead of hanging the test.
  bool WaitEvent(platform::Event& event, int timeoutMs) override;
  bool SetFullscreen(bool fullscreen) override;
  bool IsFullscreen() const override { return fullscreen; }
  bool IsMinimised() const override { return minimised; }
  void ShowCursor(bool shown) override;
  void ConfineCursor(const std::optional<platform::Rect>& logical) override;
  void CaptureMouse(bool captured) override;

  void Push(platform::EventType type);
  void Push(const platform::Event& event) { events.push_back(event); }

  std::deque<platform::Event> events;
  bool fullscreen = false;
  bool minimised = false;
  bool fullscreenFails = false;
  int polls = 0;

 private:
  CallLog& log_;
};

// Draws as the recording renderer does; clears, quads, presents and the
// device's loss and reset go to the log.
class FakeRenderer final : public RecordingRenderer {
 public:
  FakeRenderer(CallLog& log, FakeWindow& window) : RecordingRenderer(1024), log_(log), window_(window) {}

  void Clear(std::uint32_t argb) override;
  // Logs "quad": images draw through here.
  void DrawQuad(const platform::ITexture& texture, const platform::Matrix4& transform, std::uint32_t colour,
                platform::BlendMode blend, platform::Filter filter) override;
  // Logs "present"; after kMaxPresents frames it closes the window, so no
  // test loops for ever.
  platform::PresentResult Present() override;
  platform::DeviceState TestCooperativeLevel() override;
  bool Reset() override;
  float MaxPointSize() const override { return 32.0f; }
  void ForceDeviceLoss() override { lost = true; }

  static constexpr int kMaxPresents = 10000;

  int presents = 0;
  std::vector<std::uint32_t> clears;
  bool lost = false;
  // While lost: whether the cooperative test says it can be reset yet.
  bool resettable = true;
  int failingResets = 0;
  // Runs after each present with the number of frames presented so far.
  std::function<void(int)> onPresent;

 private:
  CallLog& log_;
  FakeWindow& window_;
};

class FakePlatform final : public platform::Platform {
 public:
  FakePlatform();

  const platform::PlatformServices& Services() const override { return services_; }
  // Logs "display <title> fullscreen|windowed".
  bool OpenDisplay(const platform::WindowOptions& options) override;
  void CloseDisplay() override;
  bool OpenAudio() override;
  void CloseAudio() override;

  CallLog log;
  FakeSystem system{log};
  FakeWindow window{log};
  FakeRenderer renderer{log, window};
  // Voices that play as the test mixes them.
  platform::AudioMixer audio;
  bool displayOpens = true;
  bool audioOpens = true;

 private:
  platform::PlatformServices services_;
};
