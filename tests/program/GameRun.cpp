/*
 * Plays a scripted scenario against the real game within the test process. Run prepares the
 * environment and folder, then hands WinMain a platform whose clock, window and renderer are
 * wrapped. The game's own event polling drives the script: once the queue is empty, the window
 * calls BetweenFrames, which moves the clock, runs the steps that are due and decides whether the
 * coming frame is drawn. Steps push SDL events and read pixels through a Screen made for that
 * turn. The clock, draw flag and renderer pointer live in GameRun and are shared by reference, so
 * the run must outlive the platform.
 */
#include "tests/program/GameRun.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <memory>
#include <utility>

#include "engine/app/Shell.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/CurrentDirectory.h"
#include "tests/support/ForwardingRenderer.h"
#include "tests/support/ImageWriter.h"
#include "tests/support/ScopedEnvironment.h"
#include "tests/support/SdlKeyEvents.h"
#include "tests/support/ShellState.h"

namespace {

namespace fs = std::filesystem;

constexpr int kColourTolerance = 12;

// The shift happens before the mask: 0xFF336699 with shift 8 gives 0x66, or 102. The result is
// signed so that differences can go below zero.
int Channel(std::uint32_t argb, int shift) { return static_cast<int>(argb >> shift & 0xFF); }

// Compares blue, green and red and ignores alpha. A difference of exactly 12 still passes: 0x80
// matches 0x8C but not 0x8D.
bool Near(std::uint32_t actual, std::uint32_t expected) {
  for (const int shift : {0, 8, 16}) {
    if (std::abs(Channel(actual, shift) - Channel(expected, shift)) > kColourTolerance) {
      return false;
    }
  }
  return true;
}

// SDL copies the event into its queue, so a local is enough. A filtered event returns 0 and fails
// here too; the assertion leaves only this function, and the step carries on.
void Push(SDL_Event event) { ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError(); }

SDL_Event MouseButton(Uint32 type, int x, int y) {
  SDL_Event event{};
  event.type = type;
  event.button.button = SDL_BUTTON_LEFT;
  event.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
  event.button.clicks = 1;
  event.button.x = x;
  event.button.y = y;
  return event;
}

}  // namespace

// The game's clock: fixed steps that the run moves on between frames, so a
// scenario plays the same however fast the machine draws. The rest is SDL's.
class ScenarioSystem final : public platform::ISystem {
 public:
  // Keeps a reference to the run's counter, so each advance in RunSteps shows in the next reading
  // without a call here.
  ScenarioSystem(platform::ISystem& inner, const std::uint64_t& milliseconds)
      : inner_(inner), milliseconds_(milliseconds) {}

  void ShowMessageBox(std::u16string_view caption, std::u16string_view text) override {
    inner_.ShowMessageBox(caption, text);
  }
  std::optional<platform::MemoryStatus> QueryMemory() const override { return inner_.QueryMemory(); }
  std::optional<platform::ScreenSize> QueryScreenSize() override { return inner_.QueryScreenSize(); }
  bool OpenUrl(std::string_view url) override { return inner_.OpenUrl(url); }
  platform::InstanceLockResult AcquireInstanceLock(std::string_view titleUtf8) override {
    return inner_.AcquireInstanceLock(titleUtf8);
  }
  void ReleaseInstanceLock() override { inner_.ReleaseInstanceLock(); }
  std::uint64_t Milliseconds() const override { return milliseconds_; }
  double Seconds() const override { return static_cast<double>(milliseconds_) / 1000.0; }
  // A constant seed, so that whatever the game draws from it repeats from run to run.
  std::uint32_t RunSeed() const override { return 20240601u; }

 private:
  platform::ISystem& inner_;
  const std::uint64_t& milliseconds_;
};

// The real window; when it has nothing left before a frame, the run's steps
// get their turn, and what they push comes before that frame.
class ScenarioWindow final : public platform::IWindow {
 public:
  ScenarioWindow(platform::IWindow& inner, GameRun& run) : inner_(inner), run_(run) {}

  bool PollEvent(platform::Event& event) override {
    if (inner_.PollEvent(event)) {
      return true;
    }
    // The flag gives the steps one turn per frame. While their events drain, polling returns true
    // and the flag stays set; the next empty poll skips the steps, clears the flag and lets the
    // frame run. Without it, steps that push input could run again before any frame had shown its
    // effect.
    if (!stepsHadTheirTurn_) {
      stepsHadTheirTurn_ = true;
      run_.BetweenFrames();
      if (inner_.PollEvent(event)) {
        return true;
      }
    }
    // Now the frame runs.
    stepsHadTheirTurn_ = false;
    return false;
  }
  // Goes straight to the real window, so the steps get no turn and the clock stands still during
  // this call.
  bool WaitEvent(platform::Event& event, int timeoutMs) override { return inner_.WaitEvent(event, timeoutMs); }
  bool SetFullscreen(bool fullscreen) override { return inner_.SetFullscreen(fullscreen); }
  bool IsFullscreen() const override { return inner_.IsFullscreen(); }
  bool IsMinimised() const override { return inner_.IsMinimised(); }
  void ShowCursor(bool shown) override { inner_.ShowCursor(shown); }
  void ConfineCursor(const std::optional<platform::Rect>& logical) override { inner_.ConfineCursor(logical); }
  void CaptureMouse(bool captured) override { inner_.CaptureMouse(captured); }

 private:
  platform::IWindow& inner_;
  GameRun& run_;
  bool stepsHadTheirTurn_ = false;
};

// The real renderer, which draws nothing while a fast wait waits: those
// frames are for the game's time to pass, and no step looks at them.
class ScenarioRenderer final : public ForwardingRenderer {
 public:
  // The flag is held by reference because BetweenFrames may change it before each frame, while
  // this wrapper stays in place.
  ScenarioRenderer(platform::IRenderer& inner, const bool& drawing) : ForwardingRenderer(inner), drawing_(drawing) {}

  void Clear(std::uint32_t argb) override {
    if (drawing_) {
      ForwardingRenderer::Clear(argb);
    }
  }
  void DrawQuad(const platform::ITexture& texture, const platform::Matrix4& transform, std::uint32_t colour,
                platform::BlendMode blend, platform::Filter filter) override {
    if (drawing_) {
      ForwardingRenderer::DrawQuad(texture, transform, colour, blend, filter);
    }
  }
  void DrawTriangles(const platform::ITexture* texture, std::span<const platform::Vertex> vertices,
                     platform::BlendMode blend, platform::Filter filter) override {
    if (drawing_) {
      ForwardingRenderer::DrawTriangles(texture, vertices, blend, filter);
    }
  }
  void FillRect(float x, float y, float width, float height, std::uint32_t colour, platform::BlendMode blend) override {
    if (drawing_) {
      ForwardingRenderer::FillRect(x, y, width, height, colour, blend);
    }
  }
  void DrawLine(float x1, float y1, float x2, float y2, std::uint32_t colour, platform::BlendMode blend) override {
    if (drawing_) {
      ForwardingRenderer::DrawLine(x1, y1, x2, y2, colour, blend);
    }
  }

 private:
  const bool& drawing_;
};

namespace {

// The SDL platform with the run's clock, window and renderer in place of its own.
class ScenarioPlatform final : public platform::Platform {
 public:
  ScenarioPlatform(GameRun& run, const std::uint64_t& milliseconds, const bool& drawing,
                   platform::IRenderer*& renderer)
      : inner_(platform::CreateSdlPlatform()),
        system_(*inner_->Services().system, milliseconds),
        run_(run),
        drawing_(drawing),
        renderer_(renderer) {
    Refresh();
  }

  const platform::PlatformServices& Services() const override { return services_; }
  bool OpenDisplay(const platform::WindowOptions& options) override {
    const bool opened = inner_->OpenDisplay(options);
    // The wrapper refers to the window the inner platform has just opened, so it is made anew on
    // each opening and is null when there is no window.
    window_ = inner_->Services().window != nullptr
                  ? std::make_unique<ScenarioWindow>(*inner_->Services().window, run_)
                  : nullptr;
    Refresh();
    return opened;
  }
  void CloseDisplay() override {
    inner_->CloseDisplay();
    window_.reset();
    Refresh();
  }
  bool OpenAudio() override {
    const bool opened = inner_->OpenAudio();
    Refresh();
    return opened;
  }
  void CloseAudio() override {
    inner_->CloseAudio();
    Refresh();
  }

 private:
  // Rebuilds the services handed to the game after each change in the inner platform. Copying them
  // afresh drops the replacements, so the clock, window and renderer have to be put back each
  // time.
  void Refresh() {
    services_ = inner_->Services();
    services_.system = &system_;
    services_.window = window_.get();
    // The wrapper is kept while the real renderer is the same, so opening audio, for instance,
    // doesn't invalidate a renderer pointer the game already holds.
    if (services_.renderer == nullptr) {
      drawer_.reset();
    } else if (drawer_ == nullptr || &drawer_->Target() != services_.renderer) {
      drawer_ = std::make_unique<ScenarioRenderer>(*services_.renderer, drawing_);
    }
    // The steps read the frames from the real renderer.
    renderer_ = services_.renderer;
    services_.renderer = drawer_.get();
  }

  // Declared first because system_ is built from its services; members are destroyed in reverse,
  // so the wrappers go before what they refer to.
  std::unique_ptr<platform::Platform> inner_;
  ScenarioSystem system_;
  GameRun& run_;
  const bool& drawing_;
  platform::IRenderer*& renderer_;
  std::unique_ptr<ScenarioRenderer> drawer_;
  std::unique_ptr<ScenarioWindow> window_;
  platform::PlatformServices services_;
};

}  // namespace

const platform::Frame& Screen::Pixels() {
  // The read-back is done once per Screen, so all steps of one turn share the same pixels.
  if (!pixels_) {
    pixels_ = renderer_ != nullptr ? renderer_->ReadPixels() : platform::Frame{};
  }
  return *pixels_;
}

std::uint32_t Screen::At(int x, int y) {
  const platform::Frame& frame = Pixels();
  // Off the frame, the test fails but goes on with 0, which a comparison with black would still
  // accept.
  if (x < 0 || y < 0 || x >= frame.width || y >= frame.height) {
    ADD_FAILURE() << "(" << x << ", " << y << ") lies off the frame";
    return 0;
  }
  return frame.At(x, y);
}

bool Screen::Shows(int x, int y, std::uint32_t argb) { return Near(At(x, y), argb); }

int Screen::CountShowing(std::uint32_t argb, const platform::Rect& rect) {
  return CountWhere(rect, [argb](std::uint32_t pixel) { return Near(pixel, argb); });
}

int Screen::CountWhere(const platform::Rect& rect, const std::function<bool(std::uint32_t argb)>& test) {
  int count = 0;
  // Right and bottom are exclusive: left 10, right 12, top 5, bottom 8 covers 2 by 3, so 6 pixels.
  // An empty or inverted rectangle counts 0.
  for (int y = rect.top; y < rect.bottom; ++y) {
    for (int x = rect.left; x < rect.right; ++x) {
      count += test(At(x, y)) ? 1 : 0;
    }
  }
  return count;
}

void Screen::Save(const std::string& name) {
  const platform::Frame& frame = Pixels();
  const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
  const fs::path folder = fs::path(QH_SCENARIO_FRAMES) /
                          (std::string(test->test_suite_name()) + "." + test->name());
  // Names of parameterised tests contain slashes, which become nested folders, so all levels are
  // created.
  fs::create_directories(folder);
  const auto png = WritePng(frame.width, frame.height, frame.pixels, PngKind::Rgb);
  std::ofstream(folder / (name + ".png"), std::ios::binary)
      .write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
}

void Input::MoveTo(int x, int y) {
  SDL_Event event{};
  event.type = SDL_MOUSEMOTION;
  event.motion.x = x;
  event.motion.y = y;
  Push(event);
}

void Input::LeftDown(int x, int y) { Push(MouseButton(SDL_MOUSEBUTTONDOWN, x, y)); }

void Input::LeftUp(int x, int y) { Push(MouseButton(SDL_MOUSEBUTTONUP, x, y)); }

void Input::Key(SDL_Keycode sym, SDL_Scancode scancode) { Push(SdlKeyDown(sym, scancode)); }

void Input::Type(const char* utf8) { Push(SdlTextInput(utf8)); }

void Input::Close() {
  SDL_Event event{};
  event.type = SDL_QUIT;
  Push(event);
}

GameRun& GameRun::WaitUntil(std::string what, std::function<bool(Screen&)> done, int frames) {
  steps_.push_back({Step::Kind::kWaitUntil, std::move(what), std::move(done), {}, {}, frames});
  return *this;
}

GameRun& GameRun::FastUntil(std::string what, std::function<bool(Screen&)> done, int frames) {
  WaitUntil(std::move(what), std::move(done), frames);
  // Changes the step that WaitUntil has just appended. The limit still counts frames, so 100 of
  // them here are 20 seconds of game time instead of 5.
  steps_.back().frameMilliseconds = kFastFrameMilliseconds;
  return *this;
}

GameRun& GameRun::Wait(int frames) {
  steps_.push_back({Step::Kind::kPause, std::to_string(frames) + " frames", {}, {}, {}, frames});
  return *this;
}

GameRun& GameRun::Then(std::string what, std::function<void(Input&)> act) {
  steps_.push_back({Step::Kind::kAct, std::move(what), {}, std::move(act), {}, 0});
  return *this;
}

GameRun& GameRun::Click(std::string what, std::function<platform::Point()> where) {
  // The place is asked for only when the first step runs, not when the script is built. The three
  // closures share the answer, so press and release land where the mouse went even if the target
  // has moved since.
  auto point = std::make_shared<platform::Point>();
  Then(what + ": the mouse goes there", [point, where](Input& input) {
    *point = where();
    input.MoveTo(point->x, point->y);
  });
  Then(what + ": pressed", [point](Input& input) { input.LeftDown(point->x, point->y); });
  return Then(what + ": let go", [point](Input& input) { input.LeftUp(point->x, point->y); });
}

GameRun& GameRun::Check(std::string what, std::function<void(Screen&)> check) {
  steps_.push_back({Step::Kind::kCheck, std::move(what), {}, {}, std::move(check), 0});
  return *this;
}

bool GameRun::FastWaitPending() const {
  // The step's clock rate is what marks a fast wait; only FastUntil sets one that differs from the
  // default.
  return next_ < steps_.size() && steps_[next_].frameMilliseconds != kFrameMilliseconds;
}

void GameRun::BetweenFrames() {
  // The steps go first: one of them may end a fast wait, and then the coming frame must already be
  // drawn.
  RunSteps();
  drawing_ = !FastWaitPending();
}

void GameRun::RunSteps() {
  // No frame has passed before the first turn, so the clock starts at 0. Later turns add the time
  // of the step that was waiting during the last frame.
  if (frames_ > 0) {
    milliseconds_ += static_cast<std::uint64_t>(next_ < steps_.size() ? steps_[next_].frameMilliseconds : kFrameMilliseconds);
  }
  Screen screen(renderer_, frames_++);
  Input input;
  while (!closed_ && next_ < steps_.size()) {
    Step& step = steps_[next_];
    SCOPED_TRACE("step: " + step.what);
    // Checks take no frame, so several in a row look at the same screen.
    if (step.kind == Step::Kind::kCheck) {
      step.check(screen);
      ++next_;
      continue;
    }
    if (step.kind == Step::Kind::kAct) {
      step.act(input);
      ++next_;
      // What it pushed comes before the next frame; the next step looks after it.
      return;
    }
    if (step.kind == Step::Kind::kWaitUntil && step.done(screen)) {
      ++next_;
      waited_ = 0;
      // The next step looks at a frame drawn after the fast wait.
      if (step.frameMilliseconds != kFrameMilliseconds) {
        return;
      }
      continue;
    }
    // The turn that reaches a wait counts as the first. Wait(3) returns on turns 1, 2 and 3 and
    // moves on in turn 4, after three frames. A condition is tested before this count, so it gets
    // one last look after its final frame.
    if (++waited_ <= step.frames) {
      return;
    }
    waited_ = 0;
    if (step.kind == Step::Kind::kPause) {
      ++next_;
      continue;
    }
    screen.Save("timed out");
    ADD_FAILURE() << "waited " << step.frames << " frames in vain for: " << step.what;
    // Stops the script while the game closes, which may take more frames. The position stays on
    // this step, so the check at the end of Run fails as well and names it.
    closed_ = true;
    input.Close();
    return;
  }
  // After the last step the game must end by itself in good time.
  if (!closed_ && ++waited_ > kDefaultWait) {
    ADD_FAILURE() << "the game did not end after its last step";
    closed_ = true;
    input.Close();
  }
}

int GameRun::Run() {
  // Starting from zero lets the same list of steps be run again.
  next_ = 0;
  waited_ = 0;
  frames_ = 0;
  closed_ = false;
  milliseconds_ = 0;
  drawing_ = true;
  ScopedEnvironment environment;
  for (const auto& [name, value] : HeadlessGameVariables(folder_.Root())) {
    // The game's trace would only crowd the test's output.
    if (name != "QUILLHAVEN_LOG") {
      environment.Set(name, value);
    }
  }
  // Environment and folder are in place before the platform is created, since SDL picks its
  // drivers from the environment when it starts.
  const ScopedCurrentDirectory inGameFolder(folder_.Game());
  ResetShellState();
  int result = -1;
  {
    // The inner scope destroys the platform before the renderer pointer is cleared and the shell's
    // state reset.
    ScenarioPlatform platform(*this, milliseconds_, drawing_, renderer_);
    result = WinMain(platform);
  }
  renderer_ = nullptr;
  ResetShellState();
  // Catches a game that quits early, even when its result looks normal; the text avoids indexing
  // past the last step.
  EXPECT_EQ(next_, steps_.size()) << "the game ended before the step: "
                                  << (next_ < steps_.size() ? steps_[next_].what : std::string());
  return result;
}
