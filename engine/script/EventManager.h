#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/script/CompletionTarget.h"
#include "engine/script/EventRecord.h"

class CSceneObject;

// A command string is at most this many units with its terminator.
inline constexpr size_t kCommandStringUnits = 512;
// A script line is at most this many units with its terminator.
inline constexpr size_t kScriptLineUnits = 256;
// Scripts may include scripts this deep; deeper means one includes itself.
inline constexpr int kMaxScriptDepth = 16;
// A script and the scripts it includes read at most this many lines: one
// that includes itself twice would read 2^16 copies of itself.
inline constexpr int kMaxScriptLines = 4096;
// The script "<name>" is the file kScriptFolder + name + kScriptEnding.
inline constexpr std::u16string_view kScriptFolder = u"text\\scripts\\";
inline constexpr std::u16string_view kScriptEnding = u".txt";

// The event engine. Command strings and scripts become a queue of commands that
// run one at a time: each command either completes at once or waits until
// whoever carries it out reports the command's word through EventDone. While
// commands run, the player's input is usually locked out.
class CEventManager : public ICompletionTarget {
 public:
  CEventManager();
  virtual ~CEventManager();
  CEventManager(const CEventManager&) = delete;
  CEventManager& operator=(const CEventManager&) = delete;

  // Queues the commands of a string such as "fade out, scene map, fade in";
  // a condition in parentheses gates the commands after it. The owner (or
  // null) becomes the object that "this" names.
  void RunCommands(std::u16string_view text, CSceneObject* owner);
  // Queues one command; "script name" queues that script's lines in its place.
  void AddCommand(std::u16string_view command);
  // Queues the lines of "text\scripts\<name>.txt", one command per line.
  void LoadScript(std::u16string_view name);
  void QueueEvent(std::u16string_view command, std::u16string_view arg1 = {}, std::u16string_view arg2 = {},
                  std::u16string_view arg3 = {}, std::u16string_view rest = {});

  // Once per frame: starts the next command when none runs, or counts a
  // running wait down.
  void Update(float dt);
  // Starts the first queued command.
  void SpawnNextEvent();
  // The report that a command has finished; only the running command's word
  // counts. A "fade" that follows starts at once, anything else next frame.
  void EventDone(std::u16string_view word) override;
  // Drops every command, the running one included, and unlocks.
  void Clear();

  // Whether a queued or running command has that word and, when given, that
  // first argument.
  bool HasEvent(std::u16string_view command, std::optional<std::u16string_view> arg1 = std::nullopt) const;
  // The first argument of the first command with that word; empty when none.
  void GetEventArg(std::u16string_view command, std::u16string& out) const;
  bool IsBusy() const;
  bool IsInputBlocked() const;
  bool IsBusyUnlocked() const;

  // The object that handed over the last command string, for commands on "this".
  CSceneObject* Owner() const { return owner_; }
  // A scene object that goes calls this, so no command reaches it afterwards.
  void ForgetOwner(const CSceneObject* object);

  // For the commands that hold the lock and the wait timer.
  void SetLocked(bool locked) { locked_ = locked; }
  void StartWait(float seconds) { waitTimer_ = seconds; }

  // The queue, the running command first; read-only.
  const std::deque<std::unique_ptr<EventRecord>>& Queue() const { return queue_; }
  // The running command's word; empty when none runs.
  const std::u16string& CurrentCommand() const { return currentCommand_; }
  // Which start the running command was (each start counts one up); 0 when none runs.
  std::uint64_t RunningStart() const { return running_ ? started_ : 0; }

 private:
  std::deque<std::unique_ptr<EventRecord>> queue_;
  bool running_ = false;
  std::u16string currentCommand_;
  bool locked_ = false;
  std::u16string lastCompleted_;
  float waitTimer_ = 0.0f;
  CSceneObject* owner_ = nullptr;
  // Counts started commands, so a command that calls out can tell whether it
  // is still the one running when the call returns.
  std::uint64_t started_ = 0;
  int scriptDepth_ = 0;
  int scriptLinesLeft_ = 0;
};

extern CEventManager* gEventManager;

// The commands of a command string in order: a condition in parentheses gates
// the commands after it, up to the next condition, by what gate says of it.
// The event engine's gate evaluates the condition; the data check lets every
// command through.
void ForEachCommand(std::u16string_view text, const std::function<bool(std::u16string_view condition)>& gate,
                    const std::function<void(std::u16string_view command)>& command);
