#pragma once

#include <cstdint>

// The demo's energy and waste district as its scene and tables hold it: the
// facilities' structure ids and the old factory's lot.
inline constexpr std::int32_t kHydroFacility = 43;
inline constexpr std::int32_t kWindFacility = 44;
inline constexpr std::int32_t kSolarFacility = 45;
inline constexpr std::int32_t kFactoryYard = 9;
