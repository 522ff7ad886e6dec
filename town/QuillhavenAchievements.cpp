// The achievements' rules: which of the 45 the player earns when, tested in a
// fixed order after a day's pay, a finished work on a lot, a bought district
// upgrade and a moved energy facility, each announced by its box as it is earned.
#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

#include "engine/core/DebugLog.h"
#include "engine/resources/WideText.h"
#include "engine/script/EventManager.h"
#include "town/DistrictUpgrades.h"
#include "town/GameEvents.h"
#include "town/Lot.h"
#include "town/Quillhaven.h"
#include "town/TownPoints.h"

namespace {

enum Achievement : std::size_t {
  kHappyCamper = 0,
  kHappierCamper,
  kHappiestCamper,
  kHealthyLiving,
  kHealthierLiving,
  kHealthiestLiving,
  kParkRanger,
  kSoccerMom,
  kMoneyBags,
  kBigSpender,
  kWealthMachine,
  kEnergySaver,
  kSuperSaver,
  kUltimateSaver,
  kSpreadTheWealth,
  kNewAndImproved,
  kPopulator,
  kRenovator,
  kUpgrader,
  kBusinessman,
  kFarmer,
  kProjectManager,
  kDemolisher,
  kDistrictRecycler,  // the first of the six district-wide ones, by tracking row
  kSunLover = 29,
  kPicasso,
  kRecycler,
  kRainmaker,
  kGreenThumb,
  kWindStorm,
  kBiker,
  kCultivator,
  kArchitect,
  kPublicServant,
  kSunGod,
  kHurricane,
  kWaterWheel,
  kGreenBalance,
  kShangriLa,
  kCapitalist,
};

// What the log says when one is earned; the district-wide ones name their
// token with their number.
constexpr std::array<std::u16string_view, CQuillhaven::kAchievementCount> kTraces = {
    u"ACHIEVEMENT: HAPPY CAMPER",
    u"ACHIEVEMENT: HAPPIER CAMPER",
    u"ACHIEVEMENT: HAPPIEST CAMPER",
    u"ACHIEVEMENT: HEALTHY LIVING",
    u"ACHIEVEMENT: HEALTHIER LIVING",
    u"ACHIEVEMENT: HEALTHIEST LIVING",
    u"ACHIEVEMENT: PARK RANGER",
    u"ACHIEVEMENT: SOCCER MOM",
    u"ACHIEVEMENT: MONEY BAGS",
    u"ACHIEVEMENT: BIG SPENDER",
    u"ACHIEVEMENT: WEALTH MACHINE",
    u"ACHIEVEMENT: ENERGY SAVER",
    u"ACHIEVEMENT: SUPER SAVER",
    u"ACHIEVEMENT: ULTIMATE SAVER",
    u"ACHIEVEMENT: SPREAD THE WEALTH",
    u"ACHIEVEMENT: NEW AND IMPROVED",
    u"ACHIEVEMENT: POPULATOR",
    u"ACHIEVEMENT: RENOVATOR",
    u"ACHIEVEMENT: UPGRADER",
    u"ACHIEVEMENT: BUSINESSMAN",
    u"ACHIEVEMENT: FARMER",
    u"ACHIEVEMENT: PROJECT MANAGER",
    u"ACHIEVEMENT: DEMOLISHER",
    u"ACHIEVEMENT_DISTRICT_RECYCLER",
    u"ACHIEVEMENT_TOUR_DE_QUILLHAVEN",
    u"ACHIEVEMENT_SCOOTER_MANIA",
    u"ACHIEVEMENT_SLOW_AND_STEADY",
    u"ACHIEVEMENT_BUS_DRIVER",
    u"ACHIEVEMENT_ENERGIZER",
    u"ACHIEVEMENT: SUN LOVER",
    u"ACHIEVEMENT: PICASSO",
    u"ACHIEVEMENT: RECYCLER",
    u"ACHIEVEMENT: RAINMAKER",
    u"ACHIEVEMENT: GREEN THUMB",
    u"ACHIEVEMENT: WIND STORM",
    u"ACHIEVEMENT: BIKER",
    u"ACHIEVEMENT: CULTIVATOR",
    u"ACHIEVEMENT: ARCHITECT",
    u"ACHIEVEMENT: PUBLIC SERVANT",
    u"ACHIEVEMENT: SUN GOD",
    u"ACHIEVEMENT: HURRICANE",
    u"ACHIEVEMENT: WATER WHEEL",
    u"ACHIEVEMENT: GREEN BALANCE",
    u"ACHIEVEMENT: SHANGRI LA",
    u"ACHIEVEMENT: CAPITALIST",
};

constexpr std::size_t kDistrictWideCount = 6;

// Three thresholds of one figure, each reached at or above its value; three
// achievements in a row go with them.
using Tier = std::array<float, 3>;
constexpr Tier kIncomeTier = {5000.0f, 10000.0f, 15000.0f};
constexpr Tier kCreditTier = {2500.0f, 5000.0f, 7500.0f};
constexpr Tier kMeterTier = {25.0f, 50.0f, 75.0f};  // percent

// The upgrades that every counted home and every counted commercial lot must have.
struct UpgradePair {
  std::size_t achievement;
  std::int32_t residential;
  std::int32_t commercial;
};
constexpr std::array<UpgradePair, 3> kEveryLotPairs = {{
    {kSunLover, CLot::kResidentialSolarPanels, CLot::kCommercialSolarPanels},
    {kPicasso, CLot::kResidentialThermalPaint, CLot::kCommercialThermalPaint},
    {kRecycler, CLot::kResidentialRecyclingBins, CLot::kCommercialRecyclingBins},
}};

// The shop, retail and industry groups, one of each for the market.
constexpr std::array<std::int32_t, 3> kMarketGroups = {12, 13, CLot::kIndustryGroup};
constexpr std::int32_t kParkGroup = 20;
constexpr std::int32_t kPathGroup = 21;

bool Has(const CLot& lot, std::int32_t upgrade) {
  return upgrade >= 0 && static_cast<std::size_t>(upgrade) < CLot::kUpgradeCount &&
         lot.GetUpgradeFlags()[static_cast<std::size_t>(upgrade)];
}

// Neither being built nor coming down.
bool Steady(const CLot& lot) { return !lot.IsBeingDemolished() && !lot.IsUnderConstruction(); }

// A lot that holds a structure of the town's and no work that changes it.
bool Counted(const CLot& lot) {
  return !lot.IsNatural() && !lot.IsDistrict() && !lot.IsEmpty() && Steady(lot);
}

// A share of the district's maximum; a maximum of 0 or less (a district the
// table leaves out) gives 0, not a share past every threshold.
float MeterPercent(float value, float maximum) { return maximum > 0.0f ? value / maximum * 100.0f : 0.0f; }

template <typename Test>
bool EveryLot(const CQuillhaven& town, Test test) {
  return std::all_of(town.lots.begin(), town.lots.end(), [&](const CLot* lot) { return test(*lot); });
}

template <typename Test>
std::size_t CountLots(const CQuillhaven& town, Test test) {
  return static_cast<std::size_t>(
      std::count_if(town.lots.begin(), town.lots.end(), [&](const CLot* lot) { return test(*lot); }));
}

bool SteadyOfGroup(const CLot& lot, std::int32_t group) { return Steady(lot) && lot.GetGroup() == group; }

// Earned once: marked, announced and logged.
void Earn(CQuillhaven& town, std::size_t id) {
  if (id >= town.achievementsEarned.size() || town.achievementsEarned[id]) {
    return;
  }
  town.achievementsEarned[id] = true;
  town.ShowAchievementBox(static_cast<std::int32_t>(id));
  if (id >= kDistrictRecycler && id < kDistrictRecycler + kDistrictWideCount) {
    DebugLog(u"ACHIEVEMENT %d: %s", id, kTraces[id]);
  } else {
    DebugLog(kTraces[id]);
  }
}

void EarnIf(CQuillhaven& town, std::size_t id, bool earned) {
  if (earned) {
    Earn(town, id);
  }
}

// Every threshold reached, lowest first, so that one jump earns each on the way.
void EarnTier(CQuillhaven& town, std::size_t first, const Tier& tier, float value) {
  for (std::size_t step = 0; step < tier.size(); ++step) {
    EarnIf(town, first + step, value >= tier[step]);
  }
}

// Among the lots that hold a structure of the town's, new ones outnumber old
// ones, with no work changing any of them.
void CheckGreenBalance(CQuillhaven& town) {
  std::size_t oldOnes = 0;
  std::size_t newOnes = 0;
  for (const CLot* lot : town.lots) {
    if (lot->IsEmpty() || lot->IsDistrict() || lot->IsNatural()) {
      continue;
    }
    if (!Steady(*lot)) {
      return;
    }
    ++(lot->IsOldStructure() ? oldOnes : newOnes);
  }
  EarnIf(town, kGreenBalance, newOnes > oldOnes);
}

// The last old structure came down, with no other old one left or coming down.
void CheckDemolisher(CQuillhaven& town, const CLot& demolished) {
  EarnIf(town, kDemolisher, demolished.IsOldStructure() && EveryLot(town, [&](const CLot& lot) {
                              return lot.LotId() == demolished.LotId() ||
                                     (!lot.IsBeingDemolished() && !lot.IsOldStructure());
                            }));
}

void CheckUpgradeFinished(CQuillhaven& town, const CLot& upgraded) {
  EarnIf(town, kSpreadTheWealth, EveryLot(town, [](const CLot& lot) {
           return lot.IsNatural() || lot.IsDistrict() || lot.IsEmpty() || lot.IsBeingDemolished() ||
                  lot.HasAnyUpgrade();
         }));
  EarnIf(town, kNewAndImproved, EveryLot(town, [](const CLot& lot) {
           if (!Counted(lot) || !lot.IsOldStructure()) {
             return true;
           }
           if (lot.IsResidential()) {
             return Has(lot, CLot::kResidentialGoingGreen);
           }
           return !lot.IsCommercial() || Has(lot, CLot::kCommercialGoingGreen);
         }));
  for (const UpgradePair& pair : kEveryLotPairs) {
    EarnIf(town, pair.achievement, EveryLot(town, [&](const CLot& lot) {
             if (!Counted(lot)) {
               return true;
             }
             if (lot.IsResidential()) {
               return Has(lot, pair.residential);
             }
             return !lot.IsCommercial() || Has(lot, pair.commercial);
           }));
  }
  // The lot still names the upgrade that has just finished.
  const std::int32_t finished = upgraded.GetUpgradeInProgress();
  if (upgraded.IsResidential()) {
    switch (finished) {
      case CLot::kEcoGardens:
        EarnIf(town, kGreenThumb, EveryLot(town, [](const CLot& lot) {
                 return !Steady(lot) || !lot.IsResidential() || lot.IsFarm() || Has(lot, CLot::kEcoGardens);
               }));
        break;
      case CLot::kGreenculturePackage:
        EarnIf(town, kCultivator, EveryLot(town, [](const CLot& lot) {
                 return !Steady(lot) || !lot.IsFarm() || Has(lot, CLot::kGreenculturePackage);
               }));
        break;
      case CLot::kWaterReclamation:
        EarnIf(town, kRainmaker, EveryLot(town, [](const CLot& lot) {
                 return !Steady(lot) || !lot.IsResidential() || Has(lot, CLot::kWaterReclamation);
               }));
        break;
      default:
        break;
    }
    if (upgraded.AllUpgradesApplied()) {
      // The first farm to have everything is the farmer's; later ones count as homes.
      if (upgraded.IsFarm() && !town.achievementsEarned[kFarmer]) {
        Earn(town, kFarmer);
      } else {
        Earn(town, upgraded.IsOldStructure() ? kRenovator : kUpgrader);
      }
    }
  } else if (upgraded.IsCommercial()) {
    if (finished == CLot::kWindVanes || finished == CLot::kBikeToWork) {
      const std::size_t id = finished == CLot::kWindVanes ? kWindStorm : kBiker;
      EarnIf(town, id, EveryLot(town, [&](const CLot& lot) {
               return !Steady(lot) || !lot.IsCommercial() || Has(lot, finished);
             }));
    }
    EarnIf(town, kBusinessman, upgraded.AllUpgradesApplied());
  }
}

void CheckConstructionFinished(CQuillhaven& town, const CLot& built) {
  EarnIf(town, kPopulator, EveryLot(town, [](const CLot& lot) {
           return lot.IsDistrict() ||
                  (!lot.IsEmpty() && Steady(lot) && !lot.IsOldStructure());
         }));
  EarnIf(town, kArchitect, std::all_of(town.groupsBuilt.begin(), town.groupsBuilt.end(), [](bool b) { return b; }));
  const std::int32_t group = built.GetGroup();
  if (group == CLot::kZeroEnergyHomeGroup) {
    Earn(town, kShangriLa);
  } else if (group == kParkGroup || group == kPathGroup) {
    EarnIf(town, group == kParkGroup ? kParkRanger : kSoccerMom,
           CountLots(town, [&](const CLot& lot) { return SteadyOfGroup(lot, group); }) >= 2);
  }
  if (std::find(kMarketGroups.begin(), kMarketGroups.end(), group) != kMarketGroups.end()) {
    EarnIf(town, kCapitalist, std::all_of(kMarketGroups.begin(), kMarketGroups.end(), [&](std::int32_t market) {
             return CountLots(town, [&](const CLot& lot) { return SteadyOfGroup(lot, market); }) > 0;
           }));
  }
  CheckGreenBalance(town);
}

// The energy and waste district's own: its facilities and its demolitions.
void CheckEnergyDistrict(CQuillhaven& town, bool facilityCheck, std::int32_t event, CLot* lot) {
  if (facilityCheck && town.selectedLot != nullptr) {
    town.CheckFacilityAchievements(town.selectedLot);
  }
  if (lot == nullptr) {
    return;
  }
  town.CheckFacilityAchievements(lot);
  if (event != EVENT_LOT_DEMOLISH_FINISHED) {
    return;
  }
  CheckDemolisher(town, *lot);
  const auto solar = [](const CLot& other) { return other.GetGroup() == CLot::kSolarGroup; };
  EarnIf(town, kSunGod,
         lot->GetGroup() == CLot::kOldCoalPlantGroup && CountLots(town, solar) > 0 &&
             EveryLot(town, [&](const CLot& other) { return !solar(other) || other.IsWellPlaced(); }));
}

}  // namespace

void CQuillhaven::ShowAchievementBox(std::int32_t id) {
  if (gEventManager != nullptr) {
    gEventManager->RunCommands(FormatW(u"buttonbox 20 %d", id), nullptr);
  }
}

void CQuillhaven::CheckFacilityAchievements(CLot* lot) {
  if (lot == nullptr || !lot->IsWellPlaced()) {
    return;
  }
  switch (lot->GetGroup()) {
    case CLot::kSolarGroup:
      Earn(*this, kSunGod);
      break;
    case CLot::kWindGroup:
      Earn(*this, kHurricane);
      break;
    case CLot::kHydroGroup:
      Earn(*this, kWaterWheel);
      break;
    default:
      break;
  }
}

void CQuillhaven::CheckAchievements(bool incomeCheck, bool districtUpgradeCheck, bool facilityCheck,
                                    std::int32_t event, CLot* lot) {
  if (ivars[iDistrict] == kEnergyDistrict) {
    CheckEnergyDistrict(*this, facilityCheck, event, lot);
    return;
  }
  if (incomeCheck) {
    EarnTier(*this, kMoneyBags, kIncomeTier, fvars[fDailyIncome]);
    EarnTier(*this, kEnergySaver, kCreditTier, fvars[fDailyEnergyCredits]);
  }
  EarnTier(*this, kHappyCamper, kMeterTier, MeterPercent(fvars[fHappiness], fvars[fMaxHappiness]));
  EarnTier(*this, kHealthyLiving, kMeterTier, MeterPercent(fvars[fEnvironment], fvars[fMaxEnvironment]));
  if (districtUpgradeCheck) {
    const auto all = [](const auto& flags) { return std::all_of(flags.begin(), flags.end(), [](bool b) { return b; }); };
    EarnIf(*this, kProjectManager, all(districtUpgradeBought));
    EarnIf(*this, kPublicServant, all(districtUpgradesApplied));
    const std::int32_t upgrade = ivars[iDistrictUpgradeBuying];
    if (upgrade >= 0 && static_cast<std::size_t>(upgrade) < kDistrictUpgradeCount) {
      const std::size_t row = kDistrictUpgradeTrackingRow[static_cast<std::size_t>(upgrade)];
      EarnIf(*this, kDistrictRecycler + row, all(districtUpgradeTracking[row]));
    }
  }
  if (lot == nullptr) {
    return;
  }
  switch (event) {
    case EVENT_LOT_UPGRADE_FINISHED:
      CheckUpgradeFinished(*this, *lot);
      break;
    case EVENT_LOT_CONSTRUCTION_FINISHED:
      CheckConstructionFinished(*this, *lot);
      break;
    case EVENT_LOT_DEMOLISH_FINISHED:
      CheckDemolisher(*this, *lot);
      CheckGreenBalance(*this);
      break;
    default:
      break;
  }
}
