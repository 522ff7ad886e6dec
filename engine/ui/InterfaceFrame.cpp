#include "engine/core/AppState.h"
#include "engine/resources/Numeric.h"
#include "engine/scene/Scene.h"
#include "engine/ui/InterfaceManager.h"

void CInterfaceManager::Update(float dt) {
  UpdateBlink(dt);
  if (fadeDirection_ != FadeDirection::kNone) {
    UpdateFade(dt);
  }
  // Picked again every frame: the scene's objects come and go.
  hoverObject_ = gCurrentScene != nullptr && IsInputAllowed()
                     ? gCurrentScene->Pick(TruncateTo<std::int16_t>(gMouseX), TruncateTo<std::int16_t>(gMouseY))
                     : nullptr;
}

void CInterfaceManager::Render() {
  // An object's cursor shows only where a click would do something.
  const std::int16_t objectCursor =
      hoverObject_ != nullptr && IsInputAllowed() && hoverObject_->HasEvent() ? hoverObject_->GetCursor() : 0;
  DrawCursor(objectCursor);
  // The veil covers everything, the cursor too.
  if (fadeDirection_ != FadeDirection::kNone) {
    DrawFadeRect(fadeAlpha_);
  }
}
