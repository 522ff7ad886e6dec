// The town's clock: the timed purchases' ends, the day and its pay, the star
// bonus and the HUD counters.
#include <algorithm>
#include <cmath>

#include "engine/core/DebugLog.h"
#include "engine/resources/Numeric.h"
#include "town/DeskIds.h"
#include "town/DistrictUpgrades.h"
#include "town/GameEvents.h"
#include "town/Lot.h"
#include "town/ParameterNames.h"
#include "town/PopupRecord.h"
#include "town/Quillhaven.h"
#include "town/TownPoints.h"
#include "town/TownSounds.h"

namespace {

constexpr std::int32_t kSandboxMaxDay = 999;
constexpr float kIconsPerIncome = 0.001f;
constexpr float kIconsPerCreditSold = 0.0001f;

// The looping sounds' names, as the sound manager stops them.
constexpr std::u16string_view kResearchLoop = u"research_start";
constexpr std::u16string_view kMaterialsLoop = u"materials_start";
constexpr std::u16string_view kDistrictUpgradeLoop = u"district_upgrade_start";

// The district-upgrade rows of the town's tracking, by upgrade; -1 for the two
// whose buildings set their rows when they are finished.
constexpr std::array<std::int32_t, CQuillhaven::kDistrictUpgradeCount> kTrackingRows = {-1, 4, -1, 1, 2, 3};

// A purchase's clock: true in the frame its time is reached. A time that
// cannot count (not a number, infinite) counts as none, and so does a clock
// that a damaged save left uncountable.
bool PurchaseDue(float& elapsed, float time, float dt) {
  elapsed += dt;
  return !std::isfinite(elapsed) || !std::isfinite(time) || elapsed >= time;
}

// A lot's icons for one day's pay: one for each thousand begun.
std::int32_t IconCount(float amount) {
  const float icons = amount * kIconsPerIncome;
  return icons > 0.0f ? TruncateTo<std::int32_t>(icons) + 1 : 0;
}

}  // namespace

void CQuillhaven::UpdateResearch(float dt) {
  if (!bvars[bResearching] || !PurchaseDue(fvars[fResearchElapsed], fvars[fResearchTime], dt)) {
    return;
  }
  const std::int32_t tech = ivars[iResearchTech];
  // A tech that no table knows (a damaged save) ends its research without effect.
  const bool known = tech >= 0 && static_cast<std::size_t>(tech) < greenTechResearched.size();
  if (known) {
    greenTechResearched[static_cast<std::size_t>(tech)] = true;
    UpdateLevelGoals(kResearchGoal, nullptr);
  }
  if (desk) {
    desk->ShowPreviousGroup(kGreenGuideTab);
  }
  RefreshDeskButtons();
  StopTownSound(kResearchLoop);
  fvars[fResearchElapsed] = 0.0f;
  bvars[bResearching] = false;
  if (!known) {
    return;
  }
  PlayTownSound(kResearchCompleteSound);
  CheckForLevelFinish();
  ScriptNotify(EVENT_RESEARCH_FINISHED, nullptr, -1);
}

void CQuillhaven::UpdateMaterialsPurchase(float dt) {
  if (!bvars[bBuyingMaterials] || !PurchaseDue(fvars[fMaterialsElapsed], fvars[fMaterialsTime], dt)) {
    return;
  }
  const std::int32_t package = ivars[iMaterialsPackage];
  ivars[iMaterialsPackage] = -1;
  fvars[fMaterialsElapsed] = 0.0f;
  bvars[bBuyingMaterials] = false;
  StopTownSound(kMaterialsLoop);
  // A package the table does not hold brings nothing; the purchase ends all the same.
  if (package < 0 || static_cast<std::size_t>(package) >= data.materialsCosts.size()) {
    DebugLog(u"CQuillhaven: materials package %d is not in the table", package);
    RefreshDeskButtons();
    return;
  }
  const float materials = data.materialsCosts[static_cast<std::size_t>(package)].materials;
  fvars[fMaterials] = std::min(fvars[fMaterials] + materials, data.Parameter(kGameMaxMaterialsParameter));
  materialsChanges.push_back(materials);
  SpawnPopup(kMaterialsNumberPopup, kMaterialsPopupX, kMaterialsPopupY, fvars[fNumberPopupDy], materials, false);
  RefreshDeskButtons();
  PlayTownSound(kMaterialsCompleteSound);
  CheckForLevelFinish();
  ScriptNotify(EVENT_MATERIALS_PURCHASE_FINISHED, nullptr, -1);
  if (desk && desk->GetActiveTabIndex() == kDistrictTab &&
      desk->GetCurrentGroup(kDistrictTab) == kDistrictMaterialsGroup) {
    SpawnIconPopups(kMaterialsPopup, kIconPopupX, kIconPopupY, package + 1);
    fvars[fMaterialsIconEmitElapsed] = data.Parameter(kPopupEmitTimeParameter);
  }
}

void CQuillhaven::UpdateCreditSale(float dt) {
  if (!bvars[bSellingEnergyCredits] || !PurchaseDue(fvars[fCreditSaleElapsed], fvars[fCreditSaleTime], dt)) {
    return;
  }
  const float amount = fvars[fCreditSaleAmount];
  const std::int32_t icons = TruncateTo<std::int32_t>(amount * kIconsPerCreditSold);
  fvars[fCreditSaleElapsed] = 0.0f;
  // One credit sells for one unit of money.
  fvars[fMoney] = std::min(fvars[fMoney] + amount, data.Parameter(kGameMaxMoneyParameter));
  moneyChanges.push_back(amount);
  SpawnPopup(kWattsNumberPopup, kMoneyPopupX, kMoneyPopupY, fvars[fNumberPopupDy], amount, false);
  fvars[fCreditSaleAmount] = 0.0f;
  bvars[bSellingEnergyCredits] = false;
  StopTownSound(kResearchLoop);
  PlayTownSound(kResearchCompleteSound);
  RefreshDeskButtons();
  ScriptNotify(EVENT_SELL_ENERGY_CREDITS_FINISHED, nullptr, -1);
  if (desk && desk->GetActiveTabIndex() == kDistrictTab &&
      desk->GetCurrentGroup(kDistrictTab) == kDistrictWattsGroup) {
    SpawnIconPopups(kWattsPopup, kIconPopupX, kIconPopupY, icons);
    fvars[fWattsIconEmitElapsed] = data.Parameter(kPopupEmitTimeParameter);
  }
}

void CQuillhaven::UpdateDistrictUpgradePurchase(float dt) {
  if (!bvars[bBuyingDistrictUpgrade] ||
      !PurchaseDue(fvars[fDistrictUpgradeElapsed], fvars[fDistrictUpgradeTime], dt)) {
    return;
  }
  const std::int32_t upgrade = ivars[iDistrictUpgradeBuying];
  // The recycling centre and the charging stations end when their building stands.
  if (upgrade == kRecyclingCenter || upgrade == kChargingStations) {
    return;
  }
  const bool known = upgrade >= 0 && static_cast<std::size_t>(upgrade) < kDistrictUpgradeCount;
  StopTownSound(kDistrictUpgradeLoop);
  if (known) {
    const auto index = static_cast<std::size_t>(upgrade);
    districtUpgradeBought[index] = true;
    districtUpgradesApplied[index] = true;
    const std::int32_t district = ivars[iDistrict];
    if (district >= 0 && district < kDistrictCount) {
      districtUpgradeTracking[static_cast<std::size_t>(kTrackingRows[index])][static_cast<std::size_t>(district)] =
          true;
    }
    DistrictUpgradeUpdateMeters();
    CheckAchievements(false, true, false, 0, nullptr);
    UpdateLevelGoals(kDistrictUpgradeGoal, nullptr);
    UpdateLevelGoals(kHappinessGoal, nullptr);
    UpdateLevelGoals(kEnvironmentGoal, nullptr);
    PlayTownSound(upgrade == kBikePaths ? kBikePathCompleteSound : kUpgradeCompleteSound);
    ShowUpgradeScenery(upgrade, false, true);
  }
  ivars[iDistrictUpgradeBuying] = -1;
  fvars[fDistrictUpgradeElapsed] = 0.0f;
  bvars[bBuyingDistrictUpgrade] = false;
  RefreshDeskButtons();
  if (known) {
    CheckForLevelFinish();
  }
}

void CQuillhaven::UpdateDayClock(float dt) {
  if (!bvars[bClockRunning]) {
    return;
  }
  const float length = fvars[fTimePerDay];
  // A day of no length would pass, and pay, every frame: the clock holds instead.
  if (!std::isfinite(length) || length <= 0.0f) {
    if (!dayLengthReported_) {
      DebugLog(u"CQuillhaven: a day of %f seconds cannot pass; the clock holds", static_cast<double>(length));
      dayLengthReported_ = true;
    }
    return;
  }
  fvars[fTimeOfDay] += dt;
  if (!(fvars[fTimeOfDay] >= length)) {
    return;
  }
  // One day at most a frame; the rest waits for the next frames.
  fvars[fTimeOfDay] -= length;
  const float lastDay =
      sandboxMode ? static_cast<float>(kSandboxMaxDay) : data.Parameter(kGameMaxDaysParameter);
  fvars[fDay] = std::min(fvars[fDay] + 1.0f, lastDay);
  UpdateDailyIncome(false);
  fvars[fLotIconEmitElapsed] = data.Parameter(kPopupEmitTimeParameter);
  RefreshDeskButtons();
  const std::int32_t day = TruncateTo<std::int32_t>(fvars[fDay]);
  if (day >= ivars[iDaysForBonus]) {
    const std::int64_t bonus = static_cast<std::int64_t>(TruncateTo<std::int32_t>(data.Parameter(kMaxStarBonusParameter))) -
                               day + ivars[iDaysForBonus];
    ivars[iStarBonus] = static_cast<std::int32_t>(std::clamp<std::int64_t>(bonus, 0, INT32_MAX));
  }
}

void CQuillhaven::UpdateDailyIncome(bool recomputeOnly) {
  float income = 0.0f;
  float credits = 0.0f;
  for (CLot* lot : lots) {
    if (lot->IsEmpty()) {
      continue;
    }
    const float lotIncome = lot->GetDailyIncome();
    const float lotCredits = lot->GetDailyEnergyCredits();
    income += lotIncome;
    credits += lotCredits;
    if (!recomputeOnly) {
      const C2DObject* image = lot->StructureImage();
      QueueLotPopups(lot->LotId(), lot->position.x, lot->position.y,
                     image != nullptr ? static_cast<float>(image->width) : 0.0f,
                     image != nullptr ? static_cast<float>(image->height) : 0.0f, IconCount(lotIncome),
                     IconCount(lotCredits));
    }
  }
  fvars[fDailyIncome] = income;
  if (!recomputeOnly && income > 0.0f) {
    fvars[fMoney] = std::min(fvars[fMoney] + income, data.Parameter(kGameMaxMoneyParameter));
    moneyChanges.push_back(income);
    SpawnPopup(kMoneyNumberPopup, kMoneyPopupX, kMoneyPopupY, fvars[fNumberPopupDy], income, true);
  }
  fvars[fDailyEnergyCredits] = credits;
  if (recomputeOnly) {
    return;
  }
  if (credits > 0.0f) {
    fvars[fEnergyCredits] = std::min(fvars[fEnergyCredits] + credits, data.Parameter(kGameMaxEnergyCreditsParameter));
    creditChanges.push_back(credits);
    SpawnPopup(kWattsNumberPopup, kWattsPopupX, kWattsPopupY, fvars[fNumberPopupDy], credits, false);
  }
  CheckAchievements(true, false, false, 0, nullptr);
}

namespace {

// One step a frame toward the front change; the overshoot of its last step is undone.
void StepCounter(float& shown, std::deque<float>& changes, float real, float cap, float step) {
  if (!changes.empty()) {
    float& change = changes.front();
    if (change < 0.0f) {
      shown -= step;
      change += step;
      if (change >= 0.0f) {
        shown += change;
        changes.pop_front();
      }
    } else {
      shown += step;
      change -= step;
      if (change <= 0.0f) {
        shown += change;
        changes.pop_front();
      }
    }
    if (changes.empty()) {
      shown = real;
    }
  }
  if (shown > cap) {
    shown = cap;
  }
}

}  // namespace

void CQuillhaven::UpdateCounters(float dt) {
  struct Counter {
    BankFloat shown;
    std::deque<float>& changes;
    BankFloat real;
    std::u16string_view cap;
  };
  const std::array<Counter, 3> counters = {{{fShownMoney, moneyChanges, fMoney, kGameMaxMoneyParameter},
                                            {fShownMaterials, materialsChanges, fMaterials, kGameMaxMaterialsParameter},
                                            {fShownEnergyCredits, creditChanges, fEnergyCredits,
                                             kGameMaxEnergyCreditsParameter}}};
  const float rate = data.Parameter(kResourceMaxPointsPerUpdateParameter);
  for (const Counter& counter : counters) {
    float& shown = fvars[counter.shown];
    // Counters that cannot move show the real values at once.
    if (!std::isfinite(rate) || rate <= 0.0f) {
      shown = fvars[counter.real];
      counter.changes.clear();
    } else {
      StepCounter(shown, counter.changes, fvars[counter.real], data.Parameter(counter.cap), dt * rate);
    }
    shown = std::max(shown, 0.0f);
  }
}
