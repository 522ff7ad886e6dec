// The player's actions on the town.
#include "town/Lot.h"
#include "town/Quillhaven.h"

// Moving a facility waits for the lots' work: the mode stays on until cancelled.
void CQuillhaven::RelocateFacilityToSelectedLot() {}

void CQuillhaven::CancelRelocateFacility() {
  if (selectedLot == nullptr) {
    return;
  }
  bvars[bRelocatingFacility] = false;
  ivars[iRelocateFacility] = -1;
  ivars[iRelocateLotId] = -1;
  selectedLot->SetRelocating(false);
}

void CQuillhaven::DemolishStructureConfirmed() {}
