#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/scene/Path.h"
#include "engine/script/Random.h"
#include "engine/ui/Dialogue.h"
#include "engine/ui/InterfaceManager.h"
#include "engine/ui/PopupManager.h"
#include "tests/support/RecordingTownDesk.h"
#include "tests/support/SeededDraws.h"
#include "tests/support/TownStage.h"
#include "town/DistrictUpgrades.h"
#include "town/Lot.h"
#include "town/Quillhaven.h"

namespace {

using Draws = std::vector<std::pair<int, int>>;
constexpr std::pair<int, int> kAny = kAnyDraw;

// Intervals so long that nothing spawns by itself while a test drives.
constexpr char16_t kNoSpawns[] = u"max_car_spawn_time\t1000\nmax_bike_spawn_time\t1000\nmax_scooter_spawn_time\t1000\n";

// A road from the left to the corner (200, 300), then down; its ends pushed out to (0, 300) and (200, 600).
constexpr const char* kRoadToCorner = "40,300 200,300 200,560";
// A road from the top to the same corner, as far from it, then on down.
constexpr const char* kRoadFromTop = "200,140 200,300 200,500";
// A bike path down through the corner, from (200, 100).
constexpr const char* kBikeThroughCorner = "200,140 200,460";

// Lots of their own ids, since a lot's state outlives the town in the store.
std::string OldHome() { return LotText(1, 600, 600, "Occupied Residential", "OLD_HOME_1"); }
std::string Retail3() { return LotText(2, 600, 600, "Occupied Commercial", "RETAIL_3"); }

float SquaredDistance(const platform::Vector3& at, platform::Vector2 point) {
  const float dx = at.x - point.x;
  const float dy = at.y - point.y;
  return dx * dx + dy * dy;
}

void Drive(CPath& path, float dt, int frames) {
  for (int i = 0; i < frames; ++i) {
    path.Update(dt);
  }
}

// A vehicle of the kind on the path, driving forward; the traffic may then be handed its place.
void StartForward(CPath& path, std::int32_t kind) {
  SeedForDraws(kind == CPath::kBike ? Draws{{3, 0}, {10, 0}} : Draws{{10, 0}});
  path.StartVehicle(kind);
}

class TrafficTest : public ::testing::Test {
 protected:
  // A town of district 5 on the scene, past its first frame, with this parameter table.
  CQuillhaven& Start(const std::string& scene, std::u16string_view parameters = kNoSpawns, ArchiveEntries more = {}) {
    more.push_back({u"text\\quillhaven_parameters.csv", Utf16TextFile(std::u16string(parameters))});
    CQuillhaven* town = stage_.Start(scene, std::move(more));
    EXPECT_NE(town, nullptr);
    town->Update(0.0f);
    return *town;
  }

  ScopedRecordingDesk desk_;
  TownStage stage_;
};

// Draws r, r2 and r3, then a and b for a new ordinary car; the path's draw and
// the vehicle's own follow. Each row of the kinds at the bounds of r and r2.
TEST_F(TrafficTest, ACarsKindFollowsTheUpgradesTheRetailLotsAndTheVisits) {
  const struct {
    const char* what;
    std::vector<DistrictUpgrade> bought;
    bool retail3;
    std::int32_t visits;
    Draws draws;
    std::int32_t kind;
  } kCases[] = {
      {"mass transit, r 29", {kMassTransit}, false, 8, {{100, 29}}, CPath::kBus},
      {"mass transit, r 30", {kMassTransit}, false, 8, {{100, 30}, kAny, kAny, {10, 0}, {10, 0}}, CPath::kCar1},
      {"recycling, r 29", {kRecyclingCenter}, false, 8, {{100, 29}}, CPath::kRecyclingTruck},
      {"recycling, r 30", {kRecyclingCenter}, false, 8, {{100, 30}, kAny, kAny, {10, 3}, {10, 2}}, CPath::kSuv1},
      {"charging, r 59", {kChargingStations}, false, 8, {{100, 59}, kAny, {10, 4}}, CPath::kSmartCar1},
      {"charging, r 60", {kChargingStations}, false, 8, {{100, 60}, kAny, kAny, {10, 8}, kAny}, CPath::kPickup},
      {"RETAIL_3, r 59", {}, true, 8, {{100, 59}, kAny, {10, 5}}, CPath::kSmartCar2},
      {"RETAIL_3, r 60", {}, true, 8, {{100, 60}, kAny, kAny, {10, 7}, {10, 7}}, CPath::kSuv2},
      {"charging and RETAIL_3, r 89", {kChargingStations}, true, 8, {{100, 89}, kAny, {10, 0}}, CPath::kSmartCar1},
      {"charging and RETAIL_3, r 90", {kChargingStations}, true, 8, {{100, 90}, kAny, kAny, {10, 3}, {10, 8}},
       CPath::kSuv3},
      {"bus and truck, r2 74", {kMassTransit, kRecyclingCenter}, false, 8, {{100, 29}, {100, 74}}, CPath::kBus},
      {"bus and truck, r2 75", {kMassTransit, kRecyclingCenter}, false, 8, {{100, 29}, {100, 75}},
       CPath::kRecyclingTruck},
      {"bus and electric, r2 49", {kMassTransit, kChargingStations}, false, 8, {{100, 29}, {100, 49}}, CPath::kBus},
      {"bus and electric, r2 50", {kMassTransit, kChargingStations}, false, 8, {{100, 29}, {100, 50}, {10, 5}},
       CPath::kSmartCar2},
      {"bus and charging, r 45: electric only", {kMassTransit, kChargingStations}, false, 8,
       {{100, 45}, {100, 10}, {10, 0}}, CPath::kSmartCar1},
      {"truck and electric, r2 74", {kRecyclingCenter, kChargingStations}, false, 8, {{100, 29}, {100, 74}, {10, 0}},
       CPath::kSmartCar1},
      {"truck and electric, r2 75", {kRecyclingCenter, kChargingStations}, false, 8, {{100, 29}, {100, 75}},
       CPath::kRecyclingTruck},
      {"all three, r2 24", {kMassTransit, kRecyclingCenter, kChargingStations}, false, 8, {{100, 29}, {100, 24}},
       CPath::kBus},
      {"all three, r2 25", {kMassTransit, kRecyclingCenter, kChargingStations}, false, 8, {{100, 29}, {100, 25}},
       CPath::kRecyclingTruck},
      {"all three, r2 49", {kMassTransit, kRecyclingCenter, kChargingStations}, false, 8, {{100, 29}, {100, 49}},
       CPath::kRecyclingTruck},
      {"all three, r2 50", {kMassTransit, kRecyclingCenter, kChargingStations}, false, 8,
       {{100, 29}, {100, 50}, {10, 9}}, CPath::kSmartCar2},
      {"mass transit, r 30 on the first visit: an old car", {kMassTransit}, false, 1, {{100, 30}, kAny, {10, 0}},
       CPath::kOldCar1},
      // Old cars: 35 of a hundred on the first visit, 25 on the third, none from the eighth.
      {"first visit, r 34", {}, false, 1, {{100, 34}, kAny, {10, 4}}, CPath::kOldCar1},
      {"first visit, r 34, r3 5", {}, false, 1, {{100, 34}, kAny, {10, 5}}, CPath::kOldCar2},
      {"first visit, r 35", {}, false, 1, {{100, 35}, kAny, kAny, {10, 2}, {10, 4}}, CPath::kCar1},
      {"first visit, r 35, b 5", {}, false, 1, {{100, 35}, kAny, kAny, {10, 2}, {10, 5}}, CPath::kCar2},
      {"third visit, r 24", {}, false, 3, {{100, 24}, kAny, {10, 0}}, CPath::kOldCar1},
      {"third visit, r 25", {}, false, 3, {{100, 25}, kAny, kAny, {10, 9}, {10, 0}}, CPath::kPickup},
      {"eighth visit, r 0", {}, false, 8, {{100, 0}, kAny, kAny, {10, 0}, {10, 0}}, CPath::kCar1},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.what);
    CQuillhaven& town = Start((c.retail3 ? Retail3() : OldHome()) + PathText("road"));
    town.districtUpgradeBought.fill(false);
    for (const DistrictUpgrade upgrade : c.bought) {
      town.districtUpgradeBought[upgrade] = true;
    }
    town.ivars[iDistrictVisits] = c.visits;
    SeedForDraws(c.draws);
    town.SpawnCars();
    ASSERT_TRUE(town.roadPaths[0]->active);
    EXPECT_EQ(town.roadPaths[0]->Kind(), c.kind);
  }
}

// Scooters: r below (visits + 8) x 5, then the kind by k; with 12 visits every try starts one.
TEST_F(TrafficTest, ScootersComeWithTheRentalsAndBikesWithTheBikePaths) {
  const struct {
    bool rentals;
    std::int32_t visits;
    Draws draws;
    std::int32_t kind;
  } kCases[] = {
      {true, 12, {{100, 99}, {9, 0}}, CPath::kScooter1}, {true, 12, {{100, 99}, {9, 2}}, CPath::kScooter1},
      {true, 12, {{100, 99}, {9, 3}}, CPath::kScooter2}, {true, 12, {{100, 99}, {9, 5}}, CPath::kScooter2},
      {true, 12, {{100, 99}, {9, 6}}, CPath::kScooter3}, {true, 12, {{100, 0}, {9, 8}}, CPath::kScooter3},
      {true, 1, {{100, 44}, {9, 0}}, CPath::kScooter1},  {true, 1, {{100, 45}}, CPath::kNoVehicle},
      {false, 12, {{100, 0}}, CPath::kNoVehicle},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(testing::Message() << "visits " << c.visits << ", r " << c.draws[0].second);
    CQuillhaven& town = Start(OldHome() + PathText("road") + PathText("bike"));
    town.districtUpgradeBought[kScooterRentals] = c.rentals;
    town.ivars[iDistrictVisits] = c.visits;
    SeedForDraws(c.draws);
    town.SpawnScooters();
    EXPECT_EQ(town.roadPaths[0]->active, c.kind != CPath::kNoVehicle);
    EXPECT_EQ(town.roadPaths[0]->Kind(), c.kind);
    EXPECT_FALSE(town.bikePaths[0]->active);
  }
  for (const bool bikePaths : {false, true}) {
    CQuillhaven& town = Start(OldHome() + PathText("road") + PathText("bike"));
    town.districtUpgradeBought[kBikePaths] = bikePaths;
    town.SpawnBikes();
    EXPECT_EQ(town.bikePaths[0]->Kind(), bikePaths ? CPath::kBike : CPath::kNoVehicle);
    EXPECT_FALSE(town.roadPaths[0]->active);
  }
}

// Without intervals every spawn is tried every frame; in the energy and waste district none is.
TEST_F(TrafficTest, TheEnergyAndWasteDistrictNeverSpawns) {
  for (const std::int32_t district : {2, 5}) {
    CQuillhaven& town = Start(OldHome() + PathText("road") + PathText("bike"), u"");
    town.districtUpgradeBought.fill(true);
    town.ivars[iDistrict] = district;
    for (int frame = 0; frame < 10; ++frame) {
      town.Update(0.1f);
    }
    EXPECT_EQ(town.roadPaths[0]->active, district != 2) << district;
    EXPECT_EQ(town.bikePaths[0]->active, district != 2) << district;
  }
}

// No paths, no vehicles: nothing is even drawn from the generator.
TEST_F(TrafficTest, WithoutPathsNothingStartsAndNothingIsDrawn) {
  CQuillhaven& town = Start(OldHome(), u"");
  town.districtUpgradeBought.fill(true);
  SeedRandom(7);
  const int first = Random();
  SeedRandom(7);
  town.SpawnBikes();
  town.SpawnCars();
  town.SpawnScooters();
  EXPECT_EQ(Random(), first);
  town.Update(0.1f);
  town.UpdateTraffic();
}

// A spawn comes in the frame in which its clock reaches the interval, and the
// clock starts again; without an interval every frame tries.
TEST_F(TrafficTest, ASpawnComesWhenItsIntervalIsReachedAndAMissingOneTriesEveryFrame) {
  CQuillhaven& town =
      Start(OldHome() + PathText("road"), u"max_car_spawn_time\t1\nmax_bike_spawn_time\t5\nmax_scooter_spawn_time\t7\n");
  EXPECT_EQ(town.fvars[fCarSpawnTime], 1.0f);
  EXPECT_EQ(town.fvars[fBikeSpawnTime], 5.0f);
  EXPECT_EQ(town.fvars[fScooterSpawnTime], 7.0f);
  CPath& road = *town.roadPaths[0];
  town.Update(0.5f);
  EXPECT_FALSE(road.active);
  EXPECT_EQ(town.fvars[fCarSpawnElapsed], 0.5f);
  town.Update(0.5f);
  EXPECT_TRUE(road.active);
  EXPECT_EQ(town.fvars[fCarSpawnElapsed], 0.0f);
  EXPECT_EQ(town.fvars[fBikeSpawnElapsed], 1.0f);

  CQuillhaven& eager = Start(OldHome() + PathText("road"), u"");
  EXPECT_EQ(eager.fvars[fCarSpawnTime], 0.0f);
  for (int frame = 0; frame < 3; ++frame) {
    eager.roadPaths[0]->Reset();
    eager.Update(0.01f);
    EXPECT_TRUE(eager.roadPaths[0]->active) << frame;
  }
}

// A request for a path that is still driving is dropped, not passed to another path.
TEST_F(TrafficTest, ABusyPathDropsTheRequest) {
  CQuillhaven& town = Start(OldHome() + PathText("road") + PathText("road", "0,50 100,50"));
  CPath& busy = *town.roadPaths[0];
  StartForward(busy, CPath::kCar1);
  Drive(busy, 0.25f, 1);
  SeedForDraws({kAny, kAny, kAny, kAny, kAny, {2, 0}});
  town.SpawnCars();
  EXPECT_EQ(busy.Kind(), CPath::kCar1);
  EXPECT_EQ(busy.SegmentTime(), 0.25f);
  EXPECT_FALSE(town.roadPaths[1]->active);
}

// The corner is looked at once a frame on every branch the frame takes, but
// not while a box is up, when only the spawn clocks run, nor under the pause
// veil, when nothing does.
TEST_F(TrafficTest, TheCornerIsLookedAtOnEveryBranchOfTheFrameButNotUnderABox) {
  enum class Branch { kPlay, kLevelFinished, kConversation, kFade, kBox, kPauseVeil };
  const struct {
    const char* what;
    Branch branch;
    bool looked;
    float clock;
  } kCases[] = {
      {"play", Branch::kPlay, true, 0.1f},
      {"a finished level", Branch::kLevelFinished, true, 0.1f},
      {"a conversation", Branch::kConversation, true, 0.1f},
      {"a fade", Branch::kFade, true, 0.1f},
      {"a box", Branch::kBox, false, 0.1f},
      {"the pause veil", Branch::kPauseVeil, false, 0.0f},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.what);
    std::optional<CPopupManager> popups(std::in_place);
    CQuillhaven& town = Start(OldHome() + PathText("road", kRoadToCorner), kNoSpawns,
                              {{u"text\\dialogue.txt", Utf16TextFile(u"hello\tclerk\tGood morning.\n")}});
    CDialogue dialogue;
    CPath& car = *town.roadPaths[0];
    StartForward(car, CPath::kCar1);
    car.position = {car.segmentEnd.x - 10.0f, car.segmentEnd.y, 0.0f};
    switch (c.branch) {
      case Branch::kPlay:
        break;
      case Branch::kLevelFinished:
        town.bvars[bLevelFinished] = true;
        break;
      case Branch::kConversation:
        dialogue.Start(u"hello");
        ASSERT_TRUE(dialogue.IsActive());
        break;
      case Branch::kFade:
        stage_.ui->StartFade(FadeDirection::kOut, nullptr, 8, 0.025f);
        break;
      case Branch::kBox:
        popups->ShowBox(9, u"", false);
        break;
      case Branch::kPauseVeil:
        popups->Pause(false);
        break;
    }
    town.Update(0.1f);
    EXPECT_EQ(car.checkPending, !c.looked);
    EXPECT_FLOAT_EQ(town.fvars[fCarSpawnElapsed], c.clock);
  }
}

// A bike within the far distance of the corner stops the car that reaches it;
// the car stands until it has waited more than half a second and no moving
// vehicle is near the corner, and drives on in the first frame that is so.
TEST_F(TrafficTest, ACarWaitsWhileABikeCrossesAndDrivesOnInTheFirstClearFrame) {
  CQuillhaven& town = Start(OldHome() + PathText("road", kRoadToCorner) + PathText("bike", kBikeThroughCorner));
  CPath& car = *town.roadPaths[0];
  CPath& bike = *town.bikePaths[0];
  StartForward(bike, CPath::kBike);
  Drive(bike, 0.05f, 160);  // 8 s at 20 pixels a second: 40 pixels before the corner
  StartForward(car, CPath::kCar1);
  const platform::Vector2 corner = car.segmentEnd;
  const auto bikeNear = [&] { return SquaredDistance(bike.position, corner) <= car.farDistance; };
  int stoppedAt = -1;
  int resumedAt = -1;
  platform::Vector3 heldAt;
  for (int frame = 0; frame < 400 && resumedAt < 0; ++frame) {
    bike.Update(0.05f);
    car.Update(0.05f);
    const bool wasStopped = car.stopped;
    const float waited = car.stoppedTime;
    town.UpdateTraffic();
    if (!wasStopped && car.stopped) {
      stoppedAt = frame;
      heldAt = car.position;
      EXPECT_TRUE(bikeNear());
      EXPECT_LE(SquaredDistance(car.position, corner), car.nearDistance);
    } else if (wasStopped && car.stopped) {
      EXPECT_TRUE(waited <= 0.5f || bikeNear()) << frame;
      EXPECT_EQ(car.position.x, heldAt.x);
    } else if (wasStopped) {
      resumedAt = frame;
      EXPECT_GT(waited, 0.5f);
      EXPECT_FALSE(bikeNear());
      EXPECT_EQ(car.stoppedTime, 0.0f);
    }
  }
  ASSERT_GE(stoppedAt, 0);
  ASSERT_GT(resumedAt, stoppedAt + 10);
  Drive(car, 0.05f, 10);
  EXPECT_GT(car.position.x, heldAt.x);
}

// With the blocker gone at once, a held car is first looked at again once it
// has stood more than half a second.
TEST_F(TrafficTest, AHeldCarIsLookedAtAgainOnlyAfterHalfASecond) {
  CQuillhaven& town = Start(OldHome() + PathText("road", kRoadToCorner) + PathText("road", "600,100 600,300"));
  CPath& car = *town.roadPaths[0];
  CPath& other = *town.roadPaths[1];
  StartForward(car, CPath::kCar1);
  StartForward(other, CPath::kCar1);
  other.position = {car.segmentEnd.x, car.segmentEnd.y, 0.0f};
  while (!car.stopped && car.active) {
    car.Update(0.125f);
    town.UpdateTraffic();
  }
  ASSERT_TRUE(car.stopped);
  other.Reset();
  for (int frame = 1; frame <= 4; ++frame) {
    car.Update(0.125f);
    town.UpdateTraffic();
    EXPECT_TRUE(car.stopped) << frame;
  }
  car.Update(0.125f);
  town.UpdateTraffic();
  EXPECT_FALSE(car.stopped);
}

// Three paths at one corner (two roads and a bike path), the vehicles placed
// by hand: "within" takes in the distance itself, stopped and idle vehicles
// block no one, and a bike blocks as a car does.
TEST_F(TrafficTest, WithinTheDistancesIncludesThemAndOnlyMovingVehiclesBlock) {
  enum class Other { kNone, kMoving, kStopped, kIdle };
  const struct {
    const char* what;
    platform::Vector2 car;  // from the corner
    Other other;
    platform::Vector2 otherAt;
    bool bike;
    platform::Vector2 bikeAt;
    bool looked;
    bool stopped;
  } kCases[] = {
      {"a car at the far distance", {-50, 0}, Other::kMoving, {50, 50}, false, {}, true, true},
      {"a car beyond the far distance", {-50, 0}, Other::kMoving, {50, 50.5f}, false, {}, true, false},
      {"the car beyond its near distance", {-50.5f, 0}, Other::kMoving, {0, 0}, false, {}, false, false},
      {"a bike at the far distance", {-50, 0}, Other::kNone, {}, true, {-50, -50}, true, true},
      {"a bike beyond the far distance", {-50, 0}, Other::kNone, {}, true, {-50, -50.5f}, true, false},
      {"a stopped car", {-50, 0}, Other::kStopped, {0, 0}, false, {}, true, false},
      {"a path without a vehicle", {-50, 0}, Other::kIdle, {0, 0}, false, {}, true, false},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.what);
    CQuillhaven& town = Start(OldHome() + PathText("road", kRoadToCorner) + PathText("road", kRoadFromTop) +
                              PathText("bike", kBikeThroughCorner));
    CPath& car = *town.roadPaths[0];
    CPath& other = *town.roadPaths[1];
    CPath& bike = *town.bikePaths[0];
    StartForward(car, CPath::kCar1);
    const platform::Vector2 corner = car.segmentEnd;
    car.position = {corner.x + c.car.x, corner.y + c.car.y, 0.0f};
    car.nearDistance = 2500.0f;
    car.farDistance = 5000.0f;
    if (c.other != Other::kNone) {
      StartForward(other, CPath::kCar1);
      other.position = {corner.x + c.otherAt.x, corner.y + c.otherAt.y, 0.0f};
      other.stopped = c.other == Other::kStopped;
      other.active = c.other != Other::kIdle;
      // Its own corner was looked at already.
      other.checkPending = false;
    }
    if (c.bike) {
      StartForward(bike, CPath::kBike);
      bike.position = {corner.x + c.bikeAt.x, corner.y + c.bikeAt.y, 0.0f};
    }
    town.UpdateTraffic();
    EXPECT_EQ(car.checkPending, !c.looked);
    EXPECT_EQ(car.stopped, c.stopped);
    EXPECT_EQ(other.stopped, c.other == Other::kStopped);
  }
}

// Two cars reach one corner in the same frame: the first looked at stops for
// the second, which then drives on, since a stopped car blocks no one.
TEST_F(TrafficTest, OfTwoCarsAtACornerInOneFrameTheFirstStopsAndTheSecondDrives) {
  CQuillhaven& town = Start(OldHome() + PathText("road", kRoadToCorner) + PathText("road", kRoadFromTop));
  CPath& first = *town.roadPaths[0];
  CPath& second = *town.roadPaths[1];
  StartForward(first, CPath::kCar1);
  StartForward(second, CPath::kCar1);
  while (first.checkPending && second.checkPending) {
    first.Update(0.05f);
    second.Update(0.05f);
    town.UpdateTraffic();
  }
  EXPECT_FALSE(first.checkPending);
  EXPECT_FALSE(second.checkPending);
  EXPECT_TRUE(first.stopped);
  EXPECT_FALSE(second.stopped);
}

// Lots of groups 0, 3, 1, 2, 4, 13, 20, 23 and 26, built at construction:
// each earning group's total, the old homes' sum at 20 and the new homes' at 21.
TEST_F(TrafficTest, TheTotalsByStructureHoldTheEarningGroupsAndTheHomesSums) {
  stage_.Start(
      LotText(1, 100, 100, "Occupied Residential", "OLD_HOME_1") +
          LotText(2, 160, 100, "Occupied Residential", "OLD_HOME_2") +
          LotText(3, 220, 100, "Occupied Residential", "OLD_ESTATE") +
          LotText(4, 280, 100, "Occupied Residential", "PRE_FAB_HOME_1") +
          LotText(5, 340, 100, "Occupied Residential", "GREEN_COTTAGE_1") +
          LotText(6, 400, 100, "Occupied Residential", "ZERO_ENERGY_HOME") +
          LotText(7, 460, 100, "Occupied Commercial", "RETAIL_3") +
          LotText(8, 520, 100, "Occupied Natural", "NATURE_PARK_1") +
          LotText(9, 580, 100, "Occupied Commercial", "DISTRICT_RECYCLING_CENTER") +
          LotText(10, 640, 100, "Occupied Facility", "NUCLEAR_POWER_PLANT") + LotText(11, 700, 100, "Empty Residential"),
      {{u"text\\structure_build.csv",
        Utf16TextFile(u"0\tOld home\t0\t0\t1\t1000\t0\t0\tOld home\tOld.\tGreen.\n"
                      u"3\tOld estate\t0\t0\t2\t2000\t0\t0\tOld estate\tOld.\tGreen.\n"
                      u"1\tPre-fab\t0\t0\t4\t4000\t0\t0\tPre-fab\tNew.\tGreen.\n"
                      u"2\tCottage\t0\t0\t8\t8000\t0\t0\tCottage\tNew.\tGreen.\n"
                      u"4\tZero energy\t0\t0\t16\t16000\t0\t0\tZero energy\tNew.\tGreen.\n"
                      u"13\tRetail\t0\t0\t32\t32000\t0\t0\tRetail\tShops.\tGreen.\n"
                      u"20\tPark\t0\t0\t64\t64000\t0\t0\tPark\tTrees.\tGreen.\n"
                      u"23\tRecycling\t0\t0\t128\t128000\t0\t0\tRecycling\tBins.\tGreen.\n"
                      u"26\tNuclear\t0\t0\t256\t256000\t0\t0\tNuclear\tPower.\tGreen.\n")}});
  const CQuillhaven& town = *stage_.Town();
  std::map<std::int32_t, float> income;
  for (std::int32_t group = 0; group <= 21; ++group) {
    income[group] = 0.0f;
  }
  income[26] = 256.0f;
  income[0] = 2.0f;  // two old homes
  income[3] = 2.0f;
  income[1] = 4.0f;
  income[2] = 8.0f;
  income[4] = 16.0f;
  income[13] = 32.0f;
  income[20] = 2.0f + 2.0f;
  income[21] = 4.0f + 8.0f + 16.0f;
  EXPECT_EQ(town.incomeByStructure, income);
  std::map<std::int32_t, float> credits;
  for (const auto& [group, value] : income) {
    credits[group] = value * 1000.0f;
  }
  EXPECT_EQ(town.creditsByStructure, credits);
}

}  // namespace
