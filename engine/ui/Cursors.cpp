/*
 * Loads the two cursor images, keeps a blink timer and draws the mouse cursor, with a pulsing
 * image on top when asked for. UpdateBlink and DrawCursor share the timer and its flag: the first
 * moves them on, the second turns them into the pulse's alpha. LoadCursors must run before
 * anything is drawn, as DrawCursor uses both images unchecked.
 */
#include "engine/core/AppState.h"
#include "engine/core/DebugLog.h"
#include "engine/modes/Puzzle.h"
#include "engine/resources/Numeric.h"
#include "engine/scene/2DObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/InterfaceManager.h"

namespace {

// 1 / 0.33: the pulse rises from 0 to full over one blink period and falls
// back over the next.
constexpr double kPulseRate = 3.030303;

std::unique_ptr<C2DObject> LoadCursorImage(std::u16string_view path) {
  auto image = MakeImage(path);
  if (!image->HasTiles()) {
    DebugLog(u"Cursor image %s missing", path);
  }
  image->alphaFlag = true;
  return image;
}

}  // namespace

void CInterfaceManager::LoadCursors() {
  cursor_ = LoadCursorImage(u"interface\\cursor01.tga");
  pulse_ = LoadCursorImage(u"interface\\cursor02.tga");
}

void CInterfaceManager::UpdateBlink(float dt) {
  blinkTimer_ -= dt;
  if (blinkTimer_ <= 0.0f) {
    blinkTimer_ = kBlinkSeconds;
    blinkFlag_ = !blinkFlag_;
  }
}

void CInterfaceManager::DrawCursor(std::int16_t objectCursor) {
  // A cursor image that did not load draws nothing by itself.
  if (gCurrentScene == nullptr || gMouseOutside) {
    return;
  }
  std::int16_t kind = gPuzzle != nullptr ? gPuzzle->GetCursor() : 0;
  // Tested before the object's pulse is applied, so a puzzle that hides the cursor hides the pulse
  // too.
  if (kind == kNoCursor) {
    return;
  }
  if (objectCursor == kObjectPulseCursor) {
    kind = kPulsingCursor;
  }
  const float x = TruncateTo<std::int16_t>(gMouseX);
  const float y = TruncateTo<std::int16_t>(gMouseY);
  cursor_->RenderAt(x, y, cursor_->position.z, CSceneObject::kKeepAlpha);
  if (kind == kPulsingCursor) {
    // The flag picks the falling or the rising half, and both meet at full alpha when the timer
    // restarts. With the flag set and 0.165 seconds left, the alpha is 0.165 * 3.030303 * 255, cut
    // to 127.
    const double phase = static_cast<double>(blinkFlag_ ? blinkTimer_ : kBlinkSeconds - blinkTimer_);
    pulse_->RenderAt(x, y, cursor_->position.z, TruncateTo<std::uint8_t>(phase * kPulseRate * 255.0));
  }
}
