/*
 * Draws the open conversation: portrait first, then text box, arrow, name and line over it.
 * DrawPortrait works out the alpha from the slot's fade and leaves it in boxAlpha_, which Render
 * then reads, so the portrait must come first.
 */
#include <algorithm>

#include "engine/resources/Numeric.h"
#include "engine/scene/2DObject.h"
#include "engine/ui/Dialogue.h"
#include "engine/ui/InterfaceManager.h"

namespace {

using State = PortraitSlot::State;

std::uint16_t Alpha(double opacity) { return TruncateTo<std::uint16_t>(opacity * CSceneObject::kOpaque); }

}  // namespace

void CDialogue::Render() {
  if (!active_) {
    return;
  }
  DrawPortrait();
  const DialogueLine* line = CurrentLine();
  if (line == nullptr) {
    return;
  }
  const bool changing = Slot().state == State::kChangingSpeaker;
  // During a change of speaker boxAlpha_ restarts from 0, which would make the box blink out, so
  // the box holds its own alpha while arrow and words fade in. Otherwise it follows the portrait
  // up to its cap: 100 stays 100, 255 becomes 224.
  const int boxAlpha = changing ? kTextBoxAlpha : std::min(boxAlpha_, kTextBoxAlpha);
  const auto alpha = static_cast<std::uint16_t>(boxAlpha_);
  if (textBox_) {
    textBox_->RenderAt(kTextBoxX, kTextBoxY, 0.0f, static_cast<std::uint16_t>(boxAlpha));
  }
  if (arrow_ && IsWaitingForInput()) {
    arrow_->RenderAt(kArrowX, kArrowY, 0.0f, alpha);
  }
  if (gInterfaceManager != nullptr) {
    gInterfaceManager->DrawText(kFont, kNameX, kNameY, kColour, line->speakerName, boxAlpha_);
    gInterfaceManager->DrawTextInRect(kFont, kTextRect, kColour, line->text, boxAlpha_, 0);
  }
}

void CDialogue::DrawPortrait() {
  const PortraitSlot& slot = Slot();
  const double progress = static_cast<double>(slot.progress);
  if (slot.state == State::kChangingSpeaker && slot.previousPortrait != nullptr) {
    slot.previousPortrait->RenderAt(kPortraitX, kPortraitY, 0.0f, Alpha(1.0 - progress));
  }
  std::uint16_t alpha = CSceneObject::kOpaque;
  if (slot.state == State::kFadingIn || slot.state == State::kChangingSpeaker) {
    alpha = Alpha(progress);
  } else if (slot.state == State::kFadingOut) {
    alpha = Alpha(1.0 - progress);
  }
  // Stored even when there is no portrait to draw, since the box and its text depend on it.
  boxAlpha_ = alpha;
  if (slot.state != State::kHidden && slot.portrait != nullptr) {
    slot.portrait->RenderAt(kPortraitX, kPortraitY, 0.0f, alpha);
  }
}
