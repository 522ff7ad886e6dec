// Which of the structure tab's buttons the town can use now: research and
// unlocks, money and materials, the lot's applied upgrades; and why not.
#include <cstddef>

#include "desk/StructureTab.h"
#include "engine/core/DebugLog.h"
#include "town/ButtonTables.h"
#include "town/Lot.h"
#include "town/Quillhaven.h"

namespace {

// The defaults make an empty range: a loop from 0 up to -1 has no turn. UpdateBuildButtons and
// SetupPaintButtons rely on this for groups they have no buttons for.
struct ButtonRange {
  std::int32_t first = 0;
  std::int32_t last = -1;
};

// The build buttons of a build group; none for any other group.
ButtonRange BuildRange(std::int32_t group) {
  // A range can include buttons that open a further group, as 8, 9 and 11 do within {8, 12}, so
  // these are locked and priced like the rest.
  switch (group) {
    case kBuildCommercialGroup:
      return {22, 24};
    case kBuildFacilityGroup:
      return {34, 38};
    case kBuildNaturalGroup:
      return {39, 41};
    case kBuildResidentialGroup:
      return {8, 12};
    case kBuildPreFabHomeGroup:
      return {13, 15};
    case kBuildGreenCottageGroup:
      return {16, 18};
    case kBuildBioDynamicFarmGroup:
      return {19, 21};
    case kBuildShopGroup:
      return {25, 27};
    case kBuildRetailGroup:
      return {28, 30};
    case kBuildIndustryGroup:
      return {31, 33};
    case kBuildNatureParkGroup:
      return {42, 44};
    case kBuildNaturePathGroup:
      return {45, 47};
    case kBuildNatureReserveGroup:
      return {48, 50};
    default:
      return {};
  }
}

// Chooses the unlock table for IsBuildUnlocked: natureUnlocked for these four groups,
// greenTechResearched for the others.
bool IsNatureGroup(std::int32_t group) {
  return group == kBuildNaturalGroup || group == kBuildNatureParkGroup || group == kBuildNaturePathGroup ||
         group == kBuildNatureReserveGroup;
}

// The flag of a table entry that data numbers; false outside the table.
template <typename Array>
bool FlagAt(const Array& flags, std::int32_t index) {
  return index >= 0 && static_cast<std::size_t>(index) < flags.size() && flags[static_cast<std::size_t>(index)] != 0;
}

}  // namespace

void CStructureTab::UpdateButtons() {
  DebugLog(u"CStructureTab::UpdateButtons");
  // While the lot works, its row is empty and nothing else changes.
  if (status_[kUnderConstruction] || status_[kBeingDemolished] || status_[kBeingUpgraded]) {
    return;
  }
  // The shown group's parent tells what kind of row it is: below the structure row are upgrades,
  // below the build groups are builds, below the upgrade groups are colours. The shown group
  // itself is tested afterwards, for the row with UPGRADE and for the empty lot's rows.
  const std::int32_t group = CurrentGroup();
  const std::int32_t parent = ParentGroup(group);
  const CLot* lot = town_.selectedLot;
  if (parent == kStructureWithUpgradeGroup) {
    if (lot != nullptr) {
      UpdateUpgradeButton(*lot);
    }
  } else if ((parent >= kBuildStructuresGroup && parent <= kBuildGreenCottageGroup) ||
             (parent >= kBuildShopGroup && parent <= kBuildNatureReserveGroup)) {
    UpdateBuildButtons();
  } else if (parent >= kUpgradeCommercialOldGroup && parent <= kUpgradeFarmNewGroup) {
    SetupPaintButtons();
  }
  if (lot != nullptr) {
    if ((group == kEmptyLotGroup || group == kBuildStructuresGroup) && lot->IsEmpty()) {
      EnableKindButton(*lot);
    } else if (group == kStructureWithUpgradeGroup) {
      UpdateUpgradeButton(*lot);
    }
  }
  // Comes last so that nothing in this pass overwrites what it sets.
  ApplyScriptButtons();
}

// The lot given must be the selected one: whether all upgrades are applied is read from it, but
// UpdateUpgradeButtons takes its lot from town_. UpdateButtons passes the selected lot.
void CStructureTab::UpdateUpgradeButton(const CLot& lot) {
  if (lot.AllUpgradesApplied()) {
    DisableButton(kUpgradeButton);
    SetButtonState(kUpgradeButton, kOverlayDone);
    return;
  }
  EnableButton(kUpgradeButton);
  SetButtonState(kUpgradeButton, kOverlayNone);
  UpdateUpgradeButtons();
}

std::optional<CStructureTab::Cost> CStructureTab::BuildCost(std::int32_t button) const {
  const auto& records = town_.data.structureBuildRecords;
  const auto found = records.find(ButtonToStructureGroup(button));
  if (found == records.end()) {
    return std::nullopt;
  }
  return Cost{found->second.money, found->second.materials};
}

std::optional<CStructureTab::Cost> CStructureTab::UpgradeCost(std::int32_t button) const {
  const auto& records = town_.data.structureUpgradeRecords;
  const auto found = records.find(ButtonToUpgradeType(button));
  if (found == records.end()) {
    return std::nullopt;
  }
  return Cost{found->second.money, found->second.materials};
}

// Holding exactly the cost is enough. With a cost of 500 money and 20 materials and a town holding
// 300 and 20, materials pass and money fails, so the button goes off with kOverlayNoMoney alone.
void CStructureTab::SetByCost(std::int32_t button, std::optional<Cost> cost) {
  const bool materialsOk = cost && cost->materials <= town_.GetMaterials();
  const bool moneyOk = cost && cost->money <= town_.GetMoney();
  if (materialsOk && moneyOk) {
    EnableButton(button);
    SetButtonState(button, kOverlayNone);
    return;
  }
  DisableButton(button);
  SetButtonState(button, (materialsOk ? 0 : kOverlayNoMaterials) | (moneyOk ? 0 : kOverlayNoMoney));
}

// A button whose lookup yields a number outside its table counts as locked, because FlagAt answers
// false there.
bool CStructureTab::IsBuildUnlocked(std::int32_t button) const {
  if (IsNatureGroup(CurrentGroup())) {
    return FlagAt(town_.natureUnlocked, ButtonToNatureType(button));
  }
  return FlagAt(town_.greenTechResearched, StructureGroupToGreenTech(ButtonToStructureGroup(button)));
}

void CStructureTab::UpdateBuildButtons() {
  const ButtonRange range = BuildRange(CurrentGroup());
  for (std::int32_t button = range.first; button <= range.last; ++button) {
    // The level script keeps these as it set them.
    if (scriptEnabled.contains(button)) {
      continue;
    }
    // Locked is settled before cost, so a locked button shows the lock and no shortage.
    if (!IsBuildUnlocked(button)) {
      DisableButton(button);
      SetButtonState(button, kOverlayLocked);
      continue;
    }
    SetByCost(button, BuildCost(button));
  }
}

// Works in passes, each overruling the one before: cost, then the going green gate, then the
// district's condition for recycling, then the upgrades already applied. An applied upgrade
// therefore ends with the done mark whatever the cost or a lock said, and moving a pass changes
// which reason is shown.
void CStructureTab::UpdateUpgradeButtons() {
  const CLot* lot = town_.selectedLot;
  if (lot == nullptr) {
    return;
  }
  ButtonRange range;
  std::int32_t recyclingBins = kNoButton;
  bool gated = false;
  if (lot->IsCommercial()) {
    gated = lot->IsOldStructure() && !lot->IsGoingGreen();
    range = {lot->IsOldStructure() ? kCommercialGoingGreenButton : kCommercialSolarPanelsButton,
             kCommercialWindVanesButton};
    recyclingBins = kCommercialRecyclingBinsButton;
  } else if (lot->IsResidential()) {
    gated = lot->IsOldStructure() && !lot->IsGoingGreen();
    range = {lot->IsOldStructure() ? kResidentialGoingGreenButton : kResidentialSolarPanelsButton,
             kResidentialWaterReclamationButton};
    recyclingBins = kResidentialRecyclingBinsButton;
  } else {
    return;
  }
  for (std::int32_t button = range.first; button <= range.last; ++button) {
    SetByCost(button, UpgradeCost(button));
  }
  // An old structure goes green first; only recycling may come before.
  if (gated) {
    // Starting at first + 1 leaves out going green itself, which is the first button of an old
    // structure's range and keeps the state its cost gave it.
    for (std::int32_t button = range.first + 1; button <= range.last; ++button) {
      if (button != recyclingBins) {
        DisableButton(button);
        SetButtonState(button, kOverlayLocked);
      }
    }
  }
  // Holds for old and new structures alike. recyclingBins is a real button by now, because lots of
  // other kinds have already returned.
  if (!town_.districtUpgradeBought[0]) {
    DisableButton(recyclingBins);
    SetButtonState(recyclingBins, kOverlayLocked);
  }
  for (std::int32_t button = range.first; button <= range.last; ++button) {
    if (FlagAt(lot->GetUpgradeFlags(), ButtonToUpgradeType(button))) {
      DisableButton(button);
      SetButtonState(button, kOverlayDone);
    }
  }
}

// Cost alone decides here: no colour is locked or marked done, and the selected lot is not
// consulted. A group without colours keeps the empty range and changes no button.
void CStructureTab::SetupPaintButtons() {
  DebugLog(u"CStructureTab::SetupPaintButtons");
  const std::int32_t group = CurrentGroup();
  ButtonRange range;
  if (group == kCommercialPaintOldGroup || group == kCommercialPaintNewGroup) {
    range = {kCommercialRedPaintButton, kCommercialPinkPaintButton};
  } else if (group >= kResidentialPaintOldGroup && group <= kFarmPaintNewGroup) {
    range = {kResidentialRedPaintButton, kResidentialPinkPaintButton};
  }
  for (std::int32_t button = range.first; button <= range.last; ++button) {
    SetByCost(button, UpgradeCost(button));
  }
}
