#include <cstdint>
#include <string>

#include "engine/modes/TownGame.h"
#include "engine/resources/WideText.h"
#include "engine/script/EventManager.h"
#include "engine/script/VariableStore.h"
#include "engine/ui/Dialogue.h"

namespace {

using State = PortraitSlot::State;

struct SaveKeys {
  std::u16string active;
  std::u16string index;
  std::u16string conversation;
};

SaveKeys KeysFor(std::int32_t number) {
  return {FormatW(u"%d_dialogue_active", number), FormatW(u"%d_dialogue_index", number),
          FormatW(u"%d_dialogue_conversation", number)};
}

// The conversation of the first "dialogue" command that the event engine runs
// or has queued and that starts one ("dialogue clear" starts none); null when none.
const std::u16string* QueuedConversation() {
  if (gEventManager == nullptr) {
    return nullptr;
  }
  for (const auto& record : gEventManager->Queue()) {
    if (EqualsNoCase(record->command, u"dialogue") && !EqualsNoCase(record->arg1, u"clear")) {
      return &record->arg1;
    }
  }
  return nullptr;
}

}  // namespace

std::int32_t CDialogue::SaveNumber(const ITownGame* town) {
  return town != nullptr && town->IsSandboxMode() ? town->GetSandboxLevel() : 0;
}

void CDialogue::SaveState() {
  // Only the town's level keeps a conversation: one that ends on another
  // screen must leave the level's saved conversation as it is.
  const ITownGame* town = CurrentTownGame();
  if (town == nullptr || gVariableStore == nullptr) {
    return;
  }
  const SaveKeys keys = KeysFor(SaveNumber(town));
  // A conversation fading out after "dialogue clear" is over: resumed, it
  // would stand open with nothing left to click.
  if (active_ && Slot().state != State::kFadingOut) {
    gVariableStore->SetTag(keys.active, 1);
    gVariableStore->SetTag(keys.index, static_cast<std::uint16_t>(index_));
    gVariableStore->SetState(keys.conversation, conversationId_);
    return;
  }
  // A conversation that the script has asked for and waits on, not begun yet,
  // resumes from its first line.
  const std::u16string* queued = QueuedConversation();
  if (queued != nullptr && ScriptWaitsForDialogue()) {
    gVariableStore->SetTag(keys.active, 1);
    gVariableStore->SetTag(keys.index, 0);
    gVariableStore->SetState(keys.conversation, *queued);
    return;
  }
  gVariableStore->SetTag(keys.active, 0);
}

void CDialogue::RestoreState() {
  if (gVariableStore == nullptr) {
    return;
  }
  const SaveKeys keys = KeysFor(SaveNumber(CurrentTownGame()));
  if (gVariableStore->GetTag(keys.active) != 1) {
    return;
  }
  std::u16string conversation;
  gVariableStore->GetState(keys.conversation, &conversation);
  // The tag holds the index as 16 bits with a sign.
  Resume(conversation, static_cast<std::int16_t>(gVariableStore->GetTag(keys.index)));
}
