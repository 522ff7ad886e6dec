#include "engine/script/EventManager.h"
#include "engine/ui/InterfaceManager.h"

void CInterfaceManager::StartFade(FadeDirection direction, ICompletionTarget* listener, std::int16_t step,
                                  float interval) {
  if (direction == FadeDirection::kOut) {
    fadeDirection_ = FadeDirection::kOut;
    fadeAlpha_ = 0;
    fadeStep_ = step;
  } else {
    fadeDirection_ = FadeDirection::kIn;
    fadeAlpha_ = 255;
    fadeStep_ = static_cast<std::int16_t>(-step);
  }
  // The first step comes one interval after the start.
  fadeInterval_ = interval;
  fadeTimer_ = interval;
  fadeListener_ = listener != nullptr ? listener : gEventManager;
}

void CInterfaceManager::UpdateFade(float dt) {
  // An ended fade, or a fade-out held black.
  if (fadeTimer_ <= 0.0f) {
    return;
  }
  fadeTimer_ -= dt;
  if (fadeTimer_ > 0.0f) {
    return;
  }
  // One step however long the frame was; the timer starts afresh rather than
  // carrying the rest over.
  fadeTimer_ = 0.0f;
  const int alpha = fadeAlpha_ + fadeStep_;
  // The state is final before the report: the report may start the next fade at once.
  if (alpha <= 0) {
    fadeAlpha_ = 0;
    fadeDirection_ = FadeDirection::kNone;
    ReportFadeDone();
  } else if (alpha >= 255) {
    // Black, and still counted as a fade until a fade in.
    fadeAlpha_ = 255;
    ReportFadeDone();
  } else {
    fadeAlpha_ = static_cast<std::int16_t>(alpha);
    fadeTimer_ = fadeInterval_;
  }
}

void CInterfaceManager::ReportFadeDone() {
  if (fadeListener_ != nullptr) {
    fadeListener_->EventDone(u"fade");
  }
}

void CInterfaceManager::SetFadedOut() {
  fadeDirection_ = FadeDirection::kOut;
  fadeAlpha_ = 255;
  fadeTimer_ = 0.0f;
}

void CInterfaceManager::ForgetFadeListener(const ICompletionTarget* listener) {
  if (fadeListener_ == listener) {
    fadeListener_ = nullptr;
  }
}
