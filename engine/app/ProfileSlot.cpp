#include "engine/app/ProfileSlot.h"

#include <string>

#include "engine/app/Shell.h"
#include "engine/core/AppState.h"
#include "engine/core/DebugLog.h"
#include "engine/script/VariableStore.h"

namespace {

// The first profile slot without a file; 0 when every slot has one.
std::int16_t FirstFreeProfileSlot() {
  std::u16string name;
  for (std::int16_t slot = kFirstProfileSlot; slot <= kLastProfileSlot; ++slot) {
    if (!GetSaveSlotPlayerName(slot, name)) {
      return slot;
    }
  }
  return 0;
}

}  // namespace

bool SaveProfileSlot() {
  if (gPlayerName.empty() || gVariableStore == nullptr) {
    return false;
  }
  const auto slot = static_cast<std::int16_t>(gSettings.slot);
  // Only a profile's own slot: a name without a chosen slot writes no "slot0".
  if (slot < kFirstProfileSlot || slot > kLastProfileSlot) {
    DebugLog(u"Profiles - no profile slot is chosen (%d), not saving", slot);
    return false;
  }
  if (gSlotLoadFailed) {
    // The file may still be the player's progress; a store that never held it must not replace it.
    DebugLog(u"Profiles - slot %d could not be loaded, not saving over it", slot);
    return false;
  }
  if (!gVariableStore->SaveSlot(slot)) {
    DebugLog(u"Profiles - saving slot %d failed", slot);
    return false;
  }
  return true;
}

bool LoadProfileSlot(std::int16_t slot) {
  if (gVariableStore == nullptr) {
    return false;
  }
  gSlotLoadFailed = !gVariableStore->LoadSlot(slot);
  if (gSlotLoadFailed) {
    DebugLog(u"Profiles - slot %d could not be loaded", slot);
  }
  return !gSlotLoadFailed;
}

bool SwitchProfile(std::int16_t slot) {
  const auto previous = gSettings.slot;
  const bool previousLoadFailed = gSlotLoadFailed;
  gSettings.slot = slot;
  const bool switched = LoadProfileSlot(slot);
  if (!switched) {
    // A failed load leaves the store and the player's name as they were, so
    // the previous profile only needs its setting and its mark back.
    gSettings.slot = previous;
    gSlotLoadFailed = previousLoadFailed;
  }
  SaveSettings();
  return switched;
}

std::int16_t StartNewProfile(std::u16string_view name, std::uint16_t gender) {
  const std::int16_t slot = FirstFreeProfileSlot();
  if (slot == 0) {
    return 0;
  }
  gPlayerName = name;
  gSettings.slot = slot;
  gSlotLoadFailed = false;
  if (gVariableStore != nullptr) {
    gVariableStore->Clear();
    gVariableStore->SetTag(kGenderTag, gender);
  }
  SaveProfileSlot();
  SaveSettings();
  return slot;
}
