// The lots' states in the variable store, under the level's district.
#include "town/Lot.h"
#include "town/Quillhaven.h"

void CQuillhaven::SaveLotState(bool snapshot) {
  for (CLot* lot : lots) {
    lot->SaveState(ivars[iDistrict], snapshot);
  }
}

void CQuillhaven::RestoreLotState(bool snapshot) {
  for (CLot* lot : lots) {
    lot->RestoreState(ivars[iDistrict], snapshot);
  }
}
