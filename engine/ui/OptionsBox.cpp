/*
 * Lets the player drag a knob for the music and sound volumes and tick fullscreen. A press on a
 * track starts a drag and captures the mouse, Update snaps the knob to the mouse, and the release
 * turns its position into a level in gSettings, applies it and saves. The check box changes a
 * local choice that takes effect in OnConfirm. Pixel positions and levels are tied together by
 * step_, which Init works out and both directions of the conversion use.
 */
#include "engine/ui/OptionsBox.h"

#include <algorithm>
#include <optional>

#include "engine/app/Shell.h"
#include "engine/core/AppState.h"
#include "engine/resources/CodeRequests.h"
#include "engine/script/EventManager.h"
#include "engine/sound/SoundManager.h"
#include "platform/Renderer.h"
#include "platform/System.h"
#include "platform/Window.h"

namespace {

constexpr int kDoneTopAboveBottom = 70;

constexpr platform::Rect kCheckRect = {129, 222, 260, 248};
constexpr platform::Rect kMusicTrack = {72, 116, 312, 139};
constexpr platform::Rect kSoundTrack = {72, 183, 312, 206};

// Without a window this does nothing, so a drag still works but is not followed outside.
void CaptureMouse(bool captured) {
  if (gPlatform.window != nullptr) {
    gPlatform.window->CaptureMouse(captured);
  }
}

void ApplyVolumes() {
  if (gSoundManager != nullptr) {
    gSoundManager->ApplyVolumes();
  }
}

// A window needs a screen larger than the game's in both directions.
bool ScreenTooSmallForWindow() {
  if (gPlatform.system == nullptr) {
    return false;
  }
  const std::optional<platform::ScreenSize> screen = gPlatform.system->QueryScreenSize();
  // A screen that equals the game's size in one direction already counts as too small. An unknown
  // size does not, so it never blocks the change to a window.
  return screen && (screen->width <= platform::kLogicalWidth || screen->height <= platform::kLogicalHeight);
}

}  // namespace

COptionsBox::~COptionsBox() {
  if (dragging_ != kNoDrag) {
    CaptureMouse(false);
  }
}

void COptionsBox::Init(std::int16_t type, std::u16string_view) {
  BeginInit(type);
  LoadBackground(u"interface\\optionsbox.png");
  knob_ = LoadBoxImage(u"interface\\slider.png");
  checkMark_ = LoadBoxImage(u"interface\\check.jpg");
  SetButton(0, u"interface\\done.png", u"interface\\done_over.png", {}, kDoneTopAboveBottom);
  checkRect_ = OnBackground(kCheckRect);
  musicTrack_ = OnBackground(kMusicTrack);
  soundTrack_ = OnBackground(kSoundTrack);
  // A knob as wide as the track would leave no room to move: the knob moves at least a pixel a level.
  step_ = static_cast<std::int16_t>(
      std::max(1, (soundTrack_.right - knob_->width - soundTrack_.left) / static_cast<int>(kMaxLevel)));
  fullscreenChoice_ = gSettings.fullscreen != 0;
  dragging_ = kNoDrag;
  dragPosition_ = 0;
}

std::int16_t COptionsBox::SnapToLevel(const platform::Rect& track, float mouseX) const {
  // Moves on a level while the mouse is past the midpoint to the next one. With left 72 and step
  // 20, mouse x 95 passes 82 but not 102, so the result is 92, level 1. A mouse left of the track
  // gives level 0, one far to the right level 10.
  int x = track.left;
  for (std::int32_t level = 0; level < kMaxLevel && static_cast<float>(x + step_ / 2) < mouseX; ++level) {
    x += step_;
  }
  return static_cast<std::int16_t>(x);
}

std::int32_t COptionsBox::LevelAt(const platform::Rect& track, int x) const {
  // The inverse of KnobX: with left 72 and step 20, x 92 gives (92 - 72) / 20 = 1.
  return std::clamp((x - track.left) / step_, 0, static_cast<int>(kMaxLevel));
}

int COptionsBox::KnobX(const platform::Rect& track, std::int32_t level) const {
  // The clamp keeps the knob on its track even if the settings hold a level out of range; 14 is
  // drawn as 10.
  return track.left + std::clamp(level, 0, kMaxLevel) * step_;
}

const platform::Rect& COptionsBox::DraggedTrack() const {
  // Meant for use during a drag: any state but the music drag yields the sound track.
  return dragging_ == kMusicDrag ? musicTrack_ : soundTrack_;
}

void COptionsBox::Update(float dt) {
  CButtonBox::Update(dt);
  if (dragging_ != kNoDrag) {
    dragPosition_ = SnapToLevel(DraggedTrack(), gMouseX);
  }
}

void COptionsBox::Render() {
  CButtonBox::Render();
  if (fullscreenChoice_) {
    RenderImage(checkMark_.get(), checkRect_.left, checkRect_.top);
  }
  // During a drag the setting still holds the old level, so the knob is drawn from dragPosition_
  // instead.
  const int musicX = dragging_ == kMusicDrag ? dragPosition_ : KnobX(musicTrack_, gSettings.music);
  RenderImage(knob_.get(), musicX, musicTrack_.top);
  const int soundX = dragging_ == kSoundDrag ? dragPosition_ : KnobX(soundTrack_, gSettings.sound);
  RenderImage(knob_.get(), soundX, soundTrack_.top);
}

void COptionsBox::OnMouseDown(std::int16_t x, std::int16_t y) {
  if (!IsUp()) {
    return;
  }
  // This may press Done and close the box; a drag must not start after that.
  CButtonBox::OnMouseDown(x, y);
  if (closing_) {
    return;
  }
  if (platform::Contains(checkRect_, x, y)) {
    fullscreenChoice_ = !fullscreenChoice_;
    PlayBoxSound(kBoxClickSound);
  }
  // A further press during a drag does not restart it or move it to the other track.
  if (dragging_ != kNoDrag) {
    return;
  }
  if (platform::Contains(musicTrack_, x, y)) {
    dragging_ = kMusicDrag;
  } else if (platform::Contains(soundTrack_, x, y)) {
    dragging_ = kSoundDrag;
  } else {
    return;
  }
  // Where the knob goes from the press on, so a release in the same frame takes it.
  dragPosition_ = SnapToLevel(DraggedTrack(), x);
  PlayBoxSound(kBoxClickSound);
  // The release is seen even outside the window.
  CaptureMouse(true);
}

// Whether the box is up is not asked here, so a drag still ends and is saved if the box began to
// fade out meanwhile.
void COptionsBox::OnMouseUp(std::int16_t, std::int16_t) {
  if (dragging_ == kMusicDrag) {
    gSettings.music = LevelAt(musicTrack_, dragPosition_);
    ApplyVolumes();
  } else if (dragging_ == kSoundDrag) {
    gSettings.sound = LevelAt(soundTrack_, dragPosition_);
    // The volumes are applied before the test sound starts, so that it is heard at the new level.
    ApplyVolumes();
    // The player hears the new level.
    PlayBoxSound(kTestSound);
  }
  if (dragging_ != kNoDrag) {
    SaveSettings();
  }
  StopDragging();
}

void COptionsBox::StopDragging() {
  dragging_ = kNoDrag;
  // Runs for a release without a drag too; the capture is then let go of all the same.
  CaptureMouse(false);
}

void COptionsBox::OnConfirm() {
  if (fullscreenChoice_ != (gSettings.fullscreen != 0)) {
    // Only the change from fullscreen to a window is tested; the way to fullscreen needs no room.
    if (!fullscreenChoice_ && ScreenTooSmallForWindow()) {
      // The choice goes back to fullscreen to agree with the setting, which stays unchanged.
      fullscreenChoice_ = true;
      if (gEventManager != nullptr) {
        gEventManager->RunCommands(u"buttonbox 11 resolution", nullptr);
      }
    } else {
      // A toggle takes no target, so it may run only when the choice differs from the setting;
      // otherwise it would move away from the choice.
      ToggleFullscreen();
    }
  }
  StartClosing();
  SaveSettings();
}

std::vector<C2DObject*> COptionsBox::OwnImages() { return {knob_.get(), checkMark_.get()}; }

void COptionsBox::AddCodeRequests(CodeRequests& requests) {
  requests.AddSounds(u"the options box", {kTestSound});
}
