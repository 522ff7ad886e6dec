#pragma once

#include <array>
#include <string_view>

#include "town/GameData.h"

// The conversations of the town's advice in "text\dialogue.txt": the green
// guide's facts "factoid1" to "factoid48", and the district representative's
// advice, the district's prefix followed by the situation (the energy and
// waste district has situations of its own). The consultation and the data
// check read the same keys.
inline constexpr int kFactoidCount = 48;
inline constexpr std::array<std::u16string_view, kDistrictCount> kRepresentativePrefixes = {
    u"ag_", u"comm_", u"energy_", u"estates_", u"industrial_", u"suburbs_", u"suburbs_", u"town_", u"urban_"};
inline constexpr std::array<std::u16string_view, 13> kRepresentativeSituations = {
    u"nomoney1", u"nomoney2",  u"nomaterials1", u"nomaterials2", u"sandbox", u"noresearch", u"district",
    u"parkrec",  u"happiness", u"environment",  u"income",       u"energy",  u"goals"};
inline constexpr std::array<std::u16string_view, 5> kEnergyRepresentativeSituations = {
    u"badsolar", u"badwind", u"badhydro", u"goals", u"nolots"};
