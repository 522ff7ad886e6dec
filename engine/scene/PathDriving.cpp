// The vehicle on its way: segment by segment, with the traffic's stops, the
// corner cross-fades, its depth among the scene's objects and its drawing.

#include "engine/resources/Numeric.h"
#include "engine/scene/Ease.h"
#include "engine/scene/Path.h"
#include "engine/ui/PopupManager.h"
#include "platform/Renderer.h"

void CPath::Update(float dt) {
  C2DObject::Update(dt);
  // Game time stands still under the pause veil; an ordinary box lets vehicles drive on.
  if (IsPauseDimming() || !active) {
    return;
  }
  // The pedals rest while the views blend.
  if (IsBike() && !crossFading_ && currentImage_ != nullptr) {
    currentImage_->Update(dt);
  }
  if (crossFading_) {
    fadeTime_ += kFadeClockSpeed * dt;
    float unused = 0.0f;
    Ease(EaseKind::kLinear, fadeTime_, 0.0f, static_cast<float>(kOpaque), 0.0f, 0.0f, kFadeLength, fade_, unused);
    if (fadeTime_ >= kFadeLength) {
      fadeTime_ = 0.0f;
      crossFading_ = false;
    }
  }
  if (stopped) {
    stoppedTime += dt;
  } else {
    segmentTime_ += dt;
    const RegionPoint from = PathPoint(static_cast<size_t>(current_));
    const RegionPoint to = PathPoint(static_cast<size_t>(next_));
    // A segment of two equal points takes no time: the vehicle stands on its end and passes on.
    const platform::Vector2 start{static_cast<float>(from.x), static_cast<float>(from.y)};
    Ease(EaseKind::kLinear, segmentTime_, start.x, static_cast<float>(to.x) - start.x, start.y,
         static_cast<float>(to.y) - start.y, segmentDuration_, position.x, position.y);
    if (segmentTime_ > segmentDuration_) {
      Turn();
    }
  }
  UpdateDepth();
}

void CPath::Turn() {
  current_ += step_;
  next_ += step_;
  segmentTime_ = 0.0f;
  if (current_ == end_) {
    active = false;
    return;
  }
  previousDirection_ = direction_;
  previousPosition_ = {position.x, position.y};
  previousXOffset_ = xOffset_;
  previousScale_ = viewScale_;
  previousImage_ = currentImage_;
  BeginSegment();
  checkPending = next_ != end_;
  if (direction_.x != previousDirection_.x || direction_.y != previousDirection_.y) {
    crossFading_ = true;
    fade_ = 0.0f;
    fadeTime_ = 0.0f;
  }
}

void CPath::UpdateDepth() {
  const bool onScreen = position.x >= 0.0f && position.x <= static_cast<float>(platform::kLogicalWidth) &&
                        position.y >= 0.0f && position.y <= static_cast<float>(platform::kLogicalHeight);
  if (!onScreen) {
    position.z = 0.0f;
    return;
  }
  // A car stands on its picture's lower half; a bike's picture is sorted by its centre.
  const float halfHeight = IsBike() || currentImage_ == nullptr ? 0.0f : currentImage_->height / 2.0f;
  position.z = position.y + halfHeight;
}

void CPath::Render() {
  if (!active || !IsVisible() || currentImage_ == nullptr) {
    return;
  }
  C2DObject::Render();
  const platform::Vector2 at{position.x, position.y};
  if (!crossFading_ || previousImage_ == nullptr) {
    DrawView(*currentImage_, at, xOffset_, viewScale_, kKeepAlpha);
    return;
  }
  // The outgoing view stays where the corner was reached while the incoming one drives on.
  DrawView(*previousImage_, previousPosition_, previousXOffset_, previousScale_,
           TruncateTo<std::uint16_t>(static_cast<float>(kOpaque) - fade_));
  DrawView(*currentImage_, at, xOffset_, viewScale_, TruncateTo<std::uint16_t>(fade_));
}

void CPath::DrawView(C2DObject& image, platform::Vector2 at, float xOffset, platform::Vector2 mirror,
                     std::uint16_t viewAlpha) {
  image.scale.x = mirror.x;
  image.scale.y = mirror.y;
  image.RenderAt(at.x + xOffset - image.width / 2.0f, at.y - image.height / 2.0f, 0.0f, viewAlpha);
}
