#pragma once

// The player profiles: one slot file of the variable store each, the current
// one named by the "Slot" setting.

#include <cstdint>
#include <string_view>

inline constexpr std::int16_t kFirstProfileSlot = 1;
inline constexpr std::int16_t kLastProfileSlot = 5;
// The store's tag of the gender chosen for a profile: 0, or 1 for the intro's male pictures.
inline constexpr std::u16string_view kGenderTag = u"user_gender";

// Writes the store into the current profile's slot file: only once a player
// is named and a slot 1 to 5 is chosen, and never over a slot whose file
// could not be loaded. False when nothing was written.
bool SaveProfileSlot();
// Loads the slot's file into the store; gSlotLoadFailed follows the result.
bool LoadProfileSlot(std::int16_t slot);
// Makes the slot the current profile and loads it. When its file cannot be
// loaded the previous profile stays current, its store untouched. The setting
// is saved either way. False when the switch failed.
bool SwitchProfile(std::int16_t slot);
// A new profile of the name and gender in the first slot without a file (so
// no file is written over): the current player from now on, with a store
// that holds only the gender, saved with the settings. Its slot; 0, and
// nothing changed, when every slot has a file.
std::int16_t StartNewProfile(std::u16string_view name, std::uint16_t gender);
