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
// is named, and never over a slot whose file could not be loaded. False when
// nothing was written.
bool SaveProfileSlot();
// Loads the slot's file into the store; gSlotLoadFailed follows the result.
bool LoadProfileSlot(std::int16_t slot);
// Makes the slot the current profile and loads it. When its file cannot be
// loaded the previous profile stays current, its store untouched. The setting
// is saved either way. False when the switch failed.
bool SwitchProfile(std::int16_t slot);
// The first profile slot without a file; 0 when every slot has one.
std::int16_t FirstFreeProfileSlot();
