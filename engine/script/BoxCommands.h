#pragma once

#include "engine/script/EventCommands.h"
#include "engine/script/EventRecord.h"

class CEventManager;

// The commands carried out by the pop-up manager. Without it each completes at once.

// "buttonbox": opens a box of the type in argument 1 with the text key in
// argument 2; waits for "buttonbox".
CommandEnd ButtonBoxCommand(CEventManager& events, const EventRecord& record);
// "cluebox", "storybox" and "letterbox": their boxes with the text key in
// argument 1; each waits for its own word.
CommandEnd ClueBoxCommand(CEventManager& events, const EventRecord& record);
CommandEnd StoryBoxCommand(CEventManager& events, const EventRecord& record);
CommandEnd LetterBoxCommand(CEventManager& events, const EventRecord& record);
// "killbox": the current box goes at the next update, without its fade-out.
CommandEnd KillBoxCommand(CEventManager& events, const EventRecord& record);
