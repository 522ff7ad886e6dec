// The level script: its lines read from the level file, the game events it
// waits for, and the dialogues played in front of it.
#include "engine/core/DebugLog.h"
#include "engine/modes/TownGame.h"
#include "town/GameEvents.h"
#include "town/LevelFile.h"
#include "town/Quillhaven.h"
#include "town/ScriptGrammar.h"

// The dialogue box raises these by the engine's numbers.
static_assert(EVENT_DIALOGUE_TEXT_FINISHED == kEventDialogueTextFinished);
static_assert(EVENT_DIALOGUE_FINISHED == kEventDialogueFinished);

void CQuillhaven::LoadLevelScript(ArchiveFile& file) {
  TokenMapNames names(data.tokens);
  LevelLine line;
  while (ReadLevelLine(file, line) && !line.Is(kLevelGoalsMarker)) {
    auto command = ParseScriptLine(line, names);
    if (!command) {
      DebugLog(u"CQuillhaven::LoadLevelScript :\n\t***** WARNING ***** could not parse script command: %s",
               line.Token(0));
      continue;
    }
    script.push_back(std::make_unique<ScriptCommand>(std::move(*command)));
  }
}

void CQuillhaven::ScriptNotify(std::int32_t, CLot*, std::int32_t) {}

std::int32_t CQuillhaven::GetScriptWaitEvent() const { return EVENT_NONE; }
