// The district's traffic: vehicles started on the scene's paths at the
// level's intervals, their kinds chosen by what the district has become, and
// road vehicles held at corners while another vehicle is close to the corner;
// and the totals by structure group that the structure tab shows.
#include <array>
#include <cstddef>

#include "engine/core/DebugLog.h"
#include "engine/script/Random.h"
#include "town/DistrictUpgrades.h"
#include "town/IntervalClock.h"
#include "town/Lot.h"
#include "town/ParameterNames.h"
#include "town/Quillhaven.h"

namespace {

// No vehicle drives in the energy and waste district.
constexpr std::int32_t kEnergyAndWasteDistrict = 2;
// A RETAIL_3 lot brings electric cars, as the charging stations do.
constexpr std::int32_t kRetail3Structure = 37;
// Seconds a held vehicle waits before its corner is looked at again.
constexpr float kHoldTime = 0.5f;
// Shares of a hundred for the kinds of car.
constexpr int kSpecialCarShare = 30;
constexpr int kElectricBonus = 30;
constexpr int kOldCarSharePerVisit = 5;
constexpr int kVisitsWithOldCars = 8;
constexpr int kScooterSharePerVisit = 5;
constexpr int kScooterBaseVisits = 8;

// What a car is, by a fresh draw r2 of 0..99, once it is known which of the
// bus, the recycling truck and the electric car the district offers now.
enum class CarFamily { kBus, kTruck, kElectric, kOrdinary };
struct CarShare {
  int below;  // r2 below this, and not below the share before
  CarFamily family;
};
// One row for each of bus x 4 + truck x 2 + electric; a row's last share reaches 100.
constexpr std::array<std::array<CarShare, 3>, 8> kCarShares = {{
    {{{100, CarFamily::kOrdinary}}},
    {{{100, CarFamily::kElectric}}},
    {{{100, CarFamily::kTruck}}},
    {{{75, CarFamily::kElectric}, {100, CarFamily::kTruck}}},
    {{{100, CarFamily::kBus}}},
    {{{50, CarFamily::kBus}, {100, CarFamily::kElectric}}},
    {{{75, CarFamily::kBus}, {100, CarFamily::kTruck}}},
    {{{25, CarFamily::kBus}, {50, CarFamily::kTruck}, {100, CarFamily::kElectric}}},
}};

CarFamily FamilyOf(bool bus, bool truck, bool electric, int r2) {
  const auto& row = kCarShares[(bus ? 4u : 0u) + (truck ? 2u : 0u) + (electric ? 1u : 0u)];
  for (const CarShare& share : row) {
    if (r2 < share.below) {
      return share.family;
    }
  }
  return CarFamily::kOrdinary;
}

// A new car that is neither old nor special: a small car, an SUV or a pickup by a, the model by b.
std::int32_t NewCar(int a, int b) {
  if (a < 3) {
    return b < 5 ? CPath::kCar1 : CPath::kCar2;
  }
  if (a < 8) {
    return b < 3 ? CPath::kSuv1 : b < 8 ? CPath::kSuv2 : CPath::kSuv3;
  }
  return CPath::kPickup;
}

// A path of the list, drawn at random.
CPath& AnyPath(const std::vector<CPath*>& paths) {
  return *paths[static_cast<std::size_t>(Random() % static_cast<int>(paths.size()))];
}

// Squared pixel distances, "within" taking in the distance itself.
bool Within(const platform::Vector3& vehicle, platform::Vector2 point, float squaredDistance) {
  const float dx = vehicle.x - point.x;
  const float dy = vehicle.y - point.y;
  return dx * dx + dy * dy <= squaredDistance;
}

// The groups that earn and are totalled: homes, farms, apartments, shops,
// retail, industry, the energy facilities (0 to 19) and the nuclear plant.
constexpr std::int32_t kLastEarningGroup = 19;
constexpr std::int32_t kNuclearPlantGroup = 26;
// The sums of the old homes (GROUP_OLD_HOME, GROUP_OLD_ESTATE) and of the new
// (GROUP_PRE_FAB_HOME, GROUP_GREEN_COTTAGE, GROUP_ZERO_ENERGY_HOME), under
// keys of groups that are never totalled.
constexpr std::int32_t kOldHomesKey = 20;
constexpr std::int32_t kNewHomesKey = 21;
constexpr std::array<std::int32_t, 2> kOldHomeGroups = {CLot::kOldHomeGroup, CLot::kOldEstateGroup};
constexpr std::array<std::int32_t, 3> kNewHomeGroups = {1, 2, CLot::kZeroEnergyHomeGroup};

bool IsTotalled(std::int32_t group) { return (group >= 0 && group <= kLastEarningGroup) || group == kNuclearPlantGroup; }

void ResetTotals(std::map<std::int32_t, float>& totals) {
  totals.clear();
  for (std::int32_t group = 0; group <= kLastEarningGroup; ++group) {
    totals[group] = 0.0f;
  }
  totals[kNuclearPlantGroup] = 0.0f;
  totals[kOldHomesKey] = 0.0f;
  totals[kNewHomesKey] = 0.0f;
}

void AddSums(std::map<std::int32_t, float>& totals) {
  for (const std::int32_t group : kOldHomeGroups) {
    totals[kOldHomesKey] += totals[group];
  }
  for (const std::int32_t group : kNewHomeGroups) {
    totals[kNewHomesKey] += totals[group];
  }
}

}  // namespace

void CQuillhaven::InitVehicleSpawn() {
  fvars[fBikeSpawnElapsed] = 0.0f;
  fvars[fCarSpawnElapsed] = 0.0f;
  fvars[fScooterSpawnElapsed] = 0.0f;
  fvars[fBikeSpawnTime] = data.Parameter(kMaxBikeSpawnTimeParameter);
  fvars[fCarSpawnTime] = data.Parameter(kMaxCarSpawnTimeParameter);
  fvars[fScooterSpawnTime] = data.Parameter(kMaxScooterSpawnTimeParameter);
}

void CQuillhaven::UpdateSpawnClocks(float dt) {
  if (ivars[iDistrict] == kEnergyAndWasteDistrict) {
    return;
  }
  if (IntervalReached(fvars[fBikeSpawnElapsed], fvars[fBikeSpawnTime], dt)) {
    SpawnBikes();
  }
  if (IntervalReached(fvars[fScooterSpawnElapsed], fvars[fScooterSpawnTime], dt)) {
    DebugLog(u"SPAWN SCOOTERS");
    SpawnScooters();
  }
  if (IntervalReached(fvars[fCarSpawnElapsed], fvars[fCarSpawnTime], dt)) {
    SpawnCars();
  }
}

void CQuillhaven::SpawnBikes() {
  DebugLog(u"CQuillhaven::SpawnBikes");
  if (districtUpgradeBought[kBikePaths] && !bikePaths.empty()) {
    AnyPath(bikePaths).StartVehicle(CPath::kBike);
  }
}

void CQuillhaven::SpawnCars() {
  DebugLog(u"CQuillhaven::SpawnCars");
  if (roadPaths.empty()) {
    return;
  }
  const int r = Random() % 100;
  const bool bus = districtUpgradeBought[kMassTransit] && r < kSpecialCarShare;
  const bool truck = districtUpgradeBought[kRecyclingCenter] && r < kSpecialCarShare;
  const bool charging = districtUpgradeBought[kChargingStations];
  bool retail3 = false;
  for (const CLot* lot : lots) {
    if (lot->GetStructure() == kRetail3Structure) {
      retail3 = true;
      break;
    }
  }
  const bool electric =
      (charging || retail3) && r < kSpecialCarShare + (charging ? kElectricBonus : 0) + (retail3 ? kElectricBonus : 0);
  const int r2 = Random() % 100;
  const int r3 = Random() % 10;
  std::int32_t kind = CPath::kNoVehicle;
  switch (FamilyOf(bus, truck, electric, r2)) {
    case CarFamily::kBus:
      kind = CPath::kBus;
      break;
    case CarFamily::kTruck:
      kind = CPath::kRecyclingTruck;
      break;
    case CarFamily::kElectric:
      kind = r3 < 5 ? CPath::kSmartCar1 : CPath::kSmartCar2;
      break;
    case CarFamily::kOrdinary:
      // Fewer old cars on every visit, none from the eighth on.
      if (r < (kVisitsWithOldCars - ivars[iDistrictVisits]) * kOldCarSharePerVisit) {
        kind = r3 < 5 ? CPath::kOldCar1 : CPath::kOldCar2;
      } else {
        const int a = Random() % 10;
        const int b = Random() % 10;
        kind = NewCar(a, b);
      }
      break;
  }
  AnyPath(roadPaths).StartVehicle(kind);
}

void CQuillhaven::SpawnScooters() {
  DebugLog(u"CQuillhaven::SpawnCars");
  if (roadPaths.empty() || !districtUpgradeBought[kScooterRentals]) {
    return;
  }
  const int r = Random() % 100;
  if (r >= (ivars[iDistrictVisits] + kScooterBaseVisits) * kScooterSharePerVisit) {
    DebugLog(u"DID NOT SPAWN SCOOTER");
    return;
  }
  const int k = Random() % 9;
  const std::int32_t kind = k < 3 ? CPath::kScooter1 : k < 6 ? CPath::kScooter2 : CPath::kScooter3;
  DebugLog(u"SPAWN SCOOTER TYPE: %d", kind);
  AnyPath(roadPaths).StartVehicle(kind);
}

void CQuillhaven::UpdateTraffic() {
  cornerRestarts_.clear();
  cornerChecks_.clear();
  for (std::size_t i = 0; i < roadPaths.size(); ++i) {
    CPath& path = *roadPaths[i];
    if (path.stopped && path.stoppedTime > kHoldTime) {
      cornerRestarts_.push_back(i);
    } else if (path.active && path.checkPending && Within(path.position, path.segmentEnd, path.nearDistance)) {
      path.checkPending = false;
      cornerChecks_.push_back(i);
    }
  }
  for (const std::size_t i : cornerRestarts_) {
    if (!CornerBlocked(i)) {
      roadPaths[i]->stopped = false;
      roadPaths[i]->stoppedTime = 0.0f;
    }
  }
  // One at a time: a vehicle stopped here no longer blocks those checked after it.
  for (const std::size_t i : cornerChecks_) {
    if (CornerBlocked(i)) {
      roadPaths[i]->stopped = true;
      roadPaths[i]->stoppedTime = 0.0f;
    }
  }
}

bool CQuillhaven::CornerBlocked(std::size_t road) const {
  const CPath& path = *roadPaths[road];
  for (std::size_t other = 0; other < roadPaths.size(); ++other) {
    const CPath& vehicle = *roadPaths[other];
    if (other != road && vehicle.active && !vehicle.stopped &&
        Within(vehicle.position, path.segmentEnd, path.farDistance)) {
      return true;
    }
  }
  for (const CPath* bike : bikePaths) {
    if (bike->active && Within(bike->position, path.segmentEnd, path.farDistance)) {
      return true;
    }
  }
  return false;
}

void CQuillhaven::RecalculateStructureTotals() {
  ResetTotals(creditsByStructure);
  ResetTotals(incomeByStructure);
  for (const CLot* lot : lots) {
    const std::int32_t group = lot->GetGroup();
    if (IsTotalled(group)) {
      creditsByStructure[group] += lot->GetDailyEnergyCredits();
      incomeByStructure[group] += lot->GetDailyIncome();
    }
  }
  AddSums(creditsByStructure);
  AddSums(incomeByStructure);
}
