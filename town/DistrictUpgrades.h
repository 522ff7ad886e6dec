#pragma once

#include <array>
#include <cstddef>

// The district upgrades in the order of the DISTRICT_UPGRADE_* tokens: the
// index of the town's unlocked, bought and applied flags and of the upgrade table.
enum DistrictUpgrade : std::size_t {
  kRecyclingCenter = 0,
  kMassTransit = 1,
  kChargingStations = 2,
  kBikePaths = 3,
  kScooterRentals = 4,
  kSpeedBumps = 5,
};

// The row of the town's district-upgrade tracking that each upgrade marks when
// it is bought (or, for the two with a building, when that building stands).
inline constexpr std::array<std::size_t, 6> kDistrictUpgradeTrackingRow = {0, 4, 5, 1, 2, 3};
