/*
 * Turns script commands into calls on the pop-up manager. The opening commands share one helper
 * and then hold the event queue until their word is reported back; closing a box holds nothing.
 */
#include "engine/script/BoxCommands.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <string_view>

#include "engine/resources/WideText.h"
#include "engine/ui/ButtonBox.h"
#include "engine/ui/PopupManager.h"

namespace {

CommandEnd OpenBox(std::int16_t type, std::u16string_view textKey) {
  if (gPopupManager == nullptr) {
    return CommandEnd::kAtOnce;
  }
  // The result is a wait whatever becomes of the box, so the queue stands still until the word
  // arrives or the queue is cleared.
  gPopupManager->ShowBox(type, textKey, false);
  return CommandEnd::kWaits;
}

// A number beyond the box types' range is still no box type: it stays out of range.
std::int16_t BoxTypeOf(std::u16string_view text) {
  // Clamped before the cast: 65537 becomes 32767, where a bare cast would wrap it to box type 1.
  return static_cast<std::int16_t>(std::clamp<int>(WideToInt(text), std::numeric_limits<std::int16_t>::min(),
                                                   std::numeric_limits<std::int16_t>::max()));
}

}  // namespace

CommandEnd ButtonBoxCommand(CEventManager&, const EventRecord& record) {
  return OpenBox(BoxTypeOf(record.arg1), record.arg2);
}

CommandEnd ClueBoxCommand(CEventManager&, const EventRecord& record) { return OpenBox(kClueBox, record.arg1); }

CommandEnd StoryBoxCommand(CEventManager&, const EventRecord& record) { return OpenBox(kStoryBox, record.arg1); }

CommandEnd LetterBoxCommand(CEventManager&, const EventRecord& record) { return OpenBox(kLetterBox, record.arg1); }

CommandEnd KillBoxCommand(CEventManager&, const EventRecord&) {
  if (gPopupManager != nullptr) {
    gPopupManager->CloseCurrent();
  }
  return CommandEnd::kAtOnce;
}
