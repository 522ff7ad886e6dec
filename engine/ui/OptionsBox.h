#pragma once

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/ui/ButtonBox.h"

class CodeRequests;

// The options: a slider each for the music and sound volumes (levels 0 to
// 10, applied and saved when the knob is let go) and the fullscreen check
// box, applied when the box is confirmed.
class COptionsBox : public CButtonBox {
 public:
  static constexpr std::int32_t kMaxLevel = 10;
  // What is being dragged.
  static constexpr std::int16_t kNoDrag = 0;
  static constexpr std::int16_t kMusicDrag = 1;
  static constexpr std::int16_t kSoundDrag = 2;
  // What the player hears at the new sound level.
  static constexpr std::u16string_view kTestSound = u"sound\\soundtest.wav";

  // What it asks for of its own accord (engine/resources/CodeRequests.h):
  // the sound of the new sound level.
  static void AddCodeRequests(CodeRequests& requests);

  COptionsBox() = default;
  // Lets go of the mouse when the box goes mid-drag.
  ~COptionsBox() override;

  void Init(std::int16_t type, std::u16string_view textKey) override;
  // Fade and hover, then the dragged knob follows the mouse from level to level.
  void Update(float dt) override;
  void Render() override;
  // Done, the check box, or a press on a track that starts a drag.
  void OnMouseDown(std::int16_t x, std::int16_t y) override;
  // Ends a drag: the volume of the knob's level, applied and saved.
  void OnMouseUp(std::int16_t x, std::int16_t y) override;
  // Applies a changed fullscreen choice (a window needs a screen larger
  // than the game's), then closes.
  void OnConfirm() override;

  bool FullscreenChoice() const { return fullscreenChoice_; }
  std::int16_t Dragging() const { return dragging_; }
  std::int16_t DragPosition() const { return dragPosition_; }
  std::int16_t Step() const { return step_; }
  const platform::Rect& SoundTrack() const { return soundTrack_; }

 protected:
  std::vector<C2DObject*> OwnImages() override;

 private:
  // The x of the level nearest to the mouse x on the track.
  std::int16_t SnapToLevel(const platform::Rect& track, float mouseX) const;
  // The level of the knob at x on the track, 0 to 10.
  std::int32_t LevelAt(const platform::Rect& track, int x) const;
  // The x of the knob of a level on the track.
  int KnobX(const platform::Rect& track, std::int32_t level) const;
  const platform::Rect& DraggedTrack() const;
  void StopDragging();

  std::unique_ptr<C2DObject> knob_;
  std::unique_ptr<C2DObject> checkMark_;
  platform::Rect checkRect_;
  platform::Rect musicTrack_;
  platform::Rect soundTrack_;
  bool fullscreenChoice_ = false;
  std::int16_t step_ = 1;
  std::int16_t dragging_ = kNoDrag;
  std::int16_t dragPosition_ = 0;
};
