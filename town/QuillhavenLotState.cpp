// The lots' states in the variable store, under the level's district. The
// sandbox keeps its own district's states; until it has saved them it starts
// from the campaign's, which it never writes.
#include "town/Lot.h"
#include "town/Quillhaven.h"

void CQuillhaven::SaveLotState(bool snapshot) {
  const std::u16string prefix = DistrictPrefix();
  for (CLot* lot : lots) {
    lot->SaveState(ivars[iDistrict], snapshot, prefix);
  }
}

void CQuillhaven::RestoreLotState(bool snapshot) {
  const std::u16string prefix = DistrictPrefix();
  for (CLot* lot : lots) {
    const std::u16string key = CLot::StateKey(ivars[iDistrict], lot->LotId(), snapshot);
    const bool own = OwnDistrictKey(key) != key;
    lot->RestoreState(ivars[iDistrict], snapshot, own ? std::u16string_view(prefix) : std::u16string_view());
  }
}
