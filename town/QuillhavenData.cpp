// The town's data model: the bank and its reset, the queries, the data tables.
#include <algorithm>

#include "engine/resources/Numeric.h"
#include "town/GameDataFiles.h"
#include "town/ParameterNames.h"
#include "town/Quillhaven.h"

namespace {

// Returns the level's state to its starting values and answers questions about the day, the smart
// grids and the research from those same banks and flag arrays. The research queries share one
// flag array, cut into three consecutive index ranges by the two constants here. Tuning values are
// read from the data object that LoadParameterFiles hands to the loader.
constexpr std::size_t kLastResidentialTech = 4;
// Indices 0 to 4 are residential, 5 to 7 commercial, and 8 to the end facilities.
constexpr std::size_t kLastCommercialTech = 7;

// Both bounds are inclusive, hence the + 1 on the end iterator; last must stay below the array's
// size.
template <typename Flags>
bool AllSet(const Flags& flags, std::size_t first, std::size_t last) {
  return std::all_of(flags.begin() + static_cast<std::ptrdiff_t>(first),
                     flags.begin() + static_cast<std::ptrdiff_t>(last) + 1, [](bool set) { return set; });
}

}  // namespace

void CQuillhaven::ResetLevelState() {
  bvars.fill(false);
  // The level number and the goal count become -1 too, so they must be set after this reset.
  ivars.fill(-1);
  fvars.fill(0.0f);
  districtUpgradeUnlocked.fill(false);
  districtUpgradeBought.fill(false);
  districtUpgradesApplied.fill(false);
  greenTechUnlocked.fill(false);
  greenTechResearched.fill(false);
  smartGridUnlocked.fill(false);
  natureUnlocked.fill(0);
  achievementsEarned.fill(false);
  groupsBuilt.fill(false);
  for (auto& row : districtUpgradeTracking) {
    row.fill(false);
  }
  activeLots.clear();
  allowedLots.clear();
  levelRestartPending = false;
  levelCompleted = false;
  hasLevelEndEvent = false;
  selectedLot = nullptr;
  sandboxMode = false;
  levelStarRatings.fill(-1);
  // These must follow the fills, which would wipe them.
  bvars[bInputEnabled] = true;
  bvars[bClockRunning] = true;
  fvars[fDay] = 1.0f;
}

// Returns a position in kGrids, not a bank index; if several flags are set, the earliest listed
// wins.
std::int32_t CQuillhaven::GetActiveSmartGrid() const {
  constexpr BankBool kGrids[] = {bEnergySmartGrid, bTaxSmartGrid, bEnvironmentalSmartGrid, bHappinessSmartGrid};
  for (std::int32_t grid = 0; grid < static_cast<std::int32_t>(std::size(kGrids)); ++grid) {
    if (bvars[kGrids[grid]]) {
      return grid;
    }
  }
  return -1;
}

// The clock's fraction is dropped, so 3.9 is still day 3.
std::int32_t CQuillhaven::GetCurrentDay() const { return TruncateTo<std::int32_t>(fvars[fDay]); }

bool CQuillhaven::AllDistrictUpgradesPurchased() const {
  return AllSet(districtUpgradeBought, 0, kDistrictUpgradeCount - 1);
}

bool CQuillhaven::AllResidentialResearched() const { return AllSet(greenTechResearched, 0, kLastResidentialTech); }

bool CQuillhaven::AllCommercialResearched() const {
  return AllSet(greenTechResearched, kLastResidentialTech + 1, kLastCommercialTech);
}

bool CQuillhaven::AllFacilitiesResearched() const {
  return AllSet(greenTechResearched, kLastCommercialTech + 1, kGreenTechCount - 1);
}

float CQuillhaven::GetMaxStarBonus() { return data.Parameter(kMaxStarBonusParameter); }

float CQuillhaven::GetScoreboxStarBonusTime() { return data.Parameter(kScoreboxStarBonusTimeParameter); }

void CQuillhaven::LoadParameterFiles() { LoadGameDataFiles(data); }
