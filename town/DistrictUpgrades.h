#pragma once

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
