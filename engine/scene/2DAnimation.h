#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/scene/2DObject.h"
#include "engine/scene/Tags.h"
#include "engine/scene/TextureManager.h"

// An image that plays a numbered sequence of frame files ("bird01.png",
// "bird02.png" ...): started by a click, continuously, at intervals, a few
// frames at a time, by the script command "play" or by code; it loops,
// plays back and forth, stops, hides or stays on its last frame when done,
// plays its sound at one frame and reports "play" to its completion target.
class C2DAnimation : public C2DObject {
 public:
  // Play flags.
  static constexpr std::uint32_t kPlayOnClick = 0x001;
  static constexpr std::uint32_t kPlayContinuously = 0x002;
  static constexpr std::uint32_t kPlayAtIntervals = 0x004;
  static constexpr std::uint32_t kPlayIncrementally = 0x008;
  static constexpr std::uint32_t kStartOff = 0x010;
  static constexpr std::uint32_t kLoopThenFinish = 0x020;
  static constexpr std::uint32_t kReverseWhenDone = 0x040;
  static constexpr std::uint32_t kPlayOnce = 0x080;
  static constexpr std::uint32_t kHideWhenDone = 0x100;
  static constexpr std::uint32_t kStayOnLastFrame = 0x200;

  // States; the two directions double as resume directions and sound directions.
  static constexpr std::uint16_t kStopped = 0;
  static constexpr std::uint16_t kForward = 1;
  static constexpr std::uint16_t kBackward = 2;
  static constexpr std::uint16_t kFinished = 3;
  // The sound direction that plays the sound both ways.
  static constexpr std::uint16_t kBothDirections = 0;

  static constexpr float kDefaultFramesPerSecond = 10.0f;
  // Frame numbers have two digits.
  static constexpr int kLastFrameNumber = 99;

  C2DAnimation();
  ~C2DAnimation() override;

  // The image's update, then the play timers.
  void Update(float dt) override;
  void OnClick() override;
  // The image's settings and the play settings, then a reset.
  void CopyFrom(const CSceneObject& other) override;
  // 'SPRT', then '2DSP', whose reading ends with a reset.
  void VisitSubRecords(RecordVisitor& visitor) override;
  // Switched off, it no longer reports to its completion target.
  void SetVisible(bool on) override;
  // The path names the first frame; the following numbers are loaded up to
  // the first one missing. False when not even the first is there.
  bool LoadImage(std::u16string_view path) override;
  void ReleaseImage() override;

  // Back to the start frame, stopped; a continuous animation plays on at once
  // unless it starts off.
  void Reset();
  // Plays from the current frame (an incremental one in its resume direction).
  void Start();
  // One frame on in the current direction, with the sound, the steps, the
  // turns at either end and the finish.
  void NextFrame();
  // Shows the current frame's image; a frame without an entry leaves the image as it is.
  void SetFrameImage();
  // Puts a saved animation back where it stood: the frame, kept within its
  // frames, and the state; a state it does not know stops it.
  void SetPlayback(std::int16_t frame, std::uint16_t state);

  std::int16_t Frame() const { return frame_; }
  std::uint16_t FrameCount() const { return static_cast<std::uint16_t>(frames_.size()); }
  std::uint16_t State() const { return state_; }

  std::uint32_t flags = kPlayOnClick;
  float framesPerSecond = kDefaultFramesPerSecond;
  // Seconds between two interval starts.
  float playInterval = 5.0f;
  // Loops played before the animation finishes (with kLoopThenFinish).
  std::uint16_t loops = 1;
  // Frames played per start when playing incrementally.
  std::uint16_t framesPerStep = 1;
  // Shown and played from after a reset.
  std::uint16_t startFrame = 0;
  // Whether the sound plays at its frame going both ways, only forward or only backward.
  std::uint16_t soundDirection = kBothDirections;

 private:
  struct FrameEntry {
    TileBlock* block = nullptr;
    std::uint16_t number = 0;
  };

  float FrameSeconds() const;
  // A direction taken at either end: a stopped animation keeps it for its next start.
  void TurnTo(std::uint16_t direction);
  // Counts a loop; true when that was the last one.
  bool LoopEnds();
  void PlayFrameSound();
  // Tells a waiting completion target "play", once.
  void ReportPlayed();

  std::vector<FrameEntry> frames_;
  // -1: none.
  std::int16_t frame_ = 0;
  float frameTimer_ = 1.0f / kDefaultFramesPerSecond;
  float intervalTimer_ = 5.0f;
  std::uint16_t stepCount_ = 0;
  std::uint16_t loopCount_ = 0;
  std::uint16_t state_ = kStopped;
  std::uint16_t resumeDirection_ = kForward;
};
