/*
 * Runs script commands one at a time from a queue. Command strings and script files are turned
 * into records first; Update then starts the front record or counts down a wait, and EventDone
 * removes it once its word is reported. The front record stays in the queue while it runs, so
 * searches find it too.
 */
#include "engine/script/EventManager.h"

#include "engine/core/DebugLog.h"
#include "engine/resources/UnicodeText.h"
#include "engine/resources/WideText.h"
#include "engine/script/Condition.h"
#include "engine/script/EventCommands.h"
#include "engine/sound/SoundManager.h"
#include "engine/ui/InterfaceManager.h"

CEventManager* gEventManager = nullptr;

CEventManager::CEventManager() { gEventManager = this; }

CEventManager::~CEventManager() {
  Clear();
  // Both managers can hold this object as the one to tell when a sound or fade ends, so they have
  // to let go of it before it is gone.
  if (gSoundManager != nullptr) {
    gSoundManager->ForgetTarget(this);
  }
  if (gInterfaceManager != nullptr) {
    gInterfaceManager->ForgetFadeListener(this);
  }
  if (gEventManager == this) {
    gEventManager = nullptr;
  }
}

void ForEachCommand(std::u16string_view text, const std::function<bool(std::u16string_view)>& gate,
                    const std::function<void(std::u16string_view)>& command) {
  const std::u16string commands = CutToCapacity(text, kCommandStringUnits);
  // Each condition governs the items after it until the next one: in "(0),show x,(1),show y" only
  // "show y" is passed on.
  bool open = true;
  // A condition split by its own commas stays open until its ")" arrives; one
  // still open at the end is dropped with the items it swallowed.
  std::optional<std::u16string> condition;
  Tokenizer items(commands);
  while (const auto item = items.Next(u",")) {
    if (condition) {
      // Puts back the comma the tokenizer took: "(state a,state b)" arrives as two items and is
      // tested as "state a,state b".
      condition->append(u",").append(*item);
    } else if (const size_t start = item->find(u'('); start != std::u16string_view::npos) {
      condition = std::u16string(item->substr(start + 1));
    } else {
      if (open) {
        command(*item);
      }
      continue;
    }
    if (const size_t close = condition->find(u')'); close != std::u16string::npos) {
      condition->resize(close);
      open = gate(*condition);
      condition.reset();
    }
  }
}

void CEventManager::RunCommands(std::u16string_view text, CSceneObject* owner) {
  owner_ = owner;
  // Conditions are tested now, before any of these commands runs: in "tag a 1,(tag a 1),show x"
  // the test sees the tag's old value.
  ForEachCommand(text, EvaluateCondition, [this](std::u16string_view command) { AddCommand(command); });
}

void CEventManager::AddCommand(std::u16string_view command) {
  const EventRecord words = SplitCommandWords(command);
  if (words.command.empty()) {
    return;
  }
  // Expanded while queueing, so the script's commands take the place of the "script" command
  // itself.
  if (EqualsNoCase(words.command, u"script")) {
    LoadScript(words.arg1);
    return;
  }
  QueueEvent(words.command, words.arg1, words.arg2, words.arg3, words.rest);
}

void CEventManager::LoadScript(std::u16string_view name) {
  if (scriptDepth_ >= kMaxScriptDepth) {
    DebugLog(u"Script %s: scripts included %d deep, stopped", name, kMaxScriptDepth);
    return;
  }
  const auto file = OpenUnicodeText(std::u16string(kScriptFolder).append(name).append(kScriptEnding));
  if (!file) {
    DebugLog(u"Script %s not found", name);
    return;
  }
  // Only the outermost script sets the allowance; its includes draw on the same one, so a script
  // that includes itself cannot multiply the lines at each level.
  if (scriptDepth_ == 0) {
    scriptLinesLeft_ = kMaxScriptLines;
  }
  ++scriptDepth_;
  std::u16string line;
  while (scriptLinesLeft_ > 0 && ReadLine(line, kScriptLineUnits, *file)) {
    --scriptLinesLeft_;
    // A line is one command: it is not split at commas, and conditions in it are not tested.
    AddCommand(line);
  }
  --scriptDepth_;
  if (scriptDepth_ == 0 && scriptLinesLeft_ == 0) {
    DebugLog(u"Script %s: %d lines read with its includes, the rest left out", name, kMaxScriptLines);
  }
}

void CEventManager::QueueEvent(std::u16string_view command, std::u16string_view arg1, std::u16string_view arg2,
                               std::u16string_view arg3, std::u16string_view rest) {
  queue_.push_back(std::make_unique<EventRecord>(MakeEventRecord(command, arg1, arg2, arg3, rest)));
}

void CEventManager::Update(float dt) {
  // The frame that starts a wait does not count towards it.
  if (!running_) {
    SpawnNextEvent();
  } else if (waitTimer_ > 0.0f) {
    // A "wait 1" with steps of 0.4 leaves 0.6, then 0.2, and ends on the third step.
    waitTimer_ -= dt;
    if (waitTimer_ <= 0.0f) {
      waitTimer_ = 0.0f;
      EventDone(currentCommand_);
    }
  }
}

void CEventManager::SpawnNextEvent() {
  if (running_ || queue_.empty()) {
    return;
  }
  running_ = true;
  // A copy: the command may call out to code that clears or extends the queue.
  const EventRecord record = *queue_.front();
  currentCommand_ = record.command;
  // The command right after an "unlock" leaves the lock as it is; the next one locks again. In
  // "unlock,show x,show y" input is blocked again from "show y" on.
  if (!EqualsNoCase(lastCompleted_, u"unlock")) {
    locked_ = true;
  }
  const std::uint64_t started = ++started_;
  DebugLog(record.arg1.empty() ? u"Event: %s" : u"Event: %s %s", record.command, record.arg1);
  // The handler may already have reported its word, cleared the queue or caused a following "fade"
  // to start. The start number then differs or nothing is running, and completing here would
  // remove a record that is not this command's.
  if (DispatchCommand(*this, record) == CommandEnd::kAtOnce && running_ && started_ == started) {
    EventDone(record.command);
  }
}

void CEventManager::EventDone(std::u16string_view word) {
  if (!running_ || !EqualsNoCase(word, currentCommand_)) {
    return;
  }
  lastCompleted_ = currentCommand_;
  if (EqualsNoCase(lastCompleted_, u"scene")) {
    owner_ = nullptr;
  }
  queue_.pop_front();
  running_ = false;
  // The word may be a view of this very string, as Update passes it, so it must not be read after
  // this.
  currentCommand_.clear();
  waitTimer_ = 0.0f;
  if (queue_.empty()) {
    locked_ = false;
  } else if (EqualsNoCase(queue_.front()->command, u"fade")) {
    // A "fade" starts in the same call, without a frame in between; other commands wait for the
    // next Update.
    SpawnNextEvent();
  }
}

// A late report for a cleared command finds nothing running and is ignored, unless a command with
// the same word has started since. The last completed word is kept, so an earlier "unlock" still
// counts for the next command.
void CEventManager::Clear() {
  queue_.clear();
  running_ = false;
  currentCommand_.clear();
  locked_ = false;
  waitTimer_ = 0.0f;
}

bool CEventManager::HasEvent(std::u16string_view command, std::optional<std::u16string_view> arg1) const {
  for (const auto& record : queue_) {
    if (EqualsNoCase(record->command, command) && (!arg1 || EqualsNoCase(record->arg1, *arg1))) {
      return true;
    }
  }
  return false;
}

void CEventManager::GetEventArg(std::u16string_view command, std::u16string& out) const {
  out.clear();
  for (const auto& record : queue_) {
    if (EqualsNoCase(record->command, command)) {
      out = record->arg1;
      return;
    }
  }
}

bool CEventManager::IsBusy() const { return running_ || !queue_.empty(); }

// A lock left on without commands blocks nothing.
bool CEventManager::IsInputBlocked() const { return locked_ && IsBusy(); }

bool CEventManager::IsBusyUnlocked() const { return IsBusy() && !locked_; }

void CEventManager::ForgetOwner(const CSceneObject* object) {
  if (owner_ == object) {
    owner_ = nullptr;
  }
}
