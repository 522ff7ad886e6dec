// The level script: its lines read from the level file, the game events it
// waits for, and the dialogues played in front of it.
#include <algorithm>
#include <iterator>
#include <memory>
#include <vector>

#include "engine/core/DebugLog.h"
#include "engine/modes/TownGame.h"
#include "town/GameEvents.h"
#include "town/LevelFile.h"
#include "town/Lot.h"
#include "town/Quillhaven.h"
#include "town/ScriptGrammar.h"

// The dialogue box raises these by the engine's numbers.
static_assert(EVENT_DIALOGUE_TEXT_FINISHED == kEventDialogueTextFinished);
static_assert(EVENT_DIALOGUE_FINISHED == kEventDialogueFinished);

namespace {

// The end of a dialogue sequence: the portrait fades, and a moment later the player has the town back.
constexpr std::u16string_view kDialogueClear = u"dialogue clear";
constexpr float kDialoguePause = 0.5f;

}  // namespace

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

void CQuillhaven::ScriptNotify(std::int32_t event, CLot* lot, std::int32_t id) {
  // A pause that no command waits for would hold the player's clicks for
  // good: it ends as a met wait ends it. A wait further down the queue meets
  // a later report, as the pause goes on until then.
  if (event == EVENT_PAUSE_FINISHED && bvars[bScriptPause] &&
      std::none_of(script.begin(), script.end(), [](const std::unique_ptr<ScriptCommand>& command) {
        return command->opcode == ScriptCommand::kWaitForEvent && command->event == EVENT_PAUSE_FINISHED;
      })) {
    DebugLog(u"CQuillhaven::ScriptNotify - the pause ends: nothing waits for it");
    EndScriptPause();
  }
  if (FrontWait() != nullptr) {
    ScriptHandleWaitForEvent(event, lot, id);
  }
}

void CQuillhaven::ScriptHandleWaitForEvent(std::int32_t event, CLot* lot, std::int32_t id) {
  const ScriptCommand* wait = FrontWait();
  if (wait == nullptr || wait->event != event) {
    return;
  }
  bool met = false;
  switch (event) {
    case EVENT_LEVEL_START:
    case EVENT_LEVEL_END:
    case EVENT_DIALOGUE_TEXT_FINISHED:
    case EVENT_DIALOGUE_FINISHED:
    case EVENT_RESEARCH_FINISHED:
    case EVENT_MATERIALS_PURCHASE_FINISHED:
    case EVENT_SELL_ENERGY_CREDITS_FINISHED:
      met = true;
      break;
    case EVENT_BUTTON_PRESS:
      met = wait->buttons.contains(PressedButton());
      if (met) {
        bvars[bWaitButtonPress] = false;
      }
      break;
    case EVENT_TAB_PRESS:
      met = desk && desk->GetActiveTabIndex() == wait->tab;
      if (met) {
        bvars[bWaitTabPress] = false;
      }
      break;
    case EVENT_PAUSE_FINISHED:
      met = true;
      EndScriptPause();
      break;
    case EVENT_GOAL_REACHED:
      met = id == wait->goalNumber;
      break;
    case EVENT_LOT_CONSTRUCTION_START:
    case EVENT_LOT_CONSTRUCTION_FINISHED:
    case EVENT_LOT_DEMOLISH_START:
    case EVENT_LOT_DEMOLISH_FINISHED:
    case EVENT_LOT_UPGRADE_START:
    case EVENT_LOT_UPGRADE_FINISHED:
      met = wait->lotId <= -1 || (lot != nullptr && lot->LotId() == wait->lotId);
      break;
    case EVENT_LOT_SELECTED:
      met = wait->lots.contains(-1) || (lot != nullptr && wait->lots.contains(lot->LotId()));
      if (met) {
        bvars[bWaitLotSelected] = false;
      }
      break;
    case EVENT_CLICK:
      DebugLog(u"event click");
      met = true;
      break;
    default:
      break;
  }
  if (!met) {
    return;
  }
  script.pop_front();
  ExecuteScript();
}

void CQuillhaven::EndScriptPause() {
  bvars[bScriptPause] = false;
  fvars[fPauseElapsed] = 0.0f;
  fvars[fPauseTime] = 0.0f;
}

std::int32_t CQuillhaven::GetScriptWaitEvent() const {
  const ScriptCommand* wait = FrontWait();
  return wait != nullptr ? wait->event : -1;
}

void CQuillhaven::SpawnDialogue(std::u16string_view command) {
  DebugLog(u"CQuillhaven::SpawnDialogue: %s", command);
  if (FrontWait() != nullptr) {
    const std::int32_t waited = script.front()->event;
    if (waited == EVENT_BUTTON_PRESS && script.front()->buttons.contains(PressedButton())) {
      // The button the script waits for made this dialogue: its press is
      // met here, since the report that follows finds the dialogue's wait.
      bvars[bWaitButtonPress] = false;
      script.pop_front();
    } else if (waited == EVENT_BUTTON_PRESS) {
      bvars[bWaitButtonPress] = false;
    } else if (waited == EVENT_TAB_PRESS) {
      bvars[bWaitTabPress] = false;
    } else if (waited == EVENT_LOT_SELECTED) {
      bvars[bWaitLotSelected] = false;
    }
  }
  const auto make = [](ScriptCommand::Opcode opcode) {
    auto made = std::make_unique<ScriptCommand>();
    made->opcode = opcode;
    return made;
  };
  std::vector<std::unique_ptr<ScriptCommand>> sequence;
  sequence.push_back(make(ScriptCommand::kDisablePlayerInput));
  sequence.push_back(make(ScriptCommand::kSpawnEvent));
  sequence.back()->text = command;
  sequence.push_back(make(ScriptCommand::kWaitForEvent));
  sequence.back()->event = EVENT_DIALOGUE_FINISHED;
  sequence.push_back(make(ScriptCommand::kSpawnEvent));
  sequence.back()->text = kDialogueClear;
  sequence.push_back(make(ScriptCommand::kPause));
  sequence.back()->seconds = kDialoguePause;
  sequence.push_back(make(ScriptCommand::kWaitForEvent));
  sequence.back()->event = EVENT_PAUSE_FINISHED;
  sequence.push_back(make(ScriptCommand::kEnablePlayerInput));
  script.insert(script.begin(), std::make_move_iterator(sequence.begin()), std::make_move_iterator(sequence.end()));
  ExecuteScript();
}
