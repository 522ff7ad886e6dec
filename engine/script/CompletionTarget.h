#pragma once

#include <string_view>

// Whoever waits for a scene object, a sound or the screen fade to finish and is
// told so by the word of the command that started it: the event engine in the
// game, a recording stand-in in the tests.
class ICompletionTarget {
 public:
  virtual void EventDone(std::u16string_view word) = 0;

 protected:
  ICompletionTarget() = default;
  ICompletionTarget(const ICompletionTarget&) = default;
  ICompletionTarget& operator=(const ICompletionTarget&) = default;
  ~ICompletionTarget() = default;
};
