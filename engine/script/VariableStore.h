#pragma once

// The game's named variables (tags and states) and the save slots that hold
// them, one slot file per player profile.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/script/NamedList.h"

inline constexpr std::uint16_t kAbsentTag = 0xFFFF;
inline constexpr size_t kVariableNameUnits = 64;   // at most 63 characters
inline constexpr size_t kStateValueUnits = 256;    // at most 255 characters

class CVariableStore {
 public:
  using Tags = NamedList<std::uint16_t>;
  using States = NamedList<std::u16string>;

  CVariableStore();
  virtual ~CVariableStore();
  CVariableStore(const CVariableStore&) = delete;
  CVariableStore& operator=(const CVariableStore&) = delete;

  // Changes a present tag where it stands, or appends a new one.
  void SetTag(std::u16string_view name, std::uint16_t value);
  // kAbsentTag when absent, so a tag set to kAbsentTag reads as absent.
  std::uint16_t GetTag(std::u16string_view name) const;
  void RemoveTag(std::u16string_view name);

  // Removes a present state of that name and appends the new one, so states
  // stand in the order in which they were last set.
  void SetState(std::u16string_view name, std::u16string_view value);
  // value (may be null) receives the state's value, or empty when absent.
  bool GetState(std::u16string_view name, std::u16string* value) const;
  bool HasState(std::u16string_view name) const;
  void RemoveState(std::u16string_view name);

  void Clear();

  // Writes every tag and state with the current player name (none while the
  // name is empty) to the slot's file. False when the file cannot be written;
  // the old file then stays.
  bool SaveSlot(std::int16_t slot);
  // Replaces the store and the current player name with the slot's file. A
  // missing or damaged file changes nothing and returns false.
  bool LoadSlot(std::int16_t slot);

  // In the order in which the slot file stores them.
  const Tags& GetTags() const { return tags_; }
  const States& GetStates() const { return states_; }

 private:
  Tags tags_;
  States states_;
};

extern CVariableStore* gVariableStore;

// The player name stored in a slot's file, without touching the store. False
// (and an empty name) when the file cannot be read.
bool GetSaveSlotPlayerName(std::int16_t slot, std::u16string& name);
// Deletes the slot's file if it exists.
void DeleteSaveSlot(std::int16_t slot);
// Moves the file of one slot to the other slot's name; refuses (false) when the
// target slot already has a file, and false when the move fails.
bool RenameSaveSlot(std::int16_t from, std::int16_t to);
