/*
 * Handlers that pass a command's arguments to the scene manager, the puzzle or the town, and tell
 * the event engine by their result whether to wait.
 */
#include "engine/script/GameModeCommands.h"

#include "engine/core/DebugLog.h"
#include "engine/modes/GameModes.h"
#include "engine/modes/Puzzle.h"
#include "engine/modes/SceneManager.h"
#include "engine/modes/TownGame.h"

CommandEnd SceneCommand(CEventManager&, const EventRecord& record) {
  if (gSceneManager == nullptr) {
    DebugLog(u"scene %s: no scene manager", SceneOfCommand(record));
    return CommandEnd::kAtOnce;
  }
  // A true result lets the queue go on; a false one holds it until EventDone gets "scene".
  return gSceneManager->LoadScene(SceneOfCommand(record)) ? CommandEnd::kAtOnce : CommandEnd::kWaits;
}

CommandEnd PuzzleCommand(CEventManager&, const EventRecord& record) {
  // The old mode is deleted before its successor is created.
  DeleteCurrentGameMode();
  CreateGameMode(record.arg1, GameModeCaller::kPuzzleCommand);
  return CommandEnd::kAtOnce;
}

CommandEnd ActionCommand(CEventManager&, const EventRecord& record) {
  if (gPuzzle != nullptr) {
    gPuzzle->OnAction(record.arg1, record.arg2, record.arg3);
  }
  return CommandEnd::kAtOnce;
}

CommandEnd UpdateSceneCommand(CEventManager&, const EventRecord&) {
  if (ITownGame* town = CurrentTownGame()) {
    town->UpdateScene();
  }
  return CommandEnd::kAtOnce;
}
