// The player's lasting progress: achievements, unlocks, researched green
// techs, the district's upgrades, the campaign's stars and the restart. Of it
// the lots and the district's upgrades are kept across levels so far; each
// start begins from nothing but those.
#include <string>

#include "engine/core/DebugLog.h"
#include "engine/resources/WideText.h"
#include "engine/script/VariableStore.h"
#include "town/Quillhaven.h"

namespace {

// The tag of one of the district's upgrades: live, or the copy of the level's first start.
std::u16string DistrictUpgradeTag(bool snapshot, std::int32_t district, std::size_t upgrade) {
  return FormatW(snapshot ? u"snapshot_d_%d_district_upgrade_purchased_%d" : u"d_%d_district_upgrade_purchased_%d",
                 district, upgrade);
}

}  // namespace

void CQuillhaven::RestoreAchievements() {}
void CQuillhaven::SaveAchievements() {}
void CQuillhaven::RestoreUnlockedItems() {}
void CQuillhaven::SaveUnlockedItems() {}
void CQuillhaven::RestoreGreenTechResearched(bool) {}
void CQuillhaven::SaveGreenTechResearched(bool) {}

// The live tags go while the level runs: the town holds them until it saves them back.
void CQuillhaven::RestoreCurDistrictUpgrades(bool snapshot) {
  DebugLog(u"CQuillhaven::RestoreCurDistrictUpgrades");
  if (gVariableStore == nullptr) {
    return;
  }
  for (std::size_t upgrade = 0; upgrade < kDistrictUpgradeCount; ++upgrade) {
    const std::u16string tag = DistrictUpgradeTag(snapshot, ivars[iDistrict], upgrade);
    // A tag reads as a signed number; an absent one is -1.
    districtUpgradeBought[upgrade] = static_cast<std::int16_t>(gVariableStore->GetTag(tag)) > 0;
    if (!snapshot) {
      gVariableStore->RemoveTag(tag);
    }
  }
}

void CQuillhaven::SaveCurDistrictUpgrades(bool snapshot) {
  DebugLog(u"CQuillhaven::SaveCurDistrictUpgrades");
  if (gVariableStore == nullptr) {
    return;
  }
  for (std::size_t upgrade = 0; upgrade < kDistrictUpgradeCount; ++upgrade) {
    gVariableStore->SetTag(DistrictUpgradeTag(snapshot, ivars[iDistrict], upgrade),
                           districtUpgradeBought[upgrade] ? 1 : 0);
  }
}

void CQuillhaven::RestoreLevelStarRatings() {}
void CQuillhaven::SaveLevelStarRatings() {}
void CQuillhaven::SavePlayerProgress() {}
void CQuillhaven::RestartLevel() {}
