// What the town does when a lot's work starts and ends, or a lot is selected:
// the work sounds, the meters, the materials given back, the goals and the
// level's finish. The level script hears every event first.
#include <cstddef>
#include <string_view>

#include "engine/core/DebugLog.h"
#include "engine/resources/Numeric.h"
#include "engine/script/Random.h"
#include "town/GameEvents.h"
#include "town/Lot.h"
#include "town/LotSounds.h"
#include "town/Quillhaven.h"
#include "town/TownPoints.h"
#include "town/TownSounds.h"

namespace {

// Starts a work's looping sound, the first of two on an odd draw.
void StartWorkSound(CLot& lot, const UpgradeSound& sound) {
  const bool first = sound.second.empty() || Random() % 2 == 1;
  lot.SetActionSound(first ? sound.firstActionSound : sound.secondActionSound);
  PlayTownSound(first ? sound.first : sound.second, true);
}

// The icons of what a finished structure or upgrade gives the meters.
template <typename Records>
void QueueMeterIcons(CQuillhaven& town, const CLot& lot, const Records& records, std::int32_t key) {
  const auto record = records.find(key);
  if (record == records.end()) {
    return;
  }
  const C2DObject* structure = lot.StructureImage();
  const float height = structure != nullptr ? static_cast<float>(structure->height) : 0.0f;
  const float width = structure != nullptr ? static_cast<float>(structure->width) : 0.0f;
  town.QueueCounterPopups(lot.position.x, lot.position.y, width, height,
                          TruncateTo<std::int32_t>(record->second.environment),
                          TruncateTo<std::int32_t>(record->second.happiness));
}

void UpdateMeterGoals(CQuillhaven& town, CLot* lot) {
  town.UpdateLevelGoals(LevelGoal::kRaiseHappinessLevel, lot);
  town.UpdateLevelGoals(LevelGoal::kRaiseEnvironmentLevel, lot);
}

// What a day pays changed with the lot: the income goals and the totals by structure follow.
void UpdateIncomeGoals(CQuillhaven& town, CLot* lot) {
  town.UpdateDailyIncome(true);
  town.UpdateLevelGoals(LevelGoal::kReachDailyIncome, lot);
  town.UpdateLevelGoals(LevelGoal::kReachDailyEnergyCredits, lot);
  town.RecalculateStructureTotals();
}

}  // namespace

void CQuillhaven::OnLotEvent(CLotSubject* subject, std::int32_t event) {
  auto* lot = dynamic_cast<CLot*>(subject);
  ScriptNotify(event, lot, -1);
  if (lot == nullptr) {
    return;
  }
  const std::int32_t id = lot->LotId();
  switch (event) {
    case EVENT_LOT_CONSTRUCTION_START:
      activeLots[id] = id;
      StartWorkSound(*lot, {kBuildLoop, kBuildLoop2, 0, 1, kBuildLoopName});
      break;
    case EVENT_LOT_DEMOLISH_START:
      activeLots[id] = id;
      PlayTownSound(kDemolishLoop, true);
      UpdateDailyIncome(true);
      break;
    case EVENT_LOT_UPGRADE_START:
      activeLots[id] = id;
      StartWorkSound(*lot, UpgradeSoundOf(lot->GetUpgradeInProgress()));
      break;
    case EVENT_LOT_CONSTRUCTION_FINISHED:
      if (lot->IsDistrict()) {
        FinishDistrictConstruction(*lot);
        break;
      }
      StopTownSound(kBuildLoopName);
      PlayTownSound(kBuildComplete, false);
      lot->SetActionSound(-1);
      UpdateMetersLotChange(lot, event);
      activeLots.erase(id);
      UpdateLevelGoals(LevelGoal::kBuildStructure, lot);
      UpdateMeterGoals(*this, lot);
      QueueMeterIcons(*this, *lot, data.structureBuildRecords, lot->GetGroup());
      UpdateIncomeGoals(*this, lot);
      if (lot->GetGroup() >= 0 && static_cast<std::size_t>(lot->GetGroup()) < groupsBuilt.size()) {
        groupsBuilt[static_cast<std::size_t>(lot->GetGroup())] = true;
      }
      CheckAchievements(true, false, false, event, lot);
      CheckForLevelFinish();
      break;
    case EVENT_LOT_DEMOLISH_FINISHED:
      // An old coal plant that came down no longer shades the energy district's solar facilities.
      if (ivars[iDistrict] == kEnergyDistrict && lot->GetGroup() == CLot::kOldCoalPlantGroup) {
        RecheckSolarNeighbours(id);
      }
      UpdateMetersLotChange(lot, event);
      RecycleDemolitionMaterials(lot);
      activeLots.erase(id);
      UpdateLevelGoals(LevelGoal::kDemolishStructure, lot);
      StopTownSound(kDemolishLoopName);
      PlayTownSound(kDemolishComplete, false);
      lot->SetActionSound(-1);
      UndoLotGoalProgress(lot);
      UpdateMeterGoals(*this, lot);
      UpdateIncomeGoals(*this, lot);
      CheckAchievements(true, false, false, event, lot);
      CheckForLevelFinish();
      if (desk) {
        desk->UpdateButtons();
      }
      break;
    case EVENT_LOT_UPGRADE_FINISHED:
      UpdateMetersLotChange(lot, event);
      activeLots.erase(id);
      UpdateLevelGoals(LevelGoal::kUpgradeStructure, lot);
      StopTownSound(UpgradeSoundOf(lot->GetUpgradeInProgress()).loopName);
      PlayTownSound(kUpgradeComplete, false);
      lot->SetActionSound(-1);
      UpdateMeterGoals(*this, lot);
      QueueMeterIcons(*this, *lot, data.structureUpgradeRecords, lot->GetUpgradeInProgress());
      UpdateIncomeGoals(*this, lot);
      CheckAchievements(true, false, false, event, lot);
      CheckForLevelFinish();
      break;
    case EVENT_LOT_SELECTED:
      UpdateLevelGoals(LevelGoal::kExamineStructure, lot);
      PlayTownSound(kLotClick, false);
      CheckForLevelFinish();
      break;
    default:
      break;
  }
}

void CQuillhaven::FinishDistrictConstruction(CLot& lot) {
  // The district's own structure is built: its work sound ends as any construction's does.
  StopTownSound(kBuildLoopName);
  lot.SetActionSound(-1);
  activeLots.erase(lot.LotId());
  const std::int32_t upgrade = ivars[iDistrictUpgradeBuying];
  if (upgrade >= 0 && static_cast<std::size_t>(upgrade) < kDistrictUpgradeCount) {
    MarkDistrictUpgradeBought(static_cast<std::size_t>(upgrade));
    DistrictUpgradeUpdateMeters();
    // The achievements still find the upgrade being bought.
    CheckAchievements(false, true, false, 0, nullptr);
    UpdateLevelGoals(LevelGoal::kPurchaseDistrictUpgrade, &lot);
    UpdateMeterGoals(*this, &lot);
    StopTownSound(kDistrictUpgradeLoopName);
    ivars[iDistrictUpgradeBuying] = -1;
    fvars[fDistrictUpgradeElapsed] = 0.0f;
    bvars[bBuyingDistrictUpgrade] = false;
  } else {
    DebugLog(u"CQuillhaven::OnLotEvent - district lot %d built with no district upgrade bought", lot.LotId());
  }
  if (desk) {
    desk->UpdateButtons();
  }
  CheckForLevelFinish();
}
