// A desk tab's row of buttons: where they stand, which one a press or the
// mouse hits, the hover sound and the drawing.
#include "engine/core/AppState.h"
#include "engine/core/DebugLog.h"
#include "engine/resources/Numeric.h"
#include "engine/sound/SoundManager.h"
#include "desk/DeskTab.h"

// Puts every shown picture back at its place in the row, which also undoes the shift ButtonPress
// gives a hovered one. Ids without a picture take up no room.
void CDeskTab::LayOutRow() {
  row_.clear();
  const auto group = groups_.find(currentGroup_);
  if (buttonImages_.empty() || group == groups_.end()) {
    return;
  }
  for (const std::int32_t id : group->second) {
    if (C2DObject* image = ButtonSprite(id)) {
      row_.push_back({id, image});
    }
  }
  // Every button is taken to be as wide as BACK, so that a row of equal
  // buttons ends at the right edge.
  const C2DObject* back = ButtonSprite(kBackButton);
  const std::int32_t backWidth = back != nullptr ? back->width : 0;
  // With a right edge of 800, BACK 60 wide, a spacing of 10 and three buttons, x starts at 800 -
  // 70 * 3 = 590. Buttons of that width then stand at 590, 660 and 730, and the last picture ends
  // at 790, with one spacing after it.
  std::int32_t x = rowRightEdgeX_ - (backWidth + rowSpacing_) * static_cast<std::int32_t>(row_.size());
  for (const DeskRowButton& button : row_) {
    button.image->position.x = static_cast<float>(x);
    button.image->position.y = static_cast<float>(rowY_);
    x += button.image->width + rowSpacing_;
  }
}

bool CDeskTab::ButtonPress(std::int16_t x, std::int16_t y) {
  DebugLog(u"CDeskTab::ButtonPress");
  pressedButton_ = kNoButton;
  // Needed before the shift below: without fresh positions, repeated presses would move the
  // hovered picture further up and left each time.
  LayOutRow();
  for (const DeskRowButton& button : row_) {
    if (!IsButtonEnabled(button.id)) {
      continue;
    }
    // The hovered button is hit where it is drawn.
    if (button.image->scale.x > 1.0f) {
      button.image->position.x -= kHoverLift;
      button.image->position.y -= kHoverLift;
    }
    if (button.image->HitTest(x, y, true, false)) {
      pressedButton_ = button.id;
      return true;
    }
  }
  return false;
}

bool CDeskTab::MouseOver(std::int16_t x, std::int16_t y) {
  // Cleared before the walk, so a point that hits nothing leaves no button hovered or under the
  // mouse.
  hoveredButton_ = kNoButton;
  buttonUnderMouse_ = kNoButton;
  LayOutRow();
  for (const DeskRowButton& button : row_) {
    button.image->scale.x = 1.0f;
    button.image->scale.y = 1.0f;
    if (!button.image->HitTest(x, y, true, false)) {
      continue;
    }
    // A disabled button is noted too, but it does not grow and the walk goes on; a later button
    // that is also hit replaces it.
    buttonUnderMouse_ = button.id;
    if (IsButtonEnabled(button.id)) {
      // The walk stops here: buttons after this one keep their scale.
      button.image->scale.x = kHoverScale;
      button.image->scale.y = kHoverScale;
      hoveredButton_ = button.id;
      return true;
    }
  }
  return false;
}

void CDeskTab::Update(float) {
  // MouseOver rewrites hoveredButton_, so the old value is kept to play the sound on a change
  // only. Resting on a button stays silent; leaving it for an update and coming back plays it
  // again.
  const std::int32_t before = hoveredButton_;
  // While the tab is inactive the hovered button cannot change here, so no sound follows.
  if (active_) {
    MouseOver(TruncateTo<std::int16_t>(gMouseX), TruncateTo<std::int16_t>(gMouseY));
  }
  if (hoveredButton_ != kNoButton && hoveredButton_ != before && IsButtonEnabled(hoveredButton_) &&
      gSoundManager != nullptr) {
    gSoundManager->Play(kButtonOverSound, false, nullptr);
  }
}

void CDeskTab::Render() {
  if (!active_) {
    if (currentHeader_ != nullptr) {
      currentHeader_->RenderAt(static_cast<float>(currentHeaderPosition_.x),
                               static_cast<float>(currentHeaderPosition_.y), 0.0f, CSceneObject::kKeepAlpha);
    }
    return;
  }
  if (panel_) {
    panel_->RenderAt(static_cast<float>(panelPosition_.x), static_cast<float>(panelPosition_.y), 0.0f,
                     CSceneObject::kKeepAlpha);
  }
  if (currentHeader_ != nullptr) {
    currentHeader_->RenderAt(static_cast<float>(currentHeaderPosition_.x),
                             static_cast<float>(currentHeaderPosition_.y), 0.0f, CSceneObject::kKeepAlpha);
  }
  // Laid out again because a press may have shifted a picture since the last frame.
  LayOutRow();
  for (const DeskRowButton& button : row_) {
    const float x = button.image->position.x;
    const float y = button.image->position.y;
    if (!IsButtonEnabled(button.id)) {
      button.image->RenderAt(x, y, 0.0f, kDisabledAlpha);
    } else if (button.id == hoveredButton_) {
      // The lift goes only into the drawing coordinates; the picture's stored position stays at
      // its place in the row.
      button.image->RenderAt(x - kHoverLift, y - kHoverLift, 0.0f, CSceneObject::kKeepAlpha);
    } else {
      button.image->RenderAt(x, y, 0.0f, CSceneObject::kKeepAlpha);
    }
  }
}
