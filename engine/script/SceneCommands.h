#pragma once

#include "engine/script/EventCommands.h"
#include "engine/script/EventRecord.h"

class CEventManager;

// The commands carried out by the current scene and its objects. Without a
// current scene, or without the named object, each completes at once.

// "fade" and "fadea" on an object (arg2 its name or "this") or, without arg2,
// the screen fade.
CommandEnd FadeCommand(CEventManager& events, const EventRecord& record);
CommandEnd FadeACommand(CEventManager& events, const EventRecord& record);
// "play" and "playa": an animation of the current scene by name, or the owner
// when it is one, starts with the event engine as its completion target;
// "play" waits for its "play".
CommandEnd PlayCommand(CEventManager& events, const EventRecord& record);
CommandEnd PlayACommand(CEventManager& events, const EventRecord& record);
CommandEnd HideCommand(CEventManager& events, const EventRecord& record);
CommandEnd ShowCommand(CEventManager& events, const EventRecord& record);
// "update": the scene's visibilities, then the game mode's Refresh.
CommandEnd UpdateCommand(CEventManager& events, const EventRecord& record);
CommandEnd UpdateMusicCommand(CEventManager& events, const EventRecord& record);
