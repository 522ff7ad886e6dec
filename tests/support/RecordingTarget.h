#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/script/CompletionTarget.h"

// Stands in for the event engine where a test waits for something to finish:
// it keeps every word reported to it, so a missing or a second report shows.
class RecordingTarget final : public ICompletionTarget {
 public:
  void EventDone(std::u16string_view word) override { words.emplace_back(word); }

  std::vector<std::u16string> words;
};
