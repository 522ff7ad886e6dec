#include "engine/script/EventCommands.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <iterator>
#include <string_view>

#include "engine/app/Shell.h"
#include "engine/core/DebugLog.h"
#include "engine/resources/WideText.h"
#include "engine/script/BoxCommands.h"
#include "engine/script/EventManager.h"
#include "engine/script/GameModeCommands.h"
#include "engine/script/Random.h"
#include "engine/script/SceneCommands.h"
#include "engine/script/VariableStore.h"
#include "engine/sound/SoundManager.h"
#include "engine/ui/Dialogue.h"

namespace {

using CommandHandler = CommandEnd (*)(CEventManager&, const EventRecord&);

// Also the end of every command whose receiver is missing.
CommandEnd AtOnce(CEventManager&, const EventRecord&) { return CommandEnd::kAtOnce; }

CommandEnd Lock(CEventManager& events, const EventRecord&) {
  events.SetLocked(true);
  return CommandEnd::kAtOnce;
}

CommandEnd Unlock(CEventManager& events, const EventRecord&) {
  events.SetLocked(false);
  return CommandEnd::kAtOnce;
}

// A wait that could never count down would hold the queue, and the locked
// input, for good: without a positive duration it ends at once.
CommandEnd Wait(CEventManager& events, const EventRecord& record) {
  const double seconds = WideToDouble(record.arg1);
  const float timer =
      std::isfinite(seconds) ? static_cast<float>(std::clamp(seconds, 0.0, static_cast<double>(FLT_MAX))) : 0.0f;
  if (!(timer > 0.0f)) {
    return CommandEnd::kAtOnce;
  }
  events.StartWait(timer);
  return CommandEnd::kWaits;
}

CommandEnd Tag(CEventManager&, const EventRecord& record) {
  if (gVariableStore == nullptr) {
    return CommandEnd::kAtOnce;
  }
  const std::uint16_t stored = gVariableStore->GetTag(record.arg1);
  long long value = stored == kAbsentTag ? 0 : stored;
  const std::u16string_view change = record.arg2;
  if (EqualsNoCase(change, u"rand")) {
    const int range = WideToInt(record.arg3);
    if (range <= 0) {
      // Nothing to draw from: the tag stays as it is.
      return CommandEnd::kAtOnce;
    }
    value = Random() % range;
  } else if (change.starts_with(u'-')) {
    value -= WideToInt(change.substr(1));
  } else if (change.starts_with(u'+')) {
    value += WideToInt(change.substr(1));
  } else {
    value = WideToInt(change);
  }
  // Kept to 16 bits, so 0 - 1 becomes 0xFFFF and the tag then reads as absent.
  gVariableStore->SetTag(record.arg1, static_cast<std::uint16_t>(value));
  return CommandEnd::kAtOnce;
}

CommandEnd RemoveTag(CEventManager&, const EventRecord& record) {
  if (gVariableStore != nullptr) {
    gVariableStore->RemoveTag(record.arg1);
  }
  return CommandEnd::kAtOnce;
}

CommandEnd State(CEventManager&, const EventRecord& record) {
  if (gVariableStore != nullptr) {
    gVariableStore->SetState(record.arg1, record.arg2);
  }
  return CommandEnd::kAtOnce;
}

CommandEnd RemoveState(CEventManager&, const EventRecord& record) {
  if (gVariableStore != nullptr) {
    gVariableStore->RemoveState(record.arg1);
  }
  return CommandEnd::kAtOnce;
}

// The sandbox levels' districts, level 1 first.
constexpr int kSandboxDistricts[] = {5, 7, 6, 0, 1, 8, 3, 4};

CommandEnd PlaySandbox(CEventManager& events, const EventRecord&) {
  if (gVariableStore == nullptr) {
    return CommandEnd::kAtOnce;
  }
  const std::uint16_t level = gVariableStore->GetTag(u"sandbox_level");
  if (level < 1 || level > std::size(kSandboxDistricts)) {
    DebugLog(u"playsandbox: no sandbox level (%d)", level);
    return CommandEnd::kAtOnce;
  }
  events.RunCommands(FormatW(u"fade out, scene district%d, fade in", kSandboxDistricts[level - 1]), nullptr);
  return CommandEnd::kAtOnce;
}

// "dialogue clear" fades the conversation out, any other word starts that
// conversation; the script goes on at once either way.
CommandEnd Dialogue(CEventManager&, const EventRecord& record) {
  if (gDialogue != nullptr) {
    if (EqualsNoCase(record.arg1, u"clear")) {
      gDialogue->FadeOutPortrait();
    } else {
      gDialogue->Start(record.arg1);
    }
  }
  return CommandEnd::kAtOnce;
}

CommandEnd Quit(CEventManager&, const EventRecord&) {
  RequestQuit();
  return CommandEnd::kAtOnce;
}

// The file of a "sound" or "sounda" command: in "sounds\", a WAV unless the
// name says ".wav" or ".mp3" itself.
std::u16string SoundOfCommand(const EventRecord& record) {
  std::u16string path = u"sounds\\" + record.arg1;
  if (!ContainsNoCase(path, u".wav") && !ContainsNoCase(path, u".mp3")) {
    path += u".wav";
  }
  return path;
}

bool IsLoopCommand(const EventRecord& record) { return EqualsNoCase(record.arg2, u"loop"); }

// "sound" and "sounda": the sound with the event engine as its target; true
// when it plays. A looping sound has no target: no command waits for it, and
// stopping it later must not complete whatever "sound" command runs then.
bool PlaySound(CEventManager& events, const EventRecord& record) {
  const bool loop = IsLoopCommand(record);
  return gSoundManager != nullptr && gSoundManager->Play(SoundOfCommand(record), loop, loop ? nullptr : &events);
}

CommandEnd Sound(CEventManager& events, const EventRecord& record) {
  // A looping sound never ends by itself: waiting for it would hold the
  // queue, and the locked input, for good.
  if (!PlaySound(events, record) || IsLoopCommand(record)) {
    return CommandEnd::kAtOnce;
  }
  return CommandEnd::kWaits;
}

CommandEnd SoundA(CEventManager& events, const EventRecord& record) {
  PlaySound(events, record);
  return CommandEnd::kAtOnce;
}

CommandEnd Music(CEventManager&, const EventRecord& record) {
  // Played through the WAV reader all the same: only RIFF WAV content sounds.
  if (gSoundManager != nullptr) {
    gSoundManager->Play(u"sound\\music\\" + record.arg1 + u".mp3", true, nullptr);
  }
  return CommandEnd::kAtOnce;
}

CommandEnd StopSound(CEventManager&, const EventRecord& record) {
  if (gSoundManager != nullptr) {
    gSoundManager->Stop(record.arg1);
  }
  return CommandEnd::kAtOnce;
}

struct CommandEntry {
  std::u16string_view word;
  CommandHandler handler;
};

// A command whose receiver is not there (no dialogue, no town, no scene)
// completes at once, as any command with a missing target does.
constexpr CommandEntry kCommands[] = {
    {u"action", ActionCommand},
    {u"buttonbox", ButtonBoxCommand},
    {u"buynow", AtOnce},       // does nothing by design
    {u"cluebox", ClueBoxCommand},
    {u"storybox", StoryBoxCommand},
    {u"letterbox", LetterBoxCommand},
    {u"dialogue", Dialogue},
    {u"fade", FadeCommand},    // an object's or the screen's fade, then waits for "fade"
    {u"fadea", FadeACommand},  // the same fade, not waited for
    {u"hide", HideCommand},
    {u"show", ShowCommand},
    {u"killbox", KillBoxCommand},
    {u"lock", Lock},
    {u"unlock", Unlock},
    {u"musica", Music},
    {u"play", PlayCommand},
    {u"playa", PlayACommand},
    {u"playsandbox", PlaySandbox},
    {u"puzzle", PuzzleCommand},
    {u"quit", Quit},
    {u"removetag", RemoveTag},
    {u"removestate", RemoveState},
    {u"scene", SceneCommand},
    {u"sound", Sound},
    {u"sounda", SoundA},
    {u"state", State},
    {u"stop", StopSound},
    {u"tag", Tag},
    {u"update", UpdateCommand},
    {u"updatemusic", UpdateMusicCommand},
    {u"updatescene", UpdateSceneCommand},
    {u"wait", Wait},
};

const CommandEntry* FindCommand(std::u16string_view word) {
  const auto found = std::find_if(std::begin(kCommands), std::end(kCommands),
                                  [word](const CommandEntry& entry) { return EqualsNoCase(word, entry.word); });
  return found != std::end(kCommands) ? found : nullptr;
}

}  // namespace

CommandEnd DispatchCommand(CEventManager& events, const EventRecord& record) {
  const CommandEntry* entry = FindCommand(record.command);
  return entry != nullptr ? entry->handler(events, record) : CommandEnd::kAtOnce;
}

bool IsCommandWord(std::u16string_view word) { return FindCommand(word) != nullptr; }

std::u16string SceneOfCommand(const EventRecord& record) {
  if (EqualsNoCase(record.arg1, u"last_location")) {
    std::u16string location;
    if (gVariableStore == nullptr || !gVariableStore->GetState(u"last_location", &location)) {
      return {};
    }
    return location;
  }
  if (EqualsNoCase(record.arg1, u"map")) {
    const int node =
        gVariableStore != nullptr ? static_cast<std::int16_t>(gVariableStore->GetTag(u"current_node")) : -1;
    return FormatW(u"node%d_map", node);
  }
  return record.arg1;
}
