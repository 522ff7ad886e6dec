#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/modes/GameModes.h"
#include "tests/support/ScopedCreators.h"
#include "town/Quillhaven.h"

// A town whose level script is a recorder: it writes down every game event
// the town tells the script and every dialogue it asks to play, and the
// script waits for the event the test sets.
class ScriptRecordingTown : public CQuillhaven {
 public:
  void ScriptNotify(std::int32_t event, CLot*, std::int32_t) override { events.push_back(event); }
  void SpawnDialogue(std::u16string_view command) override { dialogues.emplace_back(command); }
  std::int32_t GetScriptWaitEvent() const override { return waitEvent; }

  std::vector<std::int32_t> events;
  std::vector<std::u16string> dialogues;
  std::int32_t waitEvent = 0;
};

// While it lives, a scene of the town's game mode makes a ScriptRecordingTown.
class ScopedScriptRecordingTown {
 public:
  static ScriptRecordingTown* Current() { return dynamic_cast<ScriptRecordingTown*>(gPuzzle); }

 private:
  static std::unique_ptr<CPuzzle> Make() { return std::make_unique<ScriptRecordingTown>(); }

  ScopedCreators<std::u16string_view, GameModeCreator> creators_{&SetGameModeCreator, {{u"quillhaven", &Make}}};
};
