// The level script. Without a script the game events go unheard, and the
// script waits for none.
#include "engine/modes/TownGame.h"
#include "town/GameEvents.h"
#include "town/Quillhaven.h"

// The dialogue box raises these by the engine's numbers.
static_assert(EVENT_DIALOGUE_TEXT_FINISHED == kEventDialogueTextFinished);
static_assert(EVENT_DIALOGUE_FINISHED == kEventDialogueFinished);

void CQuillhaven::ScriptNotify(std::int32_t, CLot*, std::int32_t) {}

std::int32_t CQuillhaven::GetScriptWaitEvent() const { return EVENT_NONE; }
