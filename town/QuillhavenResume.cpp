// The level as the player leaves it. For now a level keeps only its lots'
// live states and the district's upgrades, and sets no restore flag: every
// start is a new level, which reads them back.
#include "town/Quillhaven.h"

void CQuillhaven::SaveGame() {
  SaveLotState(false);
  SaveCurDistrictUpgrades(false);
}

void CQuillhaven::RestoreGame() {}
