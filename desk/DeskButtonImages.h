/*
 * Turns a button's id into the path of its picture. The file names stand in one array indexed by
 * id, and the function checks the id, takes the name at that index and puts the folder in front.
 * The folder and the names are compile-time views of string literals, shared by every source that
 * includes the header, so they need no set-up before use. No file is opened here: a misspelt name
 * compiles and comes to light only when something looks for the picture.
 */
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "town/DeskIds.h"

// The picture of every desk button, by button id, in "interface\buttons\".
// Several buttons share a picture (the paint buttons); entry 0 is loaded by
// no tab, since each tab has a BACK button in its own colour.
inline constexpr std::u16string_view kButtonImageFolder = u"interface\\buttons\\";
// A name's position is its id, so a line put in the middle shifts every picture after it; the
// number behind each line is only a note that the compiler does not check. More names than
// kButtonCount do not compile, but fewer do: the entries left over at the end are empty, and their
// path would be the bare folder. Ids 55 to 58 share one file, as do 68 and 69, and 73 to 77 repeat
// the files of 61 to 65, so a file name does not lead back to a single id.
inline constexpr std::array<std::u16string_view, kButtonCount> kButtonImageFiles = {
    u"button_back.png",  // 0
    u"Button_Upgrade.png",  // 1
    u"Button_Demolish.png",  // 2
    u"Button_Build.png",  // 3
    u"Button_Commercial.png",  // 4
    u"Button_Facility.png",  // 5
    u"Button_Natural.png",  // 6
    u"Button_Residential.png",  // 7
    u"button_build_pre_fab_home.png",  // 8
    u"button_build_green_cottage.png",  // 9
    u"button_build_zero_energy_home.png",  // 10
    u"button_build_bio_dynamic_farms.png",  // 11
    u"button_build_bedzed_housing.png",  // 12
    u"button_build_pre_fab_home_1.png",  // 13
    u"button_build_pre_fab_home_2.png",  // 14
    u"button_build_pre_fab_home_3.png",  // 15
    u"button_build_green_cottage_1.png",  // 16
    u"button_build_green_cottage_2.png",  // 17
    u"button_build_green_cottage_3.png",  // 18
    u"button_build_bio_dynamic_farm_1.png",  // 19
    u"button_build_bio_dynamic_farm_2.png",  // 20
    u"button_build_bio_dynamic_farm_3.png",  // 21
    u"button_build_shop.png",  // 22
    u"button_build_retail.png",  // 23
    u"button_build_industry.png",  // 24
    u"button_build_shop_1.png",  // 25
    u"button_build_shop_2.png",  // 26
    u"button_build_shop_3.png",  // 27
    u"button_build_retail_1.png",  // 28
    u"button_build_retail_2.png",  // 29
    u"button_build_retail_3.png",  // 30
    u"button_build_industry_1.png",  // 31
    u"button_build_industry_2.png",  // 32
    u"button_build_industry_3.png",  // 33
    u"button_build_hydropower_plant.png",  // 34
    u"button_build_wind_power_turbines.png",  // 35
    u"button_build_solar_energy_facility.png",  // 36
    u"button_build_biofuel_facility.png",  // 37
    u"button_build_nuclear_plant.png",  // 38
    u"button_build_park.png",  // 39
    u"button_build_rec.png",  // 40
    u"button_build_wild_life_reserve.png",  // 41
    u"button_build_park_1.png",  // 42
    u"button_build_park_2.png",  // 43
    u"button_build_park_3.png",  // 44
    u"button_build_rec_1.png",  // 45
    u"button_build_rec_2.png",  // 46
    u"button_build_rec_3.png",  // 47
    u"button_build_reserve_1.png",  // 48
    u"button_build_reserve_2.png",  // 49
    u"button_build_reserve_3.png",  // 50
    u"button_upgrade_residential_going_green.png",  // 51
    u"button_upgrade_residential_solar_panels.png",  // 52
    u"button_upgrade_residential_eco_gardens.png",  // 53
    u"button_upgrade_residential_greenculture_package.png",  // 54
    u"button_upgrade_residential_thermal_insulation_paint.png",  // 55
    u"button_upgrade_residential_thermal_insulation_paint.png",  // 56
    u"button_upgrade_residential_thermal_insulation_paint.png",  // 57
    u"button_upgrade_residential_thermal_insulation_paint.png",  // 58
    u"button_upgrade_residential_recycling_bins.png",  // 59
    u"button_upgrade_residential_rainwater_reclamation.png",  // 60
    u"button_upgrade_residential_paint_red.png",  // 61
    u"button_upgrade_residential_paint_green.png",  // 62
    u"button_upgrade_residential_paint_blue.png",  // 63
    u"button_upgrade_residential_paint_yellow.png",  // 64
    u"button_upgrade_residential_paint_pink.png",  // 65
    u"button_upgrade_commercial_going_green.png",  // 66
    u"button_upgrade_commercial_solar_panels.png",  // 67
    u"button_upgrade_commercial_thermal_insulation_paint.png",  // 68
    u"button_upgrade_commercial_thermal_insulation_paint.png",  // 69
    u"button_upgrade_commercial_recycling_bins.png",  // 70
    u"button_upgrade_commercial_bike_to_work.png",  // 71
    u"button_upgrade_commercial_wind_vanes.png",  // 72
    u"button_upgrade_residential_paint_red.png",  // 73
    u"button_upgrade_residential_paint_green.png",  // 74
    u"button_upgrade_residential_paint_blue.png",  // 75
    u"button_upgrade_residential_paint_yellow.png",  // 76
    u"button_upgrade_residential_paint_pink.png",  // 77
    u"button_district_rep.png",  // 78
    u"button_district_upgrades.png",  // 79
    u"button_district_materials.png",  // 80
    u"button_district_smart_grid.png",  // 81
    u"button_district_sell_energy.png",  // 82
    u"button_district_upgrade_recycling_center.png",  // 83
    u"button_district_upgrade_mass_transit.png",  // 84
    u"button_district_upgrade_charging_stations.png",  // 85
    u"button_district_upgrade_bike_paths.png",  // 86
    u"button_district_upgrade_scooter_rentals.png",  // 87
    u"button_district_upgrade_speed_bumps.png",  // 88
    u"button_district_materials_10k.png",  // 89
    u"button_district_materials_50k.png",  // 90
    u"button_district_materials_100k.png",  // 91
    u"button_district_materials_250k.png",  // 92
    u"button_district_materials_500k.png",  // 93
    u"button_district_smart_grid_energy_off.png",  // 94
    u"button_district_smart_grid_environment_off.png",  // 95
    u"button_district_smart_grid_happiness_off.png",  // 96
    u"button_district_smart_grid_taxes_off.png",  // 97
    u"button_district_watts_5k.png",  // 98
    u"button_district_watts_10k.png",  // 99
    u"button_district_watts_25k.png",  // 100
    u"button_district_watts_50k.png",  // 101
    u"button_district_watts_100k.png",  // 102
    u"button_research_residential.png",  // 103
    u"button_research_commercial.png",  // 104
    u"button_research_facility.png",  // 105
    u"button_green_guide_fact.png",  // 106
    u"button_research_pre_fab_homes.png",  // 107
    u"button_research_green_cottage.png",  // 108
    u"button_research_bio_dynamic_farms.png",  // 109
    u"button_research_zero_energy_home.png",  // 110
    u"button_research_bedzed_housing.png",  // 111
    u"button_research_shop.png",  // 112
    u"button_research_retail.png",  // 113
    u"button_research_industry.png",  // 114
    u"button_research_biofuel_facility.png",  // 115
    u"button_research_hydropower_plant.png",  // 116
    u"button_research_wind_power_turbines.png",  // 117
    u"button_research_solar_energy_facility.png",  // 118
    u"button_research_nuclear_plant.png",  // 119
    u"button_move.png",  // 120
};

// The path of a button's picture; empty for an id outside the table.
inline std::u16string ButtonImagePath(std::int32_t id) {
  // The range is checked while the id is still signed: cast to std::size_t first, -1 would become
  // a huge index. kButtonCount itself is refused as well, being one past the last entry. The index
  // below has no check of its own, so this test must stay in front of it. Callers can tell a bad
  // id by the empty result, as any id within the table gives at least the folder.
  if (id < 0 || id >= kButtonCount) {
    return {};
  }
  // Id 3 gives "interface\buttons\Button_Build.png". The folder already ends with its separator,
  // so none is added between the parts. Each part is a view and is made a string before joining;
  // the result is a new string that belongs to the caller, built again at each call, so a caller
  // that needs the path often may want to keep it.
  return std::u16string(kButtonImageFolder) + std::u16string(kButtonImageFiles[static_cast<std::size_t>(id)]);
}
