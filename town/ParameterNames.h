/*
 * Spells each parameter name once as a constant and gathers the same constants in one array that a
 * check can walk. Each is a UTF-16 view of a literal, so it owns nothing, stays valid for the
 * whole run and can be passed straight to NamedValues. Names are compared exactly there, and a
 * missing one reads as zero and is kept, so a spelling that differs from the data gives a zero and
 * no error. A new constant has to be entered in the array as well, with the array's size raised.
 */
#pragma once

#include <array>
#include <string_view>

// The names of the parameter table that the code reads. A level file may
// override them and add others.
inline constexpr std::u16string_view kMaxDaysPerMonthParameter = u"max_days_per_month";
// Reading a missing name through NamedValues adds it, and from then on Has answers true for it. A
// check for missing names therefore has to come before the first read of them.
inline constexpr std::u16string_view kMaxTimePerDayParameter = u"max_time_per_day";
inline constexpr std::u16string_view kDefaultDaysForBonusParameter = u"default_days_for_bonus";
inline constexpr std::u16string_view kMaxStarBonusParameter = u"max_star_bonus";
inline constexpr std::u16string_view kStartMoneyParameter = u"start_money";
inline constexpr std::u16string_view kStartMaterialsParameter = u"start_materials";
inline constexpr std::u16string_view kStartWattageParameter = u"start_wattage";
// CLot gives a work whose duration is zero no rate and ends it at its first test. If the zero of a
// missing name ends up as such a duration, the work finishes almost as soon as it starts instead
// of failing visibly.
inline constexpr std::u16string_view kLotBuildTimeParameter = u"lot_build_time";
inline constexpr std::u16string_view kLotDemolishTimeParameter = u"lot_demolish_time";
inline constexpr std::u16string_view kLotUpgradeTimeParameter = u"lot_upgrade_time";
inline constexpr std::u16string_view kLowMoneyThresholdParameter = u"low_money_threshold";
inline constexpr std::u16string_view kLowMaterialsThresholdParameter = u"low_materials_threshold";
// The word here is watts, while the starting amount above says wattage. The two spellings are
// separate keys, so neither name can be formed from the other by changing its prefix.
inline constexpr std::u16string_view kLowWattsThresholdParameter = u"low_watts_threshold";
inline constexpr std::u16string_view kResourceCounterFlashTimeParameter = u"resource_counter_flash_time";
inline constexpr std::u16string_view kIconPopupDxParameter = u"icon_popup_dx";
inline constexpr std::u16string_view kIconPopupDyParameter = u"icon_popup_dy";
inline constexpr std::u16string_view kIconPopupTtlParameter = u"icon_popup_ttl";
// The number popups have their own dx, dy and ttl, apart from the three icon popup names above; a
// level file that overrides one set leaves the other as it was.
inline constexpr std::u16string_view kNumberPopupDxParameter = u"number_popup_dx";
inline constexpr std::u16string_view kNumberPopupDyParameter = u"number_popup_dy";
inline constexpr std::u16string_view kNumberPopupTtlParameter = u"number_popup_ttl";
inline constexpr std::u16string_view kResearchGreentechMaxTimeParameter = u"research_greentech_max_time";
inline constexpr std::u16string_view kBuyMaterialsMaxTimeParameter = u"buy_materials_max_time";
inline constexpr std::u16string_view kBuyDistrictUpgradeMaxTimeParameter = u"buy_district_upgrade_max_time";
inline constexpr std::u16string_view kSellEnergyCreditsMaxTimeParameter = u"sell_energy_credits_max_time";
inline constexpr std::u16string_view kGameMaxDaysParameter = u"game_max_days";
inline constexpr std::u16string_view kGameMaxMoneyParameter = u"game_max_money";
inline constexpr std::u16string_view kGameMaxMaterialsParameter = u"game_max_materials";
inline constexpr std::u16string_view kGameMaxEnergyCreditsParameter = u"game_max_energy_credits";
// Not the same key as icon_popup_emit_time further down. Lookup takes the whole name, so setting
// one has no effect on the other.
inline constexpr std::u16string_view kPopupEmitTimeParameter = u"popup_emit_time";
inline constexpr std::u16string_view kResourceMaxPointsPerUpdateParameter = u"resource_max_points_per_update";
inline constexpr std::u16string_view kIncomeGoalAdjustParameter = u"income_goal_adjust";
inline constexpr std::u16string_view kEnergyCreditsGoalAdjustParameter = u"energy_credits_goal_adjust";
inline constexpr std::u16string_view kMeterGoalLevelAdjustParameter = u"meter_goal_level_adjust";
inline constexpr std::u16string_view kDemolishMaterialsRecyclePercentageParameter = u"demolish_materials_recycle_percentage";
inline constexpr std::u16string_view kScoreMoneyBonusPointsParameter = u"score_money_bonus_points";
inline constexpr std::u16string_view kScoreEnergyCreditsBonusPointsParameter = u"score_energy_credits_bonus_points";
inline constexpr std::u16string_view kScoreMaterialsBonusPointsParameter = u"score_materials_bonus_points";
// Of the money, energy credits, materials and day bonuses named here, materials alone has a
// maximum beside its points.
inline constexpr std::u16string_view kScoreMaterialsBonusMaxParameter = u"score_materials_bonus_max";
inline constexpr std::u16string_view kScoreDayBonusPointsParameter = u"score_day_bonus_points";
inline constexpr std::u16string_view kEnergySmartGridScaleParameter = u"energy_smart_grid_scale";
inline constexpr std::u16string_view kTaxSmartGridScaleParameter = u"tax_smart_grid_scale";
inline constexpr std::u16string_view kEnvironmentalSmartGridScaleParameter = u"environmental_smart_grid_scale";
inline constexpr std::u16string_view kHappinessSmartGridScaleParameter = u"happiness_smart_grid_scale";
inline constexpr std::u16string_view kIconPopupEmitTimeParameter = u"icon_popup_emit_time";
inline constexpr std::u16string_view kMaxBikeSpawnTimeParameter = u"max_bike_spawn_time";
inline constexpr std::u16string_view kMaxCarSpawnTimeParameter = u"max_car_spawn_time";
inline constexpr std::u16string_view kMaxScooterSpawnTimeParameter = u"max_scooter_spawn_time";
inline constexpr std::u16string_view kScoreboxStarBonusTimeParameter = u"scorebox_star_bonus_time";
// The last constant is also the last entry of the array, which follows the order of declaration.
// The array's size is written out as 49: a fiftieth entry without a larger size does not compile,
// while a size of 50 with 49 entries compiles and leaves an empty name at the end.
inline constexpr std::u16string_view kScoreMaxPointsPerUpdateParameter = u"score_max_points_per_update";

// Every name above, for the data check.
inline constexpr std::array<std::u16string_view, 49> kParametersReadByCode = {
    kMaxDaysPerMonthParameter,
    kMaxTimePerDayParameter,
    kDefaultDaysForBonusParameter,
    kMaxStarBonusParameter,
    kStartMoneyParameter,
    kStartMaterialsParameter,
    kStartWattageParameter,
    kLotBuildTimeParameter,
    kLotDemolishTimeParameter,
    kLotUpgradeTimeParameter,
    kLowMoneyThresholdParameter,
    kLowMaterialsThresholdParameter,
    kLowWattsThresholdParameter,
    kResourceCounterFlashTimeParameter,
    kIconPopupDxParameter,
    kIconPopupDyParameter,
    kIconPopupTtlParameter,
    kNumberPopupDxParameter,
    kNumberPopupDyParameter,
    kNumberPopupTtlParameter,
    kResearchGreentechMaxTimeParameter,
    kBuyMaterialsMaxTimeParameter,
    kBuyDistrictUpgradeMaxTimeParameter,
    kSellEnergyCreditsMaxTimeParameter,
    kGameMaxDaysParameter,
    kGameMaxMoneyParameter,
    kGameMaxMaterialsParameter,
    kGameMaxEnergyCreditsParameter,
    kPopupEmitTimeParameter,
    kResourceMaxPointsPerUpdateParameter,
    kIncomeGoalAdjustParameter,
    kEnergyCreditsGoalAdjustParameter,
    kMeterGoalLevelAdjustParameter,
    kDemolishMaterialsRecyclePercentageParameter,
    kScoreMoneyBonusPointsParameter,
    kScoreEnergyCreditsBonusPointsParameter,
    kScoreMaterialsBonusPointsParameter,
    kScoreMaterialsBonusMaxParameter,
    kScoreDayBonusPointsParameter,
    kEnergySmartGridScaleParameter,
    kTaxSmartGridScaleParameter,
    kEnvironmentalSmartGridScaleParameter,
    kHappinessSmartGridScaleParameter,
    kIconPopupEmitTimeParameter,
    kMaxBikeSpawnTimeParameter,
    kMaxCarSpawnTimeParameter,
    kMaxScooterSpawnTimeParameter,
    kScoreboxStarBonusTimeParameter,
    kScoreMaxPointsPerUpdateParameter,
};
