/*
 * Plays a sequence of tile blocks by stepping a frame index on a timer. LoadImage fills the frame
 * list, and Update counts down the frame timer while the state is forward or backward, calling
 * NextFrame when it runs out. NextFrame moves the index, plays the sound, and turns, loops or
 * finishes at the ends; SetFrameImage then points the inherited tileBlock_ at the block of that
 * index. The frame entries hold the references to the blocks, and tileBlock_ merely borrows one of
 * them, so ReleaseImage gives them back through the list.
 */
#include "engine/scene/2DAnimation.h"

#include <algorithm>
#include <limits>
#include <optional>
#include <string>

#include "engine/core/DebugLog.h"
#include "engine/script/CompletionTarget.h"
#include "engine/sound/SoundManager.h"

namespace {

// A frame's number is the two characters before its four-character extension.
constexpr size_t kNumberFromEnd = 6;

// In "bird07.png" the sixth and fifth characters from the end are "0" and "7", which gives 7. An
// extension of another length shifts the digits out of place.
std::optional<int> FrameNumberOf(std::u16string_view path) {
  if (path.size() < kNumberFromEnd) {
    return std::nullopt;
  }
  const char16_t tens = path[path.size() - kNumberFromEnd];
  const char16_t ones = path[path.size() - kNumberFromEnd + 1];
  if (tens < u'0' || tens > u'9' || ones < u'0' || ones > u'9') {
    return std::nullopt;
  }
  return (tens - u'0') * 10 + (ones - u'0');
}

// Needs a number from 0 to 99 and a path of at least six characters. LoadImage gets here only
// after FrameNumberOf has found digits in the same path.
void WriteFrameNumber(std::u16string& path, int number) {
  path[path.size() - kNumberFromEnd] = static_cast<char16_t>(u'0' + number / 10);
  path[path.size() - kNumberFromEnd + 1] = static_cast<char16_t>(u'0' + number % 10);
}

bool IsPlaying(std::uint16_t state) { return state == C2DAnimation::kForward || state == C2DAnimation::kBackward; }

}  // namespace

C2DAnimation::C2DAnimation() : C2DObject(kAnimationTag) { Reset(); }

C2DAnimation::~C2DAnimation() {
  // The image's own destructor would release only the current image.
  ReleaseImage();
}

float C2DAnimation::FrameSeconds() const {
  // A speed of nothing would never show the next frame, and a waiting "play" would wait for good.
  return 1.0f / (framesPerSecond > 0.0f ? framesPerSecond : kDefaultFramesPerSecond);
}

bool C2DAnimation::LoadImage(std::u16string_view path) {
  if (gTextureManager == nullptr) {
    return false;
  }
  std::u16string framePath(path);
  // A name without a number is a sequence of that one file.
  const std::optional<int> firstNumber = FrameNumberOf(framePath);
  // Starting an unnumbered name at the last number ends the loop after its single file, before
  // WriteFrameNumber could touch the name.
  int number = firstNumber.value_or(kLastFrameNumber);
  for (;;) {
    // The sequence ends at the first number without a file: asking for it is no load.
    if (!frames_.empty() && !ImageFileExists(framePath)) {
      break;
    }
    TileBlock* block = gTextureManager->Acquire(framePath);
    // A block that already has tiles is used as it is. When loading fails, the reference just
    // acquired is given back, since no entry will hold it.
    if (block->count == 0 && !LoadTiles(*block, framePath)) {
      gTextureManager->Release(block);
      break;
    }
    if (frames_.empty()) {
      tileBlock_ = block;
    }
    // The entry's number is its position from 0, not the number in the file name: a sequence that
    // begins at "bird05.png" has that file as frame 0.
    frames_.push_back({block, static_cast<std::uint16_t>(frames_.size())});
    // A third digit would overwrite the extension: the sequence ends at 99.
    if (number >= kLastFrameNumber) {
      break;
    }
    WriteFrameNumber(framePath, ++number);
  }
  if (!frames_.empty()) {
    TakeImageOf(*frames_.front().block);
  }
  // A shorter sequence than before must not leave the animation beyond its last frame.
  if (frame_ >= FrameCount()) {
    frame_ = static_cast<std::int16_t>(std::max(FrameCount() - 1, 0));
  }
  return !frames_.empty();
}

void C2DAnimation::ReleaseImage() {
  if (gTextureManager != nullptr) {
    for (const FrameEntry& entry : frames_) {
      gTextureManager->Release(entry.block);
    }
  }
  frames_.clear();
  // The current image was one of the frames, released with them.
  tileBlock_ = nullptr;
  C2DObject::ReleaseImage();
}

void C2DAnimation::Reset() {
  // startFrame is unsigned and frame_ signed, so the value is capped at 32767 to keep it from
  // turning negative.
  frame_ = static_cast<std::int16_t>(std::min<int>(startFrame, std::numeric_limits<std::int16_t>::max()));
  frameTimer_ = FrameSeconds();
  intervalTimer_ = playInterval;
  stepCount_ = 0;
  loopCount_ = 0;
  state_ = kStopped;
  SetFrameImage();
  if ((flags & kPlayContinuously) != 0) {
    if ((flags & kStartOff) == 0) {
      state_ = kForward;
    } else {
      // Must follow SetFrameImage, which would put the start frame's block back. With no block
      // set, the image stays empty until a frame is shown again.
      tileBlock_ = nullptr;
    }
  }
}

void C2DAnimation::SetFrameImage() {
  // A frame_ of -1 matches no entry, so an image hidden at the end of play is not brought back
  // here.
  const auto entry = std::find_if(frames_.begin(), frames_.end(),
                                  [this](const FrameEntry& frame) { return frame.number == frame_; });
  if (entry != frames_.end()) {
    tileBlock_ = entry->block;
  }
}

void C2DAnimation::SetPlayback(std::int16_t frame, std::uint16_t state) {
  const int last = std::max(0, FrameCount() - 1);
  frame_ = static_cast<std::int16_t>(std::clamp<int>(frame, 0, last));
  // The states are numbered from 0 to kFinished without gaps, so one comparison tells the known
  // ones. Timers and counters are left alone.
  state_ = state <= kFinished ? state : kStopped;
  SetFrameImage();
}

// Keeps the current frame and whatever is left on the frame timer; the interval timer and the
// counters begin afresh.
void C2DAnimation::Start() {
  intervalTimer_ = playInterval;
  stepCount_ = 0;
  loopCount_ = 0;
  state_ = (flags & kPlayIncrementally) != 0 ? resumeDirection_ : kForward;
  // Nothing to play: it is over at once rather than never.
  if (frames_.empty()) {
    state_ = kFinished;
    ReportPlayed();
    return;
  }
  // NextFrame plays sounds after moving on, so the sound of the frame that play starts from has to
  // be started here.
  if (gSoundManager != nullptr && soundFrame == frame_ && !sound.empty()) {
    gSoundManager->Stop(sound);
    gSoundManager->Play(sound, soundLoops, nullptr);
  }
}

void C2DAnimation::Update(float dt) {
  C2DObject::Update(dt);
  if (IsPlaying(state_)) {
    if (frameTimer_ > 0.0f) {
      frameTimer_ -= dt;
      if (frameTimer_ <= 0.0f) {
        // One update moves at most one frame and drops the excess time: at 10 frames a second a dt
        // of 0.25 still advances by one.
        frameTimer_ = FrameSeconds();
        NextFrame();
      }
    }
  } else if ((flags & kPlayAtIntervals) != 0 && intervalTimer_ > 0.0f) {
    // The interval runs down only while nothing plays, so the pause is measured from the end of
    // one run to the next start.
    intervalTimer_ -= dt;
    if (intervalTimer_ <= 0.0f) {
      Start();
    }
  }
}

void C2DAnimation::PlayFrameSound() {
  if (gSoundManager == nullptr || soundFrame != frame_ || sound.empty()) {
    return;
  }
  // A sound that does not loop is cut off and begins again each time its frame comes round, while
  // a looping one already running is left to continue.
  if (!soundLoops) {
    gSoundManager->Stop(sound);
  }
  if ((soundDirection == kBothDirections || soundDirection == state_) && !gSoundManager->IsPlaying(sound)) {
    gSoundManager->Play(sound, soundLoops, nullptr);
  }
}

void C2DAnimation::TurnTo(std::uint16_t direction) {
  if (state_ == kStopped) {
    resumeDirection_ = direction;
  } else {
    state_ = direction;
  }
}

bool C2DAnimation::LoopEnds() {
  ++loopCount_;
  // With loops at 0 or 1 the first loop is also the last.
  return loopCount_ >= loops;
}

void C2DAnimation::NextFrame() {
  frame_ = static_cast<std::int16_t>(state_ == kBackward ? frame_ - 1 : frame_ + 1);
  PlayFrameSound();
  // The step ends before the checks at the ends below. If this frame also reaches an end, TurnTo
  // finds the state stopped and changes the resume direction instead, so the next start goes the
  // right way.
  if ((flags & kPlayIncrementally) != 0 && ++stepCount_ >= framesPerStep) {
    resumeDirection_ = state_;
    state_ = kStopped;
    ReportPlayed();
  }
  const int count = FrameCount();
  if (frame_ >= count) {
    if ((flags & kReverseWhenDone) != 0) {
      // The last frame was shown one step earlier, so turning goes to the one before it. Four
      // frames played back and forth continuously run 0 1 2 3 2 1 0 1.
      frame_ = static_cast<std::int16_t>(count - 2);
      TurnTo(kBackward);
    } else {
      frame_ = 0;
      // LoopEnds counts as it tests, so it is reached only when looping is limited and play is not
      // continuous.
      if ((flags & kPlayContinuously) == 0 && ((flags & kLoopThenFinish) == 0 || LoopEnds())) {
        state_ = kFinished;
      }
    }
  }
  if (frame_ < 0 || (frame_ == 0 && (flags & kPlayIncrementally) != 0)) {
    frame_ = 0;
    if ((flags & kPlayContinuously) != 0) {
      frame_ = 1;
      state_ = kForward;
    } else if ((flags & kLoopThenFinish) == 0 || LoopEnds()) {
      state_ = kFinished;
    } else {
      frame_ = 1;
      TurnTo(kForward);
    }
  }
  if (state_ == kFinished) {
    resumeDirection_ = kForward;
    if ((flags & kHideWhenDone) != 0) {
      tileBlock_ = nullptr;
      // With -1 the SetFrameImage below finds no entry and the image stays hidden. The next start
      // then steps to frame 0.
      frame_ = -1;
    }
    // Comes after hiding and overrides it: with both flags set the last frame is shown.
    if ((flags & kStayOnLastFrame) != 0) {
      frame_ = static_cast<std::int16_t>(count - 1);
    }
    ReportPlayed();
  }
  SetFrameImage();
}

void C2DAnimation::ReportPlayed() {
  ICompletionTarget* target = CompletionTarget();
  if (target == nullptr) {
    return;
  }
  // Forgotten first: the report may start a command that sets a new target.
  SetCompletionTarget(nullptr);
  target->EventDone(u"play");
}

void C2DAnimation::OnClick() {
  if ((state_ == kFinished && (flags & kPlayOnce) != 0) || (flags & kPlayOnClick) == 0) {
    return;
  }
  // A click stops a continuous animation on its start frame, and that is all it does.
  if ((flags & kPlayContinuously) != 0 && IsPlaying(state_)) {
    Reset();
    // Reset sets a continuous animation playing again unless it starts off, so the stop has to
    // come after it.
    state_ = kStopped;
    return;
  }
  if (state_ == kForward) {
    return;
  }
  // Starting from the last frame would run past the end at the first step, so play goes back to
  // the beginning.
  if ((flags & kStayOnLastFrame) != 0 && frame_ == FrameCount() - 1) {
    frame_ = 0;
    SetFrameImage();
  }
  Start();
}

void C2DAnimation::SetVisible(bool on) {
  C2DObject::SetVisible(on);
  if (!on) {
    SetCompletionTarget(nullptr);
  }
}

void C2DAnimation::CopyFrom(const CSceneObject& other) {
  C2DObject::CopyFrom(other);
  // A source of another type supplies only the base settings; the reset follows either way.
  if (const auto* animation = dynamic_cast<const C2DAnimation*>(&other)) {
    flags = animation->flags;
    framesPerSecond = animation->framesPerSecond;
    playInterval = animation->playInterval;
    loops = animation->loops;
    framesPerStep = animation->framesPerStep;
  }
  Reset();
}

void C2DAnimation::VisitSubRecords(RecordVisitor& visitor) {
  C2DObject::VisitSubRecords(visitor);
  visitor.SubRecord(
      kAnimationRecordTag, CountRule::kCounted,
      [this](RecordVisitor& fields) {
        fields.Field("playFlags", flags);
        fields.Field("framesPerSecond", framesPerSecond);
        fields.Field("playInterval", playInterval);
        fields.Field("loops", loops);
        fields.Field("framesPerStep", framesPerStep);
        fields.Field("startFrame", startFrame);
        fields.Field("soundDirection", soundDirection);
      },
      [this] {
        // Written as a negation so that a NaN speed is caught as well. The reset comes after
        // reading because the timers and the first frame derive from the fields just read.
        if (!(framesPerSecond > 0.0f)) {
          DebugLog(u"Animation %s: no speed; it plays at %g frames a second", name, kDefaultFramesPerSecond);
        }
        Reset();
      });
}
