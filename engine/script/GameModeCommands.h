#pragma once

#include "engine/script/EventCommands.h"
#include "engine/script/EventRecord.h"

class CEventManager;

// The commands carried out by the scene manager and the current game mode.
// Without them each completes at once.

// "scene": loads the named scene; waits for "scene" while a district scene
// loads in the next frame.
CommandEnd SceneCommand(CEventManager& events, const EventRecord& record);
// "puzzle": replaces the current game mode by the one named (or by none).
CommandEnd PuzzleCommand(CEventManager& events, const EventRecord& record);
// "action": the current game mode's OnAction with the three arguments.
CommandEnd ActionCommand(CEventManager& events, const EventRecord& record);
// "updatescene": the town's district shows its next green stage; elsewhere nothing.
CommandEnd UpdateSceneCommand(CEventManager& events, const EventRecord& record);
