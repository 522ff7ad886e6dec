// The people who come to a lot now and then: walkers on the parks and paths,
// gardeners in the eco gardens, neighbours at the recycling bins. Every
// choice draws from the game's one generator, in this order.
#include <array>
#include <string>

#include "engine/core/DebugLog.h"
#include "engine/resources/WideText.h"
#include "engine/script/Random.h"
#include "town/Lot.h"

namespace {

// How a variant plays: once, or repeated (a draw % repeatDraw + repeatFrom) times.
struct PeoplePlay {
  float framesPerSecond;
  std::int32_t repeatDraw;
  std::int32_t repeatFrom;
};
constexpr PeoplePlay Once(float framesPerSecond) { return {framesPerSecond, 0, 0}; }
constexpr PeoplePlay Repeated(float framesPerSecond, std::int32_t draw, std::int32_t from) {
  return {framesPerSecond, draw, from};
}

// A kind's folder of frames, its variants, how variant 1 and the others play.
struct PeopleKindRow {
  std::u16string_view folder;
  std::int32_t variants;
  PeoplePlay first;
  PeoplePlay others;
};
constexpr std::array<PeopleKindRow, CLot::kPeopleKinds> kKinds = {{
    {u"scenes\\anim\\ecogarden\\", 5, Repeated(6, 3, 1), Repeated(6, 3, 1)},
    {u"scenes\\anim\\park1\\", 1, Repeated(4, 5, 1), Repeated(4, 5, 1)},
    {u"scenes\\anim\\park2\\", 1, Once(6), Once(6)},
    {u"scenes\\anim\\rec1\\", 2, Repeated(4, 5, 5), Once(8)},
    {u"scenes\\anim\\rec2\\", 5, Repeated(6, 5, 5), Repeated(6, 5, 5)},
    {u"scenes\\anim\\rec3\\", 2, Once(6), Repeated(4, 5, 2)},
    {u"scenes\\anim\\recycling_bins\\", 2, Once(6), Once(6)},
}};

constexpr std::int32_t kGardeners = 0;
constexpr std::int32_t kBinSorters = 6;

// The parks and paths that have walkers of their own: structure and kind.
struct Walkers {
  std::int32_t structure;
  std::int32_t kind;
};
constexpr std::array<Walkers, 5> kWalkers = {{{46, 1}, {47, 2}, {49, 3}, {50, 4}, {51, 5}}};

// Intervals of 4 to 8 seconds; people come at 31 of 100 ends of one; half
// the lots make their first test at their first idle update.
constexpr std::int32_t kLongestInterval = 8;
constexpr std::int32_t kIntervalSpread = 5;
constexpr std::int32_t kComingChance = 30;
constexpr std::int32_t kEarlyChance = 50;

float DrawInterval() { return static_cast<float>(kLongestInterval - Random() % kIntervalSpread); }

}  // namespace

std::int32_t CLot::PeopleVariants(std::int32_t kind) {
  return kind >= 0 && kind < kPeopleKinds ? kKinds[static_cast<std::size_t>(kind)].variants : 0;
}

std::u16string CLot::PeopleFirstFrame(std::int32_t kind, std::int32_t variant) {
  if (kind < 0 || kind >= kPeopleKinds) {
    return {};
  }
  return FormatW(u"%sver%d_01.png", kKinds[static_cast<std::size_t>(kind)].folder, variant);
}

void CLot::StartPeopleClock() {
  peopleInterval_ = DrawInterval();
  if (Random() % 100 < kEarlyChance) {
    peopleTimer_ = peopleInterval_;
  }
}

std::int32_t CLot::ChoosePeopleKind() {
  for (const Walkers& walkers : kWalkers) {
    if (structure_ == walkers.structure) {
      return walkers.kind;
    }
  }
  const bool gardens = upgradeFlags_[kEcoGardens];
  const bool homeBins = upgradeFlags_[kResidentialRecyclingBins];
  const bool shopBins = upgradeFlags_[kCommercialRecyclingBins];
  // An apartment's garden has no gardeners of its own.
  if (gardens && homeBins) {
    if (Random() % 2 == 1) {
      return IsApartment() ? -1 : kGardeners;
    }
    return kBinSorters;
  }
  if (gardens) {
    if (!IsApartment()) {
      return kGardeners;
    }
    return shopBins ? kBinSorters : -1;
  }
  return homeBins || shopBins ? kBinSorters : -1;
}

void CLot::UpdatePeople(float dt) {
  if (!IsIdle() || IsEmpty()) {
    return;
  }
  peopleTimer_ += dt;
  if (peopleTimer_ < peopleInterval_) {
    return;
  }
  peopleInterval_ = DrawInterval();
  peopleTimer_ = 0.0f;
  if (Random() % 100 > kComingChance) {
    return;
  }
  const std::int32_t kind = ChoosePeopleKind();
  if (kind < 0) {
    return;
  }
  SetPeopleAnim(kind, Random() % PeopleVariants(kind) + 1);
}

void CLot::SetPeopleAnim(std::int32_t kind, std::int32_t variant) {
  DebugLog(u"CLot::SetPeopleAnim");
  if (kind < 0 || kind >= kPeopleKinds) {
    return;
  }
  const PeopleKindRow& row = kKinds[static_cast<std::size_t>(kind)];
  const PeoplePlay& play = variant == 1 ? row.first : row.others;
  const bool repeated = play.repeatDraw > 0;
  const auto loops = static_cast<std::uint16_t>(repeated ? Random() % play.repeatDraw + play.repeatFrom : 1);
  peopleVariant_ = variant;
  peopleAnimation_ = MakeAnimation(PeopleFirstFrame(kind, variant),
                                   repeated ? C2DAnimation::kLoopThenFinish : C2DAnimation::kPlayOnce,
                                   play.framesPerSecond, loops);
  peoplePlaying_ = true;
  peopleKind_ = kind;
}

void CLot::UpdatePeopleAnim(float) {
  if (peopleAnimation_ && peopleAnimation_->State() == C2DAnimation::kFinished) {
    StopPeople();
  }
}

void CLot::StopPeople() {
  peopleAnimation_.reset();
  peoplePlaying_ = false;
}
