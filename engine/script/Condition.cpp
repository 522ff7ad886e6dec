#include "engine/script/Condition.h"

#include <cstdint>
#include <string>

#include "engine/modes/Puzzle.h"
#include "engine/resources/WideText.h"
#include "engine/scene/Scene.h"
#include "engine/script/EventRecord.h"
#include "engine/script/Random.h"
#include "engine/script/VariableStore.h"

namespace {

// A term splits into words as a command does; words 5 and later mean nothing.
using TermWords = EventRecord;
using TermTest = bool (*)(const TermWords&);

bool Never(const TermWords&) { return false; }
bool Always(const TermWords&) { return true; }

// One chance in n. Without a usable n the term is false and draws nothing, so
// a bad condition does not shift the draws of everything after it.
bool TermRand(const TermWords& words) {
  const int n = WideToInt(words.arg1);
  return n > 0 && Random() % n == 0;
}

bool TermTag(const TermWords& words) {
  if (gVariableStore == nullptr) {
    return false;
  }
  const std::uint16_t stored = gVariableStore->GetTag(words.arg1);
  if (words.arg2.empty()) {
    return stored != kAbsentTag;
  }
  // Compared as a signed number, so an absent tag counts as -1.
  const int value = static_cast<std::int16_t>(stored);
  const std::u16string_view comparison = words.arg2;
  switch (comparison.front()) {
    case u'<':
      return value < WideToInt(comparison.substr(1));
    case u'>':
      return value > WideToInt(comparison.substr(1));
    default:
      return value == WideToInt(comparison);
  }
}

bool TermAction(const TermWords& words) { return gPuzzle != nullptr && gPuzzle->TestAction(words.arg1); }

bool TermScene(const TermWords& words) {
  return gCurrentScene != nullptr && ContainsNoCase(gCurrentScene->SceneName(), words.arg1);
}

bool TermState(const TermWords& words) {
  return gVariableStore != nullptr && gVariableStore->HasState(words.arg1);
}

struct TermEntry {
  std::u16string_view word;
  TermTest test;
};

constexpr TermEntry kTerms[] = {
    {u"0", Never},
    {u"1", Always},
    {u"action", TermAction},
    {u"debug", Never},
    {u"done", Always},
    {u"rand", TermRand},
    {u"restricted", Never},
    {u"scene", TermScene},
    {u"state", TermState},
    {u"tag", TermTag},
};

}  // namespace

bool EvaluateCondition(std::u16string_view text) {
  std::u16string condition = CutToCapacity(text, kConditionUnits);
  if (condition.empty() || condition == u"1") {
    return true;
  }
  // The group is decided first and replaced by its result; whatever follows
  // its ")" is dropped. A group left open runs to the end of the text.
  const size_t open = condition.find(u'(');
  if (open != std::u16string::npos) {
    const std::u16string_view afterOpen = std::u16string_view(condition).substr(open + 1);
    const bool groupHolds = EvaluateCondition(afterOpen.substr(0, afterOpen.find(u')')));
    condition.resize(open);
    condition.push_back(groupHolds ? u'1' : u'0');
  }
  // Terms are decided left to right and only until the result is known, so a
  // "rand" term draws only when it is reached.
  const bool anyOf = condition.find(u'|') != std::u16string::npos;
  Tokenizer terms(condition);
  while (const auto term = terms.Next(u",|")) {
    if (EvaluateTerm(*term) == anyOf) {
      return anyOf;
    }
  }
  return !anyOf;
}

bool EvaluateTerm(std::u16string_view term) {
  bool negated = false;
  for (const std::u16string_view mark : {std::u16string_view(u"!"), std::u16string_view(u" !")}) {
    if (term.starts_with(mark)) {
      negated = true;
      term.remove_prefix(mark.size());
      break;
    }
  }
  const TermWords words = SplitCommandWords(term);
  bool holds = false;
  for (const TermEntry& entry : kTerms) {
    if (EqualsNoCase(words.command, entry.word)) {
      holds = entry.test(words);
      break;
    }
  }
  return holds != negated;
}
