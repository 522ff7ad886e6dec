/*
 * Turns a store's tags or states into one string of name=value pairs.
 */
#pragma once

#include <string>

#include "engine/resources/WideText.h"
#include "engine/script/VariableStore.h"

// The store's lists as readable text, in their order, for comparisons.
inline std::string DumpTags(const CVariableStore& store) {
  std::string text;
  for (const auto& tag : store.GetTags()) {
    // The comma precedes every pair but the first: two tags give "a=1,b=2", no tags an empty text.
    text += (text.empty() ? "" : ",") + ToUtf8(tag.name) + "=" + std::to_string(tag.value);
  }
  return text;
}

inline std::string DumpStates(const CVariableStore& store) {
  std::string text;
  for (const auto& state : store.GetStates()) {
    text += (text.empty() ? "" : ",") + ToUtf8(state.name) + "=" + ToUtf8(state.value);
  }
  return text;
}
