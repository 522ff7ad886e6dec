#include "engine/script/SceneCommands.h"

#include <cstdint>

#include "engine/modes/Puzzle.h"
#include "engine/resources/WideText.h"
#include "engine/scene/2DAnimation.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Tags.h"
#include "engine/script/EventManager.h"
#include "engine/ui/InterfaceManager.h"

namespace {

// "this" is the owner while there is one; any other name (and "this" without
// an owner) the first object of the current scene whose name contains it.
CSceneObject* NamedObject(const CEventManager& events, std::u16string_view name, std::uint16_t n) {
  if (EqualsNoCase(name, u"this") && events.Owner() != nullptr) {
    return events.Owner();
  }
  return gCurrentScene != nullptr ? gCurrentScene->FindObject(name, n, 0) : nullptr;
}

// The n of "hide" and "show": argument 2, 1 when empty.
std::uint16_t NumberOf(const EventRecord& record) {
  return record.arg2.empty() ? 1 : static_cast<std::uint16_t>(WideToInt(record.arg2));
}

// True when an object fade started.
bool StartObjectFade(CEventManager& events, const EventRecord& record, ICompletionTarget* target) {
  if (record.arg2.empty()) {
    return false;
  }
  CSceneObject* object = NamedObject(events, record.arg2, 1);
  if (object == nullptr) {
    return false;
  }
  object->StartFade(EqualsNoCase(record.arg1, u"in") ? FadeDirection::kIn : FadeDirection::kOut, target);
  return true;
}

// True when a screen fade started: not when the screen already is as asked.
// The screen fade reports to the event engine for "fadea" as well.
bool StartScreenFade(CEventManager& events, const EventRecord& record) {
  if (!record.arg2.empty() || gInterfaceManager == nullptr) {
    return false;
  }
  const FadeDirection now = gInterfaceManager->GetFadeDirection();
  if (EqualsNoCase(record.arg1, u"in")) {
    if (now == FadeDirection::kNone) {
      return false;
    }
    gInterfaceManager->StartFade(FadeDirection::kIn, &events, kScreenFadeStep, kScreenFadeInterval);
    return true;
  }
  if (now != FadeDirection::kNone && gInterfaceManager->GetFadeAlpha() == 255) {
    return false;
  }
  gInterfaceManager->StartFade(FadeDirection::kOut, &events, kScreenFadeStep, kScreenFadeInterval);
  return true;
}

// The animation of a "play" or "playa": the first animation of the current
// scene whose name contains argument 1, or without a name the owner when it
// is an animation. Only animations start; other objects of the name are passed over.
C2DAnimation* AnimationOfCommand(const CEventManager& events, const EventRecord& record) {
  CSceneObject* object = nullptr;
  if (!record.arg1.empty()) {
    object = gCurrentScene != nullptr ? gCurrentScene->FindObject(record.arg1, 1, kAnimationTag) : nullptr;
  } else {
    object = events.Owner();
  }
  return ObjectAs<C2DAnimation>(object);
}

// True when an animation started; it reports "play" to the event engine when it is done.
bool StartAnimation(CEventManager& events, const EventRecord& record) {
  C2DAnimation* animation = AnimationOfCommand(events, record);
  if (animation == nullptr) {
    return false;
  }
  animation->SetCompletionTarget(&events);
  animation->Start();
  return true;
}

}  // namespace

CommandEnd FadeCommand(CEventManager& events, const EventRecord& record) {
  const bool started = StartObjectFade(events, record, &events) || StartScreenFade(events, record);
  return started ? CommandEnd::kWaits : CommandEnd::kAtOnce;
}

CommandEnd FadeACommand(CEventManager& events, const EventRecord& record) {
  if (!StartObjectFade(events, record, nullptr)) {
    StartScreenFade(events, record);
  }
  return CommandEnd::kAtOnce;
}

CommandEnd PlayCommand(CEventManager& events, const EventRecord& record) {
  return StartAnimation(events, record) ? CommandEnd::kWaits : CommandEnd::kAtOnce;
}

CommandEnd PlayACommand(CEventManager& events, const EventRecord& record) {
  StartAnimation(events, record);
  return CommandEnd::kAtOnce;
}

CommandEnd HideCommand(CEventManager& events, const EventRecord& record) {
  if (CSceneObject* object = NamedObject(events, record.arg1, NumberOf(record))) {
    object->Hide();
  }
  return CommandEnd::kAtOnce;
}

CommandEnd ShowCommand(CEventManager&, const EventRecord& record) {
  if (gCurrentScene != nullptr) {
    if (CSceneObject* object = gCurrentScene->FindObject(record.arg1, NumberOf(record), 0)) {
      object->Show();
    }
  }
  return CommandEnd::kAtOnce;
}

CommandEnd UpdateCommand(CEventManager&, const EventRecord&) {
  if (gCurrentScene != nullptr) {
    gCurrentScene->UpdateVisibilities();
  }
  if (gPuzzle != nullptr) {
    gPuzzle->Refresh();
  }
  return CommandEnd::kAtOnce;
}

CommandEnd UpdateMusicCommand(CEventManager&, const EventRecord&) {
  if (gCurrentScene != nullptr) {
    gCurrentScene->StartMusic();
  }
  return CommandEnd::kAtOnce;
}
