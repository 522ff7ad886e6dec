// Which of the district tab's buttons the town can use now, and why not; the
// smart grids' pictures.
#include <array>
#include <cstddef>

#include "desk/DistrictTab.h"
#include "engine/core/DebugLog.h"
#include "town/ButtonTables.h"
#include "town/Quillhaven.h"
#include "town/TownPoints.h"

namespace {

// The flag of a table entry that data numbers; false outside the table.
template <typename Array>
bool FlagAt(const Array& flags, std::int32_t index) {
  return index >= 0 && static_cast<std::size_t>(index) < flags.size() && flags[static_cast<std::size_t>(index)];
}

// Each grid's button and on flag, by grid number.
constexpr std::array<std::int32_t, CQuillhaven::kSmartGridCount> kGridButtons = {94, 97, 95, 96};
constexpr std::array<BankBool, CQuillhaven::kSmartGridCount> kGridFlags = {bEnergySmartGrid, bTaxSmartGrid,
                                                                            bEnvironmentalSmartGrid,
                                                                            bHappinessSmartGrid};

}  // namespace

void CDistrictTab::UpdateButtons() {
  DebugLog(u"CDistrictTab::UpdateButtons");
  switch (CurrentGroup()) {
    case kDistrictGroup:
      // Once every upgrade is bought there is nothing left to buy; nothing here enables it again.
      if (town_.AllDistrictUpgradesPurchased()) {
        DisableButton(kDistrictUpgradesButton);
        SetButtonState(kDistrictUpgradesButton, kOverlayDone);
      }
      break;
    case kDistrictUpgradesGroup:
      UpdateUpgradeButtons();
      break;
    case kDistrictMaterialsGroup:
      UpdateMaterialsButtons();
      break;
    case kDistrictSmartGridGroup:
      UpdateSmartGridButtons();
      break;
    case kDistrictWattsGroup:
      UpdateSellEnergyButtons();
      break;
    default:
      break;
  }
  ApplyScriptButtons();
}

void CDistrictTab::UpdateUpgradeButtons() {
  const bool energyDistrict = town_.ivars[iDistrict] == kEnergyDistrict;
  const bool buying = town_.bvars[bBuyingDistrictUpgrade] && town_.ivars[iDistrictUpgradeBuying] != -1;
  // The recycling centre and the charging stations need the district's own empty lot to stand on.
  const bool siteFree = town_.AnyLotInFlaggedState();
  for (std::int32_t button = kFirstDistrictUpgradeButton; button <= kLastDistrictUpgradeButton; ++button) {
    const std::int32_t upgrade = ButtonToDistrictUpgrade(button);
    const bool bought = FlagAt(town_.districtUpgradeBought, upgrade);
    const bool unlocked = FlagAt(town_.districtUpgradeUnlocked, upgrade);
    DisableButton(button);
    if (energyDistrict) {
      SetButtonState(button, kOverlayLocked);
    } else if (bought) {
      SetButtonState(button, kOverlayDone);
    } else if (buying) {
      SetButtonState(button, unlocked ? kOverlayNone : kOverlayLocked);
    } else if (!unlocked) {
      SetButtonState(button, kOverlayLocked);
    } else if (!siteFree && (button == kFirstDistrictUpgradeButton || button == kChargingStationsButton)) {
      SetButtonState(button, kOverlayLocked);
    } else {
      const auto record = town_.data.districtUpgradeRecords.find(upgrade);
      // An upgrade that no table prices cannot be bought: short of both.
      const bool moneyShort = record == town_.data.districtUpgradeRecords.end() ||
                              record->second.money > town_.GetMoney();
      const bool materialsShort = record == town_.data.districtUpgradeRecords.end() ||
                                  record->second.materials > town_.GetMaterials();
      const std::int32_t overlay = (moneyShort ? kOverlayNoMoney : 0) | (materialsShort ? kOverlayNoMaterials : 0);
      if (overlay == kOverlayNone) {
        EnableButton(button);
      }
      SetButtonState(button, overlay);
    }
  }
}

void CDistrictTab::UpdateMaterialsButtons() {
  const bool buying = town_.bvars[bBuyingMaterials] && town_.ivars[iMaterialsPackage] != -1;
  for (std::int32_t button = kFirstMaterialsButton; button <= kLastMaterialsButton; ++button) {
    const std::int32_t package = ButtonToMaterialsPackage(button);
    DisableButton(button);
    SetButtonState(button, buying ? kOverlayNone : kOverlayNoMoney);
    // A package the table does not hold cannot be paid.
    if (!buying && package >= 0 && static_cast<std::size_t>(package) < town_.data.materialsCosts.size() &&
        town_.data.materialsCosts[static_cast<std::size_t>(package)].cost <= town_.GetMoney()) {
      EnableButton(button);
      SetButtonState(button, kOverlayNone);
    }
  }
}

void CDistrictTab::UpdateSmartGridButtons() {
  for (std::size_t grid = 0; grid < kGridButtons.size(); ++grid) {
    const std::int32_t button = kGridButtons[grid];
    if (town_.smartGridUnlocked[grid]) {
      EnableButton(button);
      SetButtonState(button, kOverlayNone);
    } else {
      DisableButton(button);
      SetButtonState(button, kOverlayLocked);
    }
  }
  // A level resumed without the desk's state shows the grid that is on.
  UpdateSmartGridImages();
}

void CDistrictTab::UpdateSellEnergyButtons() {
  const float credits = town_.GetEnergyCredits();
  const bool selling = town_.bvars[bSellingEnergyCredits];
  for (std::int32_t button = kFirstSellEnergyButton; button <= kLastSellEnergyButton; ++button) {
    if (!selling && credits >= ButtonToCreditSale(button)) {
      EnableButton(button);
    } else {
      DisableButton(button);
      SetButtonState(button, kOverlayNone);
    }
  }
}

void CDistrictTab::UpdateSmartGridImages() {
  for (std::size_t grid = 0; grid < kGridButtons.size(); ++grid) {
    C2DObject* image = ButtonSprite(kGridButtons[grid]);
    const std::u16string path = SmartGridImage(kGridButtons[grid], town_.bvars[kGridFlags[grid]]);
    // The picture already shown is not read again.
    if (image != nullptr && image->name != path) {
      image->Load(path);
    }
  }
}
