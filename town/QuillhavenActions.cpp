// The player's actions on the town and the energy district's placement rules.
#include <algorithm>
#include <array>
#include <iterator>
#include <string>
#include <utility>

#include "engine/core/DebugLog.h"
#include "engine/resources/WideText.h"
#include "engine/scene/Scene.h"
#include "engine/script/EventManager.h"
#include "engine/script/Random.h"
#include "town/ButtonTables.h"
#include "town/DeskIds.h"
#include "town/DistrictUpgrades.h"
#include "town/LevelGoal.h"
#include "town/Lot.h"
#include "town/ParameterNames.h"
#include "town/PopupRecord.h"
#include "town/Quillhaven.h"
#include "town/TownCommands.h"
#include "town/TownPoints.h"
#include "town/TownSounds.h"

namespace {

// The tutorial's second level has no representative to consult.
constexpr std::int32_t kLevelWithoutRepresentative = 2;
// Factoids are numbered from 1 up to this count, so adding a dialogue means giving it the next
// number and raising the count with it.
constexpr std::int32_t kFactoidCount = 48;

// The smart grids' flags by grid number.
constexpr std::array<BankBool, CQuillhaven::kSmartGridCount> kSmartGridFlags = {
    bEnergySmartGrid, bTaxSmartGrid, bEnvironmentalSmartGrid, bHappinessSmartGrid};

// The representative's dialogue keys begin with the district's prefix.
constexpr std::array<std::u16string_view, kDistrictCount> kRepresentativePrefixes = {
    u"ag_", u"comm_", u"energy_", u"estates_", u"industrial_", u"suburbs_", u"suburbs_", u"town_", u"urban_"};
// The low limits are strict: exactly 500 of money or materials no longer counts as low in
// ConsultDistrictRep.
constexpr float kRepresentativeLowMoney = 500.0f;
constexpr float kRepresentativeManyCredits = 5000.0f;
constexpr float kRepresentativeLowMaterials = 500.0f;
constexpr float kRepresentativeSomeMoney = 12500.0f;
// The energy district's solar lots and the neighbour that can shade each.
constexpr std::array<std::pair<std::int32_t, std::int32_t>, 5> kSolarShades = {
    {{0, 4}, {2, 6}, {7, 8}, {13, 8}, {15, 14}}};
// Hydro power needs the river's lots; the wind finds no wind on two.
constexpr std::array<std::int32_t, 2> kHydroLots = {0, 4};
constexpr std::array<std::int32_t, 2> kWindlessLots = {2, 6};
constexpr std::int32_t kBiofuelGroup = 16;

template <typename Values>
bool Holds(const Values& values, std::int32_t value) {
  return std::find(std::begin(values), std::end(values), value) != std::end(values);
}

// The facility picture shown over empty lots while the facility is moved; -1 none.
std::int32_t RelocationPicture(const CLot& lot) {
  switch (lot.GetGroup()) {
    case kBiofuelGroup:
      return 0;
    case CLot::kHydroGroup:
      return lot.IsWellPlaced() ? 1 : 2;
    case CLot::kWindGroup:
      return 3;
    case CLot::kSolarGroup:
      return lot.IsWellPlaced() ? 4 : 5;
    case CLot::kNuclearGroup:
      return 6;
    default:
      return -1;
  }
}

}  // namespace

// Without a desk the answer is -1, and the callers hand it to the button tables like any other
// number.
std::int32_t CQuillhaven::PressedButton() const { return desk ? desk->GetPressedButton() : -1; }

void CQuillhaven::RefreshDeskButtons() {
  if (desk) {
    desk->UpdateButtons();
  }
}

// Tests both prices without taking anything. A price equal to the balance passes, so 500 of money
// pays for a cost of 500.
bool CQuillhaven::CanPay(float money, float materials) const {
  return money <= fvars[fMoney] && materials <= fvars[fMaterials];
}

// Takes the money without a test of its own, so the caller must have compared the price with the
// balance first. fMoney drops at once, while the queued negative amount lets UpdateCounters bring
// the shown figure down step by step: a price of 300 at 50 a frame takes six frames. The popup's
// vertical speed is negated, against the one that income uses.
void CQuillhaven::PayMoney(float money) {
  fvars[fMoney] -= money;
  moneyChanges.push_back(-money);
  SpawnPopup(kMoneyNumberPopup, kMoneyPopupX, kMoneyPopupY, -fvars[fNumberPopupDy], -money, true);
}

// Works as PayMoney does, on the materials' balance and queue. A price of zero is queued too, and
// StepCounter then adds one step and takes it straight back, so the shown figure ends where it
// was.
void CQuillhaven::PayMaterials(float materials) {
  fvars[fMaterials] -= materials;
  materialsChanges.push_back(-materials);
  SpawnPopup(kMaterialsNumberPopup, kMaterialsPopupX, kMaterialsPopupY, -fvars[fNumberPopupDy], -materials, false);
}

// Gives the selected lot only if no work runs on it and it is in the wanted state, otherwise null.
// With occupied false the lot must be empty, with occupied true it must hold something; the
// comparison rejects the lot when IsEmpty() equals the argument.
CLot* CQuillhaven::IdleSelectedLot(bool occupied) const {
  if (selectedLot == nullptr || !selectedLot->IsIdle() || selectedLot->IsEmpty() == occupied) {
    return nullptr;
  }
  return selectedLot;
}

// One button yields two keys: the structure type says what is built, the structure group finds the
// price. Every condition is tested before the first payment, so a refused order costs nothing.
void CQuillhaven::BuildStructure() {
  DebugLog(u"CQuillhaven::BuildStructure");
  if (selectedLot == nullptr) {
    return;
  }
  const std::int32_t button = PressedButton();
  const std::int32_t structure = ButtonToStructureType(button);
  const auto record = data.structureBuildRecords.find(ButtonToStructureGroup(button));
  CLot* lot = IdleSelectedLot(false);
  // One work at a time: a lot being built on or cleared takes no other.
  if (structure != -1 && record != data.structureBuildRecords.end() && lot != nullptr &&
      CanPay(record->second.money, record->second.materials)) {
    PayMoney(record->second.money);
    PayMaterials(record->second.materials);
    lot->StartConstruction(structure);
    // Placement follows from the group standing on the lot, so it is worked out after
    // StartConstruction. The art is loaded after the flag is set, the same order as in
    // RelocateFacilityToSelectedLot and RecheckSolarNeighbours.
    if (ivars[iDistrict] == kEnergyDistrict && lot->IsFacility()) {
      UpdateFacilityPlacement(lot);
      lot->LoadStructureArt();
    }
  }
  // Reached by refused orders as well, so the desk's buttons are brought up to date either way.
  RefreshDeskButtons();
}

// Only puts the question to the player; the lot is untouched until DemolishStructureConfirmed
// runs.
void CQuillhaven::DemolishStructure() {
  DebugLog(u"CQuillhaven::DemolishStructure");
  if (IdleSelectedLot(true) == nullptr) {
    return;
  }
  RunTownCommands(u"buttonbox 19 demolish");
}

void CQuillhaven::DemolishStructureConfirmed() {
  DebugLog(u"CQuillhaven::DemolishStructureConfirmed");
  // The question may be answered after the lot got busy: a lot already coming down stays as it is.
  if (CLot* lot = IdleSelectedLot(true)) {
    lot->StartDemolition();
  }
  // True means that the daily sums are worked out again without paying them, so confirming a
  // demolition does not hand out an extra day's income.
  UpdateDailyIncome(true);
}

// Needs an idle lot with something on it, where BuildStructure needs an empty one. The upgrade's
// type finds the price, and the same button also supplies the paint colour.
void CQuillhaven::UpgradeStructure() {
  DebugLog(u"CQuillhaven::UpgradeStructure");
  if (selectedLot == nullptr) {
    return;
  }
  const std::int32_t button = PressedButton();
  const std::int32_t upgrade = ButtonToUpgradeType(button);
  const auto record = data.structureUpgradeRecords.find(upgrade);
  CLot* lot = IdleSelectedLot(true);
  if (upgrade == -1 || record == data.structureUpgradeRecords.end() || lot == nullptr ||
      !CanPay(record->second.money, record->second.materials)) {
    RefreshDeskButtons();
    return;
  }
  PayMoney(record->second.money);
  PayMaterials(record->second.materials);
  lot->StartUpgrade(upgrade, ButtonToPaintColour(button));
  RefreshDeskButtons();
  UpdateDailyIncome(true);
}

// The first call marks the selected lot as the source of the move and a second call takes the mark
// back. The move itself is carried out by RelocateFacilityToSelectedLot, when the selected lot has
// become the destination.
void CQuillhaven::ToggleRelocateFacility() {
  if (selectedLot == nullptr) {
    return;
  }
  if (bvars[bRelocatingFacility]) {
    bvars[bRelocatingFacility] = false;
    selectedLot->SetRelocating(false);
    ivars[iRelocateLotId] = -1;
    ivars[iRelocateFacility] = -1;
    return;
  }
  // Only a standing facility with no work running can be moved.
  if (IdleSelectedLot(true) == nullptr || !selectedLot->IsFacility()) {
    CancelRelocateFacility();
    return;
  }
  bvars[bRelocatingFacility] = true;
  // The source is remembered by its id rather than by pointer, so it has to be looked up in
  // lotsById again when the move is made.
  ivars[iRelocateLotId] = selectedLot->LotId();
  selectedLot->SetRelocating(true);
  // The picture is chosen from the placement on the present lot: a solar facility that stands well
  // gives 4, a badly placed one 5, wherever it goes next.
  ivars[iRelocateFacility] = RelocationPicture(*selectedLot);
}

void CQuillhaven::RelocateFacilityToSelectedLot() {
  const auto found = lotsById.find(ivars[iRelocateLotId]);
  CLot* source = found != lotsById.end() ? found->second : nullptr;
  // A source that is gone, busy or the lot itself (a damaged save can say so) ends the move.
  if (selectedLot == nullptr || source == nullptr || source == selectedLot || !source->IsIdle() ||
      source->IsEmpty()) {
    CancelRelocateFacility();
    return;
  }
  // The copy must come before the source is emptied by the next call, or there would be no
  // facility left to take over.
  selectedLot->CopyStateFrom(source);
  source->CopyStateFrom(nullptr);
  // The lot it left shows its bare ground, not the facility that went.
  source->LoadArt();
  // Placement belongs to the lot as much as to the facility, so it is judged again here: a hydro
  // facility moved from lot 0 to lot 5 turns from well placed to badly placed.
  UpdateFacilityPlacement(selectedLot);
  selectedLot->LoadStructureArt();
  // The daily sums are renewed before the energy credits goal is updated, as the move can change
  // what the facility yields.
  UpdateDailyIncome(true);
  UpdateLevelGoals(LevelGoal::kReachDailyEnergyCredits, nullptr);
  RecalculateStructureTotals();
  CheckAchievements(false, false, true, 0, nullptr);
  CheckForLevelFinish();
  bvars[bRelocatingFacility] = false;
  ivars[iRelocateLotId] = -1;
  ivars[iRelocateFacility] = -1;
}

void CQuillhaven::CancelRelocateFacility() {
  if (selectedLot == nullptr) {
    return;
  }
  bvars[bRelocatingFacility] = false;
  ivars[iRelocateFacility] = -1;
  ivars[iRelocateLotId] = -1;
  selectedLot->SetRelocating(false);
}

// Takes the money and starts the clock. The tech is marked as researched only when UpdateResearch
// finds the time reached, and until then bResearching keeps a second research from starting.
void CQuillhaven::ResearchGreenTech() {
  DebugLog(u"CQuillhaven::ResearchGreenTech");
  const std::int32_t tech = ButtonToGreenTech(PressedButton());
  const auto record = data.greenTechRecords.find(tech);
  if (tech != -1 && record != data.greenTechRecords.end() && !bvars[bResearching] &&
      record->second.cost <= fvars[fMoney]) {
    PayMoney(record->second.cost);
    ivars[iResearchTech] = tech;
    bvars[bResearching] = true;
    fvars[fResearchElapsed] = 0.0f;
    if (desk) {
      desk->ShowGroup(kGreenGuideTab, -1);
    }
    PlayTownSound(kResearchStartSound, true);
  }
  RefreshDeskButtons();
}

void CQuillhaven::PurchaseDistrictUpgrade() {
  DebugLog(u"CQuillhaven::PurchaseDistrictUpgrade");
  const std::int32_t upgrade = ButtonToDistrictUpgrade(PressedButton());
  const auto record = data.districtUpgradeRecords.find(upgrade);
  // The recycling centre and the charging stations are buildings: without a free district lot they cannot come.
  const bool builds = upgrade == kRecyclingCenter || upgrade == kChargingStations;
  // Finds the first district lot that is both empty and idle. The result may be the end of the
  // list, so it is followed only for the two upgrades that build, whose missing site is refused
  // below.
  const auto site = std::find_if(lots.begin(), lots.end(),
                                 [](const CLot* lot) { return lot->IsDistrict() && lot->IsEmpty() && lot->IsIdle(); });
  if (upgrade == -1 || record == data.districtUpgradeRecords.end() || bvars[bBuyingDistrictUpgrade] ||
      !CanPay(record->second.money, record->second.materials) || (builds && site == lots.end())) {
    RefreshDeskButtons();
    return;
  }
  // UpdateDistrictUpgradePurchase reads this number when the time is up, to know which upgrade to
  // grant.
  ivars[iDistrictUpgradeBuying] = upgrade;
  PayMoney(record->second.money);
  PayMaterials(record->second.materials);
  bvars[bBuyingDistrictUpgrade] = true;
  fvars[fDistrictUpgradeElapsed] = 0.0f;
  PlayTownSound(kDistrictUpgradeStartSound, true);
  // The two kinds of upgrade end differently. A building is started on its lot, and
  // UpdateDistrictUpgradePurchase leaves the purchase open for it; the others show their scenery
  // fading in now and are granted when the clock runs out.
  if (builds) {
    (*site)->StartConstruction(upgrade == kRecyclingCenter ? CLot::kRecyclingCentre : CLot::kChargingStation);
  } else {
    ShowUpgradeScenery(upgrade, true, false);
  }
  RefreshDeskButtons();
}

// Runs twice for an upgrade without a building: with fade when it is bought, with sparkle when it
// is finished. The two upgrades that are buildings have no scenery here and fall to the default.
void CQuillhaven::ShowUpgradeScenery(std::int32_t upgrade, bool fade, bool sparkle) {
  if (gCurrentScene == nullptr) {
    return;
  }
  switch (upgrade) {
    case kBikePaths:
      gCurrentScene->ShowBikePaths(fade, sparkle);
      break;
    case kSpeedBumps:
      gCurrentScene->ShowSpeedBumps(fade, sparkle);
      break;
    case kMassTransit:
      gCurrentScene->ShowBusStops(fade, sparkle);
      break;
    case kScooterRentals:
      gCurrentScene->ShowScooterStands(fade, sparkle);
      break;
    default:
      break;
  }
}

// The money goes now and the materials come later, when UpdateMaterialsPurchase reads the stored
// package number. One delivery runs at a time.
void CQuillhaven::BuyMaterials() {
  DebugLog(u"CQuillhaven::BuyMaterials");
  const std::int32_t package = ButtonToMaterialsPackage(PressedButton());
  // The range is checked before the table is indexed. The test for a negative number must stand
  // first, since the cast would turn -1 into a huge index.
  const bool known = package >= 0 && static_cast<std::size_t>(package) < data.materialsCosts.size();
  if (known && !bvars[bBuyingMaterials] &&
      data.materialsCosts[static_cast<std::size_t>(package)].cost <= fvars[fMoney]) {
    bvars[bBuyingMaterials] = true;
    ivars[iMaterialsPackage] = package;
    fvars[fMaterialsElapsed] = 0.0f;
    PayMoney(data.materialsCosts[static_cast<std::size_t>(package)].cost);
    RefreshDeskButtons();
    PlayTownSound(kMaterialsStartSound, true);
    return;
  }
  RefreshDeskButtons();
}

// At most one grid stays on after a press. With grid 0 on, pressing 1 sets flag 1, clears the rest
// and gives every lot 1; pressing 1 again clears it and gives every lot -1, meaning no grid.
void CQuillhaven::ToggleSmartGrid() {
  DebugLog(u"CQuillhaven::ToggleSmartGrid");
  std::int32_t grid = ButtonToSmartGrid(PressedButton());
  if (grid < 0) {
    RefreshDeskButtons();
    return;
  }
  // The grid number is the index, so the order of kSmartGridFlags must follow the numbers from the
  // button table.
  const BankBool flag = kSmartGridFlags[static_cast<std::size_t>(grid)];
  bvars[flag] = !bvars[flag];
  if (bvars[flag]) {
    for (const BankBool other : kSmartGridFlags) {
      bvars[other] = other == flag;
    }
  } else {
    grid = -1;
  }
  for (CLot* lot : lots) {
    lot->SetSmartGrid(grid);
  }
}

void CQuillhaven::SellEnergyCredits() {
  DebugLog(u"CQuillhaven::SellEnergyCredits");
  const float amount = ButtonToCreditSale(PressedButton());
  // Not enough credits, or a sale already on its way: nothing at all happens.
  if (!(amount > 0.0f) || bvars[bSellingEnergyCredits] || fvars[fEnergyCredits] < amount) {
    return;
  }
  // The credits leave at once, but the money arrives only when UpdateCreditSale finds the time
  // reached. It pays from this stored amount, one for one, so a sale of 1000 credits adds 1000 of
  // money, up to the maximum.
  fvars[fCreditSaleAmount] = amount;
  fvars[fEnergyCredits] -= amount;
  bvars[bSellingEnergyCredits] = true;
  fvars[fCreditSaleElapsed] = 0.0f;
  fvars[fEnergyCredits] = std::min(fvars[fEnergyCredits], data.Parameter(kGameMaxEnergyCreditsParameter));
  creditChanges.push_back(-amount);
  SpawnPopup(kWattsNumberPopup, kWattsPopupX, kWattsPopupY, -fvars[fNumberPopupDy], -amount, false);
  RefreshDeskButtons();
  // The sale borrows the research's start sound, which is why UpdateCreditSale stops the research
  // loop when it ends.
  PlayTownSound(kResearchStartSound, true);
}

// Picks one line of dialogue by the first condition that holds, so the order of the tests is their
// priority: shortages come before the sandbox, and the sandbox before open goals. If none holds,
// the key stays "goals".
void CQuillhaven::ConsultDistrictRep() {
  DebugLog(u"CQuillhaven::ConsultDistrictRep");
  const std::int32_t district = ivars[iDistrict];
  // A district outside the nine has no representative.
  if (ivars[iLevel] == kLevelWithoutRepresentative || district < 0 || district >= kDistrictCount) {
    return;
  }
  std::u16string_view key = u"goals";
  // The energy district is judged by its facilities and lots alone; its representative does not
  // mention money or materials.
  if (district == kEnergyDistrict) {
    const bool anyEmpty = std::any_of(lots.begin(), lots.end(), [](const CLot* lot) { return lot->IsEmpty(); });
    if (HasBadlyPlacedFacility(CLot::kSolarGroup)) {
      key = u"badsolar";
    } else if (HasBadlyPlacedFacility(CLot::kWindGroup)) {
      key = u"badwind";
    } else if (HasBadlyPlacedFacility(CLot::kHydroGroup)) {
      key = u"badhydro";
    } else if (!anyEmpty && HasGoals()) {
      key = u"nolots";
    }
  } else if (fvars[fMoney] < kRepresentativeLowMoney) {
    // Money of 400 with 6000 energy credits gives "nomoney1", as there are credits to sell; with
    // 5000 or fewer it is "nomoney2".
    key = fvars[fEnergyCredits] > kRepresentativeManyCredits ? u"nomoney1" : u"nomoney2";
  } else if (fvars[fMaterials] < kRepresentativeLowMaterials) {
    key = fvars[fMoney] < kRepresentativeSomeMoney ? u"nomaterials2" : u"nomaterials1";
  } else if (sandboxMode) {
    key = u"sandbox";
  } else if (HasOpenGoalOfType(LevelGoal::kResearchGreentech)) {
    key = u"noresearch";
  } else if (HasOpenGoalOfType(LevelGoal::kPurchaseDistrictUpgrade)) {
    key = u"district";
  } else if (HasOpenNatureBuildGoal()) {
    key = u"parkrec";
  } else if (HasOpenGoalOfType(LevelGoal::kRaiseHappinessLevel)) {
    key = u"happiness";
  } else if (HasOpenGoalOfType(LevelGoal::kRaiseEnvironmentLevel)) {
    key = u"environment";
  } else if (HasOpenGoalOfType(LevelGoal::kReachDailyIncome)) {
    key = u"income";
  } else if (HasOpenGoalOfType(LevelGoal::kReachDailyEnergyCredits)) {
    key = u"energy";
  }
  // The district number indexes the prefixes, so number 1 with the key "income" becomes "dialogue
  // comm_income".
  const std::u16string command =
      u"dialogue " + std::u16string(kRepresentativePrefixes[static_cast<std::size_t>(district)]) + std::u16string(key);
  DebugLog(u"spawn dialogue: %s", command);
  SpawnDialogue(command);
}

void CQuillhaven::ShowGreenGuideFactoid() {
  DebugLog(u"CQuillhaven::ShowGreenGuideFactoid");
  // The remainder runs from 0 to 47 and the added one shifts it to 1 to 48: a random 95 leaves 47
  // and shows factoid48.
  SpawnDialogue(FormatW(u"dialogue factoid%d", Random() % kFactoidCount + 1));
}

// Reads the flags as they were last set and does not judge the placement anew, so they must be
// kept current when a lot's facility changes.
bool CQuillhaven::HasBadlyPlacedFacility(std::int32_t group) const {
  return std::any_of(lots.begin(), lots.end(),
                     [group](const CLot* lot) { return lot->GetGroup() == group && !lot->IsWellPlaced(); });
}

// Judges the facility now on the lot by its group and the lot's id, so it must run after the lot
// has received it. It changes the flag only; loading the matching art is left to the caller.
void CQuillhaven::UpdateFacilityPlacement(CLot* lot) {
  if (lot == nullptr) {
    return;
  }
  const std::int32_t id = lot->LotId();
  switch (lot->GetGroup()) {
    case kBiofuelGroup:
    case CLot::kNuclearGroup:
      lot->SetWellPlaced(true);
      break;
    case CLot::kHydroGroup:
      lot->SetWellPlaced(Holds(kHydroLots, id));
      break;
    case CLot::kWindGroup:
      lot->SetWellPlaced(!Holds(kWindlessLots, id));
      break;
    case CLot::kSolarGroup: {
      const auto shade = std::find_if(kSolarShades.begin(), kSolarShades.end(),
                                      [id](const auto& pair) { return pair.first == id; });
      if (shade == kSolarShades.end()) {
        lot->SetWellPlaced(true);
        break;
      }
      // Solar on lot 0 looks at lot 4: if that lot is absent or empty the place is good, and if
      // the old coal plant stands there it is bad.
      const auto neighbour = lotsById.find(shade->second);
      if (neighbour == lotsById.end() || neighbour->second->IsEmpty()) {
        lot->SetWellPlaced(true);
      } else if (neighbour->second->GetGroup() == CLot::kOldCoalPlantGroup) {
        lot->SetWellPlaced(false);
      }
      break;
    }
    default:
      break;
  }
}

// Marks the solar facilities beside the given lot as well placed without looking at what the lot
// holds, so it is meant for a neighbour that no longer shades them.
void CQuillhaven::RecheckSolarNeighbours(std::int32_t lotId) {
  for (const auto& [solar, neighbour] : kSolarShades) {
    // The search goes on after a match because one lot can shade several: lot 8 is the neighbour
    // of both 7 and 13.
    if (neighbour != lotId) {
      continue;
    }
    const auto lot = lotsById.find(solar);
    if (lot != lotsById.end() && lot->second->GetGroup() == CLot::kSolarGroup) {
      lot->second->SetWellPlaced(true);
      lot->second->LoadStructureArt();
    }
  }
}
