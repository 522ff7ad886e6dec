#pragma once

// The town's reads and writes of the variable store. A tag holds an integer's
// low 16 bits and reads back signed, so -1 survives and an absent tag reads
// -1. Without a store nothing is written and everything reads absent.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/script/LongState.h"
#include "engine/script/VariableStore.h"

inline std::int32_t ReadTag(std::u16string_view name) {
  return gVariableStore != nullptr ? static_cast<std::int16_t>(gVariableStore->GetTag(name)) : -1;
}

// The tag's value, or none when it is absent: a list read by its count
// stops at its first absent entry, so a damaged count costs nothing.
inline std::optional<std::int32_t> FindTag(std::u16string_view name) {
  if (gVariableStore == nullptr || gVariableStore->GetTag(name) == kAbsentTag) {
    return std::nullopt;
  }
  return ReadTag(name);
}

inline void WriteTag(std::u16string_view name, std::int32_t value) {
  if (gVariableStore != nullptr) {
    gVariableStore->SetTag(name, static_cast<std::uint16_t>(value));
  }
}

inline void RemoveStoredTag(std::u16string_view name) {
  if (gVariableStore != nullptr) {
    gVariableStore->RemoveTag(name);
  }
}

// A text of any length (kept in pieces past 255 characters); false, and empty, when absent.
inline bool ReadText(std::u16string_view name, std::u16string& value) {
  value.clear();
  return gVariableStore != nullptr && GetLongState(*gVariableStore, name, value);
}

inline void WriteText(std::u16string_view name, std::u16string_view value) {
  if (gVariableStore != nullptr) {
    SetLongState(*gVariableStore, name, value);
  }
}

// Store to store: the target takes the source's value, and goes when the source is absent.
inline void CopyStoredTag(std::u16string_view from, std::u16string_view to) {
  if (gVariableStore == nullptr) {
    return;
  }
  const std::uint16_t value = gVariableStore->GetTag(from);
  if (value == kAbsentTag) {
    gVariableStore->RemoveTag(to);
  } else {
    gVariableStore->SetTag(to, value);
  }
}

inline void CopyStoredText(std::u16string_view from, std::u16string_view to) {
  std::u16string value;
  if (ReadText(from, value)) {
    WriteText(to, value);
  } else if (gVariableStore != nullptr) {
    gVariableStore->RemoveState(to);
  }
}
