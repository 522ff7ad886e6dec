#pragma once

#include <cstddef>

// The town's bank: every value that a level save keeps by index, in three
// fixed arrays (bvars, ivars, fvars). The index of each entry is part of the
// save format, so each has its own constant; a spare index is saved and
// restored like the others and never read.

// Booleans (bvars).
enum BankBool : std::size_t {
  bScriptPause = 0,  // a level-script pause is running
  bInputEnabled = 1,  // the player's clicks on lots, desk and menu are taken and lots can be selected
  bClockRunning = 2,  // the day clock advances
  bWaitButtonPress = 3,  // the script waits for EVENT_BUTTON_PRESS
  bWaitTabPress = 4,  // the script waits for EVENT_TAB_PRESS
  bWaitLotSelected = 5,  // the script waits for EVENT_LOT_SELECTED
  bMenuButtonHover = 6,  // the mouse is over the menu button
  bHasHappinessGoal = 7,  // the level has a happiness-meter goal
  bHasEnvironmentGoal = 8,  // the level has an environment-meter goal
  bShowLevelStatus = 9,  // the desk draws its status block while it is set: always, once the town is built
  bSpare10 = 10,  // spare: saved and restored, never read
  bLevelFinished = 11,  // the level is finished
  bResearching = 12,  // a green-tech research runs
  bBuyingMaterials = 13,  // a materials purchase runs
  bBuyingDistrictUpgrade = 14,  // a district-upgrade purchase runs
  bSellingEnergyCredits = 15,  // an energy-credit sale runs
  bEnergySmartGrid = 16,  // the energy smart grid is on
  bTaxSmartGrid = 17,  // the tax smart grid is on
  bEnvironmentalSmartGrid = 18,  // the environmental smart grid is on
  bHappinessSmartGrid = 19,  // the happiness smart grid is on
  bLowMaterialsFlash = 20,  // blink phase of the low-materials warning
  bSpare21 = 21,  // spare: saved and restored, never read
  bLowMoneyFlash = 22,  // blink phase of the low-money warning
  bSpare23 = 23,  // spare: saved and restored, never read
  bLowWattsFlash = 24,  // blink phase of the low-energy-credits warning
  bSpare25 = 25,  // spare: saved and restored, never read
  bRelocatingFacility = 26,  // the relocation mode of an energy facility is on
};

// Integers (ivars).
enum BankInt : std::size_t {
  iLevel = 0,  // the level number: the campaign level, or the sandbox level in sandbox mode
  iDistrict = 1,  // the district 0 to 8 of the level
  iDistrictVisits = 2,  // how often this district has been played, at least 1 (the tag "d_%d_num_visits")
  iGoalsLeft = 3,  // goals not yet reached
  iSpare4 = 4,  // spare: saved and restored, never read
  iResearchTech = 5,  // the green tech being researched, -1 for none
  iMaterialsPackage = 6,  // the materials package being bought, -1 for none
  iDistrictUpgradeBuying = 7,  // the district upgrade being bought, -1 for none
  iSpare8 = 8,  // spare: set to -1 with 5 to 7, never read
  iDaysForBonus = 9,  // days within which the level earns its day bonus
  iStarBonus = 10,  // the star bonus: "max_star_bonus" at the start, one less each day past iDaysForBonus
  iRelocateLotId = 11,  // lot id of the energy facility being relocated
  iRelocateFacility = 12,  // which of the seven facility images the relocated facility uses, 0 to 6
};

// Floats (fvars); a parameter named here is copied at level start.
enum BankFloat : std::size_t {
  fPauseElapsed = 0,  // seconds of the running script pause
  fPauseTime = 1,  // length of the running script pause
  fDaysPerMonth = 2,  // "max_days_per_month"
  fDay = 3,  // the current day, 1.0 at the start, whole numbers only
  fTimePerDay = 4,  // "max_time_per_day": seconds of one day
  fTimeOfDay = 5,  // seconds spent in the current day
  fMaxHappiness = 6,  // happiness maximum of the district
  fHappiness = 7,  // happiness total
  fMaxEnvironment = 8,  // environment maximum of the district
  fEnvironment = 9,  // environment total
  fLevelProgress = 10,  // level progress 0.0 to 1.0
  fProgressPerGoal = 11,  // 1 / number of goals
  fHappinessPercent = 12,  // happiness in percent of its maximum
  fEnvironmentPercent = 13,  // environment in percent of its maximum
  fHappinessGoalPercent = 14,  // target of the happiness-meter goal, in percent
  fEnvironmentGoalPercent = 15,  // target of the environment-meter goal, in percent
  fMoney = 16,  // money ("start_money")
  fMaterials = 17,  // materials ("start_materials")
  fEnergyCredits = 18,  // energy credits, shown as watts ("start_wattage")
  fShownMoney = 19,  // money shown by the HUD counter, moving toward fMoney
  fShownMaterials = 20,  // materials shown by the HUD counter
  fShownEnergyCredits = 21,  // energy credits shown by the HUD counter
  fScoreTotal = 22,  // score total of the level
  fMoneyBonus = 23,  // money bonus of the score
  fEnergyCreditsBonus = 24,  // energy-credits bonus
  fMaterialsBonus = 25,  // materials bonus
  fDayBonus = 26,  // day bonus
  fLevelStars = 27,  // stars earned on the level
  fCampaignStars = 28,  // the campaign's star total after the level
  fScoreTotalCopy = 29,  // a second copy of the score total, which GetScoreTotal answers
  fIconPopupDx = 30,  // "icon_popup_dx"
  fIconPopupDy = 31,  // "icon_popup_dy"
  fIconPopupTtl = 32,  // "icon_popup_ttl"
  fNumberPopupDx = 33,  // "number_popup_dx"
  fNumberPopupDy = 34,  // "number_popup_dy"
  fNumberPopupTtl = 35,  // "number_popup_ttl"
  fLotBuildTime = 36,  // "lot_build_time"
  fLotDemolishTime = 37,  // "lot_demolish_time"
  fLotUpgradeTime = 38,  // "lot_upgrade_time"
  fCounterIconEmitElapsed = 39,  // an emission clock of the icon pop-ups
  fLotIconEmitElapsed = 40,  // an emission clock of the icon pop-ups
  fMaterialsIconEmitElapsed = 41,  // an emission clock of the icon pop-ups
  fWattsIconEmitElapsed = 42,  // an emission clock of the icon pop-ups
  fResearchElapsed = 43,  // seconds of the running research
  fResearchTime = 44,  // "research_greentech_max_time"
  fResearchRate = 45,  // 1 / fResearchTime
  fMaterialsElapsed = 46,  // seconds of the running materials purchase
  fMaterialsTime = 47,  // "buy_materials_max_time"
  fMaterialsRate = 48,  // 1 / fMaterialsTime
  fDistrictUpgradeElapsed = 49,  // seconds of the running district-upgrade purchase
  fDistrictUpgradeTime = 50,  // "buy_district_upgrade_max_time"
  fDistrictUpgradeRate = 51,  // 1 / fDistrictUpgradeTime
  fCreditSaleElapsed = 52,  // seconds of the running energy-credit sale
  fCreditSaleTime = 53,  // "sell_energy_credits_max_time"
  fCreditSaleRate = 54,  // 1 / fCreditSaleTime
  fCreditSaleAmount = 55,  // energy credits being sold
  fLowMaterialsFlashTimer = 56,  // a blink timer of a low-resource warning
  fLowMoneyFlashTimer = 57,  // a blink timer of a low-resource warning
  fLowWattsFlashTimer = 58,  // a blink timer of a low-resource warning
  fFlashTime = 59,  // "resource_counter_flash_time"
  fLowMaterialsThreshold = 60,  // "low_materials_threshold"
  fLowMoneyThreshold = 61,  // "low_money_threshold"
  fLowWattsThreshold = 62,  // "low_watts_threshold"
  fDailyIncome = 63,  // money that one day pays
  fDailyEnergyCredits = 64,  // energy credits that one day pays
  fBikeSpawnElapsed = 65,  // a traffic spawn clock or interval
  fBikeSpawnTime = 66,  // a traffic spawn clock or interval
  fCarSpawnElapsed = 67,  // a traffic spawn clock or interval
  fCarSpawnTime = 68,  // a traffic spawn clock or interval
  fScooterSpawnElapsed = 69,  // a traffic spawn clock or interval
  fScooterSpawnTime = 70,  // a traffic spawn clock or interval
};

inline constexpr std::size_t kBankBoolCount = bRelocatingFacility + 1;
inline constexpr std::size_t kBankIntCount = iRelocateFacility + 1;
inline constexpr std::size_t kBankFloatCount = fScooterSpawnTime + 1;
static_assert(kBankBoolCount == 27 && kBankIntCount == 13 && kBankFloatCount == 71);
