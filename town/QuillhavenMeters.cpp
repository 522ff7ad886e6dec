// The happiness and environment meters, and the materials a demolition gives back.
#include <cstddef>
#include <map>

#include "engine/resources/Numeric.h"
#include "town/GameEvents.h"
#include "town/Lot.h"
#include "town/ParameterNames.h"
#include "town/PopupRecord.h"
#include "town/Quillhaven.h"

namespace {

// Where the materials counter's figure rises from.
constexpr float kMaterialsFigureX = 944.0f;
constexpr float kMaterialsFigureY = 102.0f;
// One materials icon for every this many materials given back, and one more.
constexpr float kMaterialsPerIcon = 10000.0f;
// How far above a coal plant's and a nuclear plant's centre their icons rise.
constexpr float kCoalPlantIconRise = 154.0f;
constexpr float kNuclearPlantIconRise = 138.0f;

// Adds (or with sign -1 takes away) a record's happiness and environment.
template <typename Records>
void AddMeters(CQuillhaven& town, const Records& records, std::int32_t key, float sign) {
  // A key with no record leaves both meters as they are, so callers needn't check the group or
  // upgrade number first.
  if (const auto record = records.find(key); record != records.end()) {
    town.fvars[fHappiness] += sign * record->second.happiness;
    town.fvars[fEnvironment] += sign * record->second.environment;
  }
}

// The position of a flag in the lot's list is also the upgrade's key in the records, so the two
// numberings must stay in step.
void AddAppliedUpgrades(CQuillhaven& town, const CLot& lot, float sign) {
  const auto& flags = lot.GetUpgradeFlags();
  for (std::size_t upgrade = 0; upgrade < flags.size(); ++upgrade) {
    if (flags[upgrade]) {
      AddMeters(town, town.data.structureUpgradeRecords, static_cast<std::int32_t>(upgrade), sign);
    }
  }
}

}  // namespace

// Rebuilds both sums from zero, so calling it twice counts nothing twice. UpdateMetersLotChange
// and DistrictUpgradeUpdateMeters adjust the same sums step by step, so a new source of happiness
// or environment has to be added here and there alike.
void CQuillhaven::RecalculateMeters() {
  fvars[fHappiness] = 0.0f;
  fvars[fEnvironment] = 0.0f;
  for (std::size_t upgrade = 0; upgrade < districtUpgradeBought.size(); ++upgrade) {
    if (districtUpgradeBought[upgrade]) {
      AddMeters(*this, data.districtUpgradeRecords, static_cast<std::int32_t>(upgrade), 1.0f);
    }
  }
  for (const CLot* lot : lots) {
    if (lot->GetStructure() > 0) {
      AddMeters(*this, data.structureBuildRecords, lot->GetGroup(), 1.0f);
      AddAppliedUpgrades(*this, *lot, 1.0f);
    }
  }
  // The percentages come last because the sums are only complete after both loops.
  fvars[fHappinessPercent] = HappinessPercent();
  fvars[fEnvironmentPercent] = EnvironmentPercent();
}

void CQuillhaven::UpdateMetersLotChange(CLot* lot, std::int32_t event) {
  if (lot == nullptr) {
    return;
  }
  switch (event) {
    case EVENT_LOT_CONSTRUCTION_FINISHED:
      AddMeters(*this, data.structureBuildRecords, lot->GetGroup(), 1.0f);
      break;
    case EVENT_LOT_UPGRADE_FINISHED:
      // The lot must still name its upgrade in progress when this runs.
      AddMeters(*this, data.structureUpgradeRecords, lot->GetUpgradeInProgress(), 1.0f);
      break;
    case EVENT_LOT_DEMOLISH_FINISHED:
      // Takes away the structure together with its applied upgrades, so the lot's group and flags
      // must still describe what stood there.
      AddMeters(*this, data.structureBuildRecords, lot->GetGroup(), -1.0f);
      AddAppliedUpgrades(*this, *lot, -1.0f);
      break;
    default:
      break;
  }
}

// Must run before FinishDistrictConstruction sets the upgrade being bought back to -1, as the key
// is read from there.
void CQuillhaven::DistrictUpgradeUpdateMeters() {
  AddMeters(*this, data.districtUpgradeRecords, ivars[iDistrictUpgradeBuying], 1.0f);
}

void CQuillhaven::RecycleDemolitionMaterials(CLot* lot) {
  if (lot == nullptr) {
    return;
  }
  // The share is a plain factor: at 0.5, a structure of 40000 and one applied upgrade of 10000
  // give back 25000.
  const float share = data.Parameter(kDemolishMaterialsRecyclePercentageParameter);
  float returned = 0.0f;
  if (const auto record = data.structureBuildRecords.find(lot->GetGroup());
      record != data.structureBuildRecords.end()) {
    returned += share * record->second.materials;
  }
  const auto& flags = lot->GetUpgradeFlags();
  for (std::size_t upgrade = 0; upgrade < flags.size(); ++upgrade) {
    const auto record = data.structureUpgradeRecords.find(static_cast<std::int32_t>(upgrade));
    if (flags[upgrade] && record != data.structureUpgradeRecords.end()) {
      returned += share * record->second.materials;
    }
  }
  fvars[fMaterials] += returned;
  // The limit cuts only the stock; the recorded change, the figure and the icon count use the full
  // amount returned.
  const float most = data.Parameter(kGameMaxMaterialsParameter);
  if (fvars[fMaterials] > most) {
    fvars[fMaterials] = most;
  }
  materialsChanges.push_back(returned);
  // SpawnPopup adds the plus sign and centres the figure on this point.
  SpawnPopup(kMaterialsNumberPopup, kMaterialsFigureX, kMaterialsFigureY, fvars[fNumberPopupDy], returned, false);

  const C2DObject* icon = scoreIcons[kMaterialsPopup].get();
  const float iconWidth = icon != nullptr ? static_cast<float>(icon->width) : 0.0f;
  const float iconHeight = icon != nullptr ? static_cast<float>(icon->height) : 0.0f;
  // Without a structure image the rise stays 0 and the icons leave from the lot's own position.
  float rise = 0.0f;
  if (lot->GetGroup() == CLot::kOldCoalPlantGroup) {
    rise = kCoalPlantIconRise;
  } else if (lot->GetGroup() == CLot::kNuclearGroup) {
    rise = kNuclearPlantIconRise;
  } else if (const C2DObject* structure = lot->StructureImage(); structure != nullptr) {
    rise = static_cast<float>(structure->height) / 2.0f;
  }
  // 25000 returned gives 1 + 2 = 3 icons, and nothing returned still gives one. They are queued
  // here, and UpdatePopups releases them one at a time.
  SpawnIconPopups(kMaterialsPopup, lot->position.x - iconWidth / 2.0f, lot->position.y - rise - iconHeight / 2.0f,
                  1 + TruncateTo<std::int32_t>(returned / kMaterialsPerIcon));
}
