#pragma once

#include <SDL.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/Platform.h"
#include "platform/Renderer.h"
#include "tests/program/GameFolder.h"

// The last frame the game showed, read back when a step first looks at it.
class Screen {
 public:
  explicit Screen(platform::IRenderer* renderer, int frame) : renderer_(renderer), frame_(frame) {}

  // The frames shown so far.
  int FrameNumber() const { return frame_; }
  std::uint32_t At(int x, int y);
  // Whether the pixel's colour lies within a few steps of the colour in each channel.
  bool Shows(int x, int y, std::uint32_t argb);
  // The pixels of the rectangle that show the colour.
  int CountShowing(std::uint32_t argb, const platform::Rect& rect);
  // The pixels of the rectangle whose colour passes the test.
  int CountWhere(const platform::Rect& rect, const std::function<bool(std::uint32_t argb)>& test);
  // Writes the frame as "<name>.png" under the build tree's scenario-frames
  // folder (by test), for a person to look at.
  void Save(const std::string& name);

 private:
  const platform::Frame& Pixels();

  platform::IRenderer* renderer_;
  int frame_;
  std::optional<platform::Frame> pixels_;
};

// What a step hands the game before the next frame: SDL's own events, as the
// system would send them, through the real window's translation.
class Input {
 public:
  void MoveTo(int x, int y);
  void LeftDown(int x, int y);
  void LeftUp(int x, int y);
  void Key(SDL_Keycode sym, SDL_Scancode scancode);
  void Type(const char* utf8);
  // The window's close button.
  void Close();
};

// One start of the real game, in this process: WinMain on the SDL platform
// (dummy video and audio, the software renderer) in the game folder, its
// clock stepped a fixed 50 ms a frame, and a list of steps run between
// frames that feed input and look at the frames and files. A step that waits
// in vain fails the test and closes the window, so the run always ends.
class GameRun {
 public:
  static constexpr int kFrameMilliseconds = 50;
  // Ten seconds of game time.
  static constexpr int kDefaultWait = 200;
  // The clock's step a frame while a fast wait waits: a few frames a second,
  // as a slow machine draws them, so long stretches of play cost few frames.
  static constexpr int kFastFrameMilliseconds = 200;

  explicit GameRun(const GameFolder& folder) : folder_(folder) {}

  // Waits, frame by frame, until the test holds.
  GameRun& WaitUntil(std::string what, std::function<bool(Screen&)> done, int frames = kDefaultWait);
  // As WaitUntil, with the clock stepped kFastFrameMilliseconds a frame
  // meanwhile and the frames not drawn; the step after it sees a drawn frame.
  GameRun& FastUntil(std::string what, std::function<bool(Screen&)> done, int frames);
  // Lets that many frames pass.
  GameRun& Wait(int frames);
  // Input for the next frame.
  GameRun& Then(std::string what, std::function<void(Input&)> act);
  // A press and release of the left button at a point, the mouse moved
  // there first, a frame apart each, as a player's hand does it.
  GameRun& Click(std::string what, std::function<platform::Point()> where);
  // Looks at the frame or the files without waiting; a failed check fails the test there.
  GameRun& Check(std::string what, std::function<void(Screen&)> check);

  // Runs the game until it ends by itself after the last step, or until the
  // steps close it. The game folder's environment is set for the run and the
  // shell's state is fresh at its start and at its end. WinMain's result.
  int Run();

 private:
  friend class ScenarioWindow;

  struct Step {
    enum class Kind { kWaitUntil, kPause, kAct, kCheck };
    Kind kind;
    std::string what;
    std::function<bool(Screen&)> done;
    std::function<void(Input&)> act;
    std::function<void(Screen&)> check;
    int frames = 0;
    int frameMilliseconds = kFrameMilliseconds;
  };

  // Between two frames: the clock moves on and the steps whose turn it is
  // run; the frame is drawn unless a fast wait waits.
  void BetweenFrames();
  void RunSteps();
  bool FastWaitPending() const;

  const GameFolder& folder_;
  std::vector<Step> steps_;
  size_t next_ = 0;
  int waited_ = 0;
  int frames_ = 0;
  bool closed_ = false;
  std::uint64_t milliseconds_ = 0;
  bool drawing_ = true;
  platform::IRenderer* renderer_ = nullptr;
};
