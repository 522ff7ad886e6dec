// The player's lasting progress: achievements, unlocks, researched green
// techs, the district's upgrades, the campaign's stars and the restart. None
// is kept across levels yet; each start begins from nothing but the lots.
#include "town/Quillhaven.h"

void CQuillhaven::RestoreAchievements() {}
void CQuillhaven::SaveAchievements() {}
void CQuillhaven::RestoreUnlockedItems() {}
void CQuillhaven::SaveUnlockedItems() {}
void CQuillhaven::RestoreGreenTechResearched(bool) {}
void CQuillhaven::SaveGreenTechResearched(bool) {}
void CQuillhaven::RestoreCurDistrictUpgrades(bool) {}
void CQuillhaven::SaveCurDistrictUpgrades(bool) {}
void CQuillhaven::RestoreLevelStarRatings() {}
void CQuillhaven::SaveLevelStarRatings() {}
void CQuillhaven::RestartLevel() {}
