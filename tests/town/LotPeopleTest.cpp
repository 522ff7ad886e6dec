#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "engine/script/Random.h"
#include "tests/support/LotStage.h"
#include "tests/support/SeededDraws.h"
#include "town/Lot.h"

// The people who come to the lots, drawn from a seeded generator.
namespace {

using Flag = CLot::StateFlag;

constexpr int kSeeds = 300;

// Two small frames of every variant of every kind of people.
ArchiveEntries PeopleFrames() {
  ArchiveEntries entries = AnimationFrames(2);
  for (std::int32_t kind = 0; kind < CLot::kPeopleKinds; ++kind) {
    for (std::int32_t variant = 1; variant <= CLot::PeopleVariants(kind); ++variant) {
      for (auto& frame : NumberedFrames(CLot::PeopleFirstFrame(kind, variant), 2, 4, 4, 0xFF336699)) {
        entries.push_back(std::move(frame));
      }
    }
  }
  return entries;
}

class LotPeopleTest : public ::testing::Test {
 protected:
  void SetUp() override {
    stage_.Start(LotText(1, 100, 300, "Occupied Natural", "NATURE_PARK_1") + LotText(2, 300, 300, "Empty Natural"),
                 PeopleFrames());
  }
  // Lot 1 standing idle with the structure and the upgrades.
  CLot& Idle(std::int32_t structure, Flag kind, std::vector<std::int32_t> upgrades = {}) {
    SavedLot saved = Saved(structure, {Flag::Occupied, kind, Flag::Idle});
    saved.upgrades = std::move(upgrades);
    saved.ecoGarden = 0;
    return stage_.Restored(1, saved.Text());
  }
  // The kinds that come to the lot at the end of an interval, over many seeds (-1: none came).
  static std::set<std::int32_t> KindsThatCome(CLot& lot) {
    std::set<std::int32_t> kinds;
    for (int seed = 1; seed <= kSeeds; ++seed) {
      SeedRandom(static_cast<std::uint32_t>(seed));
      lot.UpdatePeople(8.0f);
      kinds.insert(lot.PeoplePlaying() ? lot.PeopleKind() : -1);
      while (lot.PeoplePlaying()) {
        lot.Update(1.0f);
      }
    }
    return kinds;
  }

  LotStage stage_;
};

// At the end of an interval, 31 times in 100, a park or path has its own walkers.
TEST_F(LotPeopleTest, ParksAndPathsHaveWalkersOfTheirOwn) {
  const struct {
    std::int32_t structure;
    std::int32_t kind;
  } cases[] = {{46, 1}, {47, 2}, {49, 3}, {50, 4}, {51, 5}};
  for (const auto& c : cases) {
    CLot& lot = Idle(c.structure, Flag::Natural);
    SeedForDraws({{5, 0}, {100, 30}});
    lot.UpdatePeople(8.0f);
    ASSERT_TRUE(lot.PeoplePlaying()) << c.structure;
    EXPECT_EQ(lot.PeopleKind(), c.kind) << c.structure;
    EXPECT_GE(lot.PeopleVariant(), 1);
    EXPECT_LE(lot.PeopleVariant(), CLot::PeopleVariants(c.kind));
    EXPECT_EQ(lot.PeopleTimer(), 0.0f);
    EXPECT_EQ(lot.PeopleInterval(), 8.0f);
    // 31 of 100 is too many.
    lot.SetPeopleAnim(c.kind, 1);
    while (lot.PeoplePlaying()) {
      lot.Update(1.0f);
    }
    SeedForDraws({{5, 0}, {100, 31}});
    lot.UpdatePeople(8.0f);
    EXPECT_FALSE(lot.PeoplePlaying()) << c.structure;
  }
}

TEST_F(LotPeopleTest, WhoComesFollowsTheGardensAndTheBins) {
  const struct {
    const char* what;
    std::int32_t structure;
    Flag kind;
    std::vector<std::int32_t> upgrades;
    std::set<std::int32_t> kinds;
  } cases[] = {
      {"a third park", 48, Flag::Natural, {}, {-1}},
      {"a reserve", 52, Flag::Natural, {}, {-1}},
      {"another reserve", 54, Flag::Natural, {}, {-1}},
      {"the recycling centre", 55, Flag::District, {}, {-1}},
      {"the mass transit", 56, Flag::District, {}, {-1}},
      {"the charging station", 57, Flag::District, {}, {-1}},
      {"the nuclear plant", 58, Flag::Facility, {}, {-1}},
      {"a home with nothing", 1, Flag::Residential, {}, {-1}},
      {"a home with gardens and bins", 1, Flag::Residential, {2, 5}, {-1, 0, 6}},
      {"a home with gardens", 1, Flag::Residential, {2}, {-1, 0}},
      {"a home with bins", 1, Flag::Residential, {5}, {-1, 6}},
      {"an old apartment with gardens and bins", 21, Flag::Residential, {2, 5}, {-1, 6}},
      {"eco apartments with gardens and bins", 22, Flag::Residential, {2, 5}, {-1, 6}},
      {"an apartment with gardens", 21, Flag::Residential, {2}, {-1}},
      {"an apartment with gardens and a shop's bins", 21, Flag::Residential, {2, 10}, {-1, 6}},
      {"a shop with bins", 23, Flag::Commercial, {10}, {-1, 6}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(KindsThatCome(Idle(c.structure, c.kind, c.upgrades)), c.kinds) << c.what;
  }
}

// Each kind's variants play at their speed, once or a drawn number of times.
TEST_F(LotPeopleTest, EachKindPlaysAsItsRowSays) {
  const struct {
    std::int32_t kind;
    std::int32_t variant;
    float framesPerSecond;
    // The draw of the repeats (range and value) and the repeats it gives; no range: once.
    int range;
    int value;
    std::uint16_t loops;
  } cases[] = {
      {0, 1, 6, 3, 2, 3}, {0, 5, 6, 3, 0, 1}, {1, 1, 4, 5, 4, 5}, {2, 1, 6, 0, 0, 1}, {3, 1, 4, 5, 0, 5},
      {3, 2, 8, 0, 0, 1}, {4, 3, 6, 5, 4, 9}, {5, 1, 6, 0, 0, 1}, {5, 2, 4, 5, 1, 3}, {6, 2, 6, 0, 0, 1},
  };
  CLot& lot = Idle(1, Flag::Residential);
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.kind) + " " + std::to_string(c.variant));
    if (c.range > 0) {
      SeedForDraws({{c.range, c.value}});
    }
    lot.SetPeopleAnim(c.kind, c.variant);
    const C2DAnimation* people = lot.PeopleAnimation();
    ASSERT_NE(people, nullptr);
    EXPECT_EQ(people->name, CLot::PeopleFirstFrame(c.kind, c.variant));
    EXPECT_EQ(people->framesPerSecond, c.framesPerSecond);
    EXPECT_EQ(people->flags, c.range > 0 ? C2DAnimation::kLoopThenFinish : C2DAnimation::kPlayOnce);
    EXPECT_EQ(people->loops, c.loops);
    EXPECT_EQ(people->State(), C2DAnimation::kForward);
    EXPECT_EQ(lot.PeopleKind(), c.kind);
    EXPECT_EQ(lot.PeopleVariant(), c.variant);
  }
  EXPECT_EQ(CLot::PeopleFirstFrame(4, 2), u"scenes\\anim\\rec2\\ver2_01.png");
}

// Intervals run 4 to 8 seconds; half the new lots test at their first idle update.
TEST_F(LotPeopleTest, IntervalsAreFourToEightSeconds) {
  CLot& lot = Idle(1, Flag::Residential);
  std::set<float> intervals;
  for (int seed = 1; seed <= kSeeds; ++seed) {
    SeedRandom(static_cast<std::uint32_t>(seed));
    lot.UpdatePeople(8.0f);
    intervals.insert(lot.PeopleInterval());
  }
  EXPECT_EQ(intervals, (std::set<float>{4.0f, 5.0f, 6.0f, 7.0f, 8.0f}));
  SeedForDraws({{5, 2}, {100, 49}});
  const CLot early;
  EXPECT_EQ(early.PeopleInterval(), 6.0f);
  EXPECT_EQ(early.PeopleTimer(), 6.0f);
  SeedForDraws({{5, 1}, {100, 50}});
  const CLot late;
  EXPECT_EQ(late.PeopleInterval(), 7.0f);
  EXPECT_EQ(late.PeopleTimer(), 0.0f);
}

// Only an idle lot with a structure counts the interval.
TEST_F(LotPeopleTest, OnlyAnIdleLotWithAStructureWaitsForPeople) {
  CLot& empty = stage_.Lot(2);
  const float before = empty.PeopleTimer();
  empty.UpdatePeople(1.0f);
  EXPECT_EQ(empty.PeopleTimer(), before);
  CLot& lot = Idle(46, Flag::Natural);
  lot.StartDemolition();
  const float working = lot.PeopleTimer();
  lot.UpdatePeople(1.0f);
  EXPECT_EQ(lot.PeopleTimer(), working);
}

// People go when their play is done, and at once when a demolition starts.
TEST_F(LotPeopleTest, PeopleGoWhenDoneAndAtADemolition) {
  CLot& lot = Idle(47, Flag::Natural);
  lot.SetPeopleAnim(2, 1);
  int updates = 0;
  while (lot.PeoplePlaying() && updates < 10) {
    lot.Update(0.2f);
    ++updates;
  }
  EXPECT_FALSE(lot.PeoplePlaying());
  EXPECT_EQ(lot.PeopleAnimation(), nullptr);
  EXPECT_LT(updates, 10);
  lot.SetPeopleAnim(2, 1);
  lot.StartDemolition();
  EXPECT_FALSE(lot.PeoplePlaying());
  EXPECT_EQ(lot.PeopleAnimation(), nullptr);
}

}  // namespace
