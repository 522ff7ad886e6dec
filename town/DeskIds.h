#pragma once

#include <cstdint>

// The mayor's desk's numbers, shared by the desk, the town's actions, the
// level script and the desk's saved state. Level files name them by the
// "BUTTON_..." and "BUTTON_GROUP_..." tokens, which number them in this order.

// Tabs, in the order the desk adds them; kAllTabs stands for all three to the
// script commands that take it.
inline constexpr std::int32_t kStructureTab = 0;
inline constexpr std::int32_t kGreenGuideTab = 1;
inline constexpr std::int32_t kDistrictTab = 2;
inline constexpr std::int32_t kAllTabs = 3;

// Buttons 0 to 120; 119 and 120 have no token.
inline constexpr std::int32_t kButtonCount = 121;
inline constexpr std::int32_t kNoButton = -1;
inline constexpr std::int32_t kBackButton = 0;
inline constexpr std::int32_t kUpgradeButton = 1;
inline constexpr std::int32_t kDemolishButton = 2;
inline constexpr std::int32_t kBuildButton = 3;
inline constexpr std::int32_t kBuildCommercialButton = 4;
inline constexpr std::int32_t kBuildFacilityButton = 5;
inline constexpr std::int32_t kBuildNaturalButton = 6;
inline constexpr std::int32_t kBuildResidentialButton = 7;
inline constexpr std::int32_t kBuildPreFabHomeButton = 8;
inline constexpr std::int32_t kBuildPreFabHome1Button = 13;
inline constexpr std::int32_t kResidentialGoingGreenButton = 51;
inline constexpr std::int32_t kResidentialSolarPanelsButton = 52;
inline constexpr std::int32_t kResidentialPaintOldButton = 55;
inline constexpr std::int32_t kResidentialRecyclingBinsButton = 59;
inline constexpr std::int32_t kResidentialWaterReclamationButton = 60;
inline constexpr std::int32_t kResidentialRedPaintButton = 61;
inline constexpr std::int32_t kResidentialPinkPaintButton = 65;
inline constexpr std::int32_t kCommercialGoingGreenButton = 66;
inline constexpr std::int32_t kCommercialSolarPanelsButton = 67;
inline constexpr std::int32_t kCommercialPaintOldButton = 68;
inline constexpr std::int32_t kCommercialRecyclingBinsButton = 70;
inline constexpr std::int32_t kCommercialBikeToWorkButton = 71;
inline constexpr std::int32_t kCommercialWindVanesButton = 72;
inline constexpr std::int32_t kCommercialRedPaintButton = 73;
inline constexpr std::int32_t kCommercialPinkPaintButton = 77;
inline constexpr std::int32_t kMoveFacilityButton = 120;
// The district and green guide tabs' buttons.
inline constexpr std::int32_t kDistrictRepButton = 78;
inline constexpr std::int32_t kDistrictUpgradesButton = 79;
inline constexpr std::int32_t kFirstDistrictUpgradeButton = 83;  // recycling centre
inline constexpr std::int32_t kChargingStationsButton = 85;
inline constexpr std::int32_t kLastDistrictUpgradeButton = 88;
inline constexpr std::int32_t kFirstMaterialsButton = 89;
inline constexpr std::int32_t kLastMaterialsButton = 93;
inline constexpr std::int32_t kFirstSmartGridButton = 94;
inline constexpr std::int32_t kLastSmartGridButton = 97;
inline constexpr std::int32_t kFirstSellEnergyButton = 98;
inline constexpr std::int32_t kLastSellEnergyButton = 102;
inline constexpr std::int32_t kResearchResidentialButton = 103;
inline constexpr std::int32_t kResearchCommercialButton = 104;
inline constexpr std::int32_t kResearchFacilityButton = 105;
inline constexpr std::int32_t kGreenGuideFactoidButton = 106;
inline constexpr std::int32_t kFirstResearchButton = 107;  // pre-fab homes, in no group
inline constexpr std::int32_t kLastResearchButton = 119;

// Button groups 0 to 40; 16, 30 and 39 are never made; 40 has no token.
inline constexpr std::int32_t kGroupCount = 41;
inline constexpr std::int32_t kNoGroup = -1;
inline constexpr std::int32_t kEmptyLotGroup = 0;
inline constexpr std::int32_t kStructureWithUpgradeGroup = 1;
inline constexpr std::int32_t kStructureNoUpgradeGroup = 2;
inline constexpr std::int32_t kBuildStructuresGroup = 3;
inline constexpr std::int32_t kBuildCommercialGroup = 4;
inline constexpr std::int32_t kBuildFacilityGroup = 5;
inline constexpr std::int32_t kBuildNaturalGroup = 6;
inline constexpr std::int32_t kBuildResidentialGroup = 7;
inline constexpr std::int32_t kBuildPreFabHomeGroup = 8;
inline constexpr std::int32_t kBuildGreenCottageGroup = 9;
inline constexpr std::int32_t kBuildBioDynamicFarmGroup = 10;
inline constexpr std::int32_t kBuildShopGroup = 11;
inline constexpr std::int32_t kBuildRetailGroup = 12;
inline constexpr std::int32_t kBuildIndustryGroup = 13;
inline constexpr std::int32_t kBuildNatureParkGroup = 14;
inline constexpr std::int32_t kBuildNaturePathGroup = 15;
inline constexpr std::int32_t kBuildNatureReserveGroup = 16;
inline constexpr std::int32_t kUpgradeCommercialOldGroup = 17;
inline constexpr std::int32_t kUpgradeCommercialNewGroup = 18;
inline constexpr std::int32_t kUpgradeResidentialOldGroup = 19;
inline constexpr std::int32_t kUpgradeResidentialNewGroup = 20;
inline constexpr std::int32_t kUpgradeFarmOldGroup = 21;
inline constexpr std::int32_t kUpgradeFarmNewGroup = 22;
inline constexpr std::int32_t kCommercialPaintOldGroup = 23;
inline constexpr std::int32_t kCommercialPaintNewGroup = 24;
inline constexpr std::int32_t kResidentialPaintOldGroup = 25;
inline constexpr std::int32_t kFarmPaintNewGroup = 28;
inline constexpr std::int32_t kDistrictGroup = 29;
inline constexpr std::int32_t kDistrictRepGroup = 30;
inline constexpr std::int32_t kDistrictUpgradesGroup = 31;
inline constexpr std::int32_t kDistrictMaterialsGroup = 32;  // the materials packages
inline constexpr std::int32_t kDistrictSmartGridGroup = 33;
inline constexpr std::int32_t kDistrictWattsGroup = 34;      // the energy-credit sales
inline constexpr std::int32_t kResearchGroup = 35;
inline constexpr std::int32_t kResearchResidentialGroup = 36;
inline constexpr std::int32_t kResearchCommercialGroup = 37;
inline constexpr std::int32_t kResearchFacilityGroup = 38;
inline constexpr std::int32_t kGreenGuideFactoidGroup = 39;
inline constexpr std::int32_t kMoveDemolishGroup = 40;

// A button's overlay flags: why a disabled button may not be pressed.
inline constexpr std::int32_t kOverlayNone = 0;
inline constexpr std::int32_t kOverlayNoMaterials = 1;
inline constexpr std::int32_t kOverlayNoMoney = 2;
inline constexpr std::int32_t kOverlayDone = 4;  // researched, bought, applied
inline constexpr std::int32_t kOverlayLocked = 8;  // not yet researched or unlocked

// The tabs' own buttons: BACK on every tab; the structure tab 1 to 77 and the
// move button, the district tab 78 to 102, the green guide 103 to 119.
inline bool TabOwnsButton(std::int32_t tab, std::int32_t id) {
  switch (tab) {
    case kStructureTab:
      return id == kBackButton || (id >= kUpgradeButton && id < kDistrictRepButton) || id == kMoveFacilityButton;
    case kDistrictTab:
      return id == kBackButton || (id >= kDistrictRepButton && id < kResearchResidentialButton);
    case kGreenGuideTab:
      return id == kBackButton || (id >= kResearchResidentialButton && id <= kLastResearchButton);
    default:
      return false;
  }
}
