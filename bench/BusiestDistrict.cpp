#include "bench/BusiestDistrict.h"

#include <signal.h>

#include <array>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <optional>
#include <string>

#include "bench/BusyTown.h"
#include "engine/script/VariableStore.h"
#include "engine/scene/Path.h"
#include "engine/ui/Dialogue.h"
#include "tests/support/TestGoals.h"
#include "town/LevelGoal.h"
#include "town/Lot.h"
#include "town/Quillhaven.h"
#include "town/ScriptCommand.h"

namespace {

constexpr std::int32_t kTownCentreLevel = 3;
// Long enough for the traffic, the people, the sparkles and the box to reach
// their steady state.
constexpr int kWarmUpFrames = 120;
// How long the peak's run holds the district after that: two seconds of play.
constexpr int kHeldFrames = 120;
constexpr int kMostWorkSteps = 1000;
constexpr float kWorkStep = 0.5f;
constexpr std::array<std::int32_t, 5> kRoadKinds = {CPath::kCar1, CPath::kBus, CPath::kSuv1, CPath::kSmartCar1,
                                                    CPath::kScooter1};

constexpr float kPlentyOfMoney = 1.0e6f;
constexpr std::int32_t kUnreachedIncome = 1000000;
constexpr std::int32_t kNone = -1;
constexpr std::int32_t kGardeners = 0;
constexpr std::int32_t kBinSorters = 6;

// What a lot of the district gets: a structure built on an empty plot, the
// upgrades applied, and who comes to play there (a people kind, or none).
struct LotPlan {
  std::int32_t lotId;
  std::int32_t structure;
  std::vector<std::int32_t> upgrades;
  std::int32_t people;
};

// The scene's eleven lots: old shops and retail with recycling bins, the old
// town house with its eco garden, new shops on the empty plots, a park on the
// square's ground (its walkers), the charging station on the town's plot,
// the old park with its own walkers, and the old apartment block with solar
// panels and its garden in front, where its gardeners work.
const std::vector<LotPlan>& Plans() {
  static const std::vector<LotPlan> plans = {
      {1, kNone, {CLot::kCommercialRecyclingBins}, kBinSorters},
      {2, kNone, {CLot::kCommercialRecyclingBins, CLot::kCommercialSolarPanels}, kBinSorters},
      {3, 32, {CLot::kCommercialRecyclingBins}, kBinSorters},  // a shop
      {4, kNone, {CLot::kEcoGardens}, kGardeners},
      {5, 35, {CLot::kCommercialRecyclingBins}, kBinSorters},  // a retail store
      {6, kNone, {CLot::kCommercialRecyclingBins}, kBinSorters},
      {7, 46, {}, 1},  // a park and its walkers
      {8, CLot::kChargingStation, {}, kNone},
      {9, kNone, {}, 2},  // the old park's walkers
      {10, 33, {CLot::kCommercialSolarPanels}, kNone},  // a shop
      {11, kNone, {CLot::kResidentialSolarPanels, CLot::kEcoGardens}, kGardeners},
  };
  return plans;
}

// The lot's work run to its end, as its updates in play would.
bool FinishWork(CLot& lot) {
  for (int step = 0; step < kMostWorkSteps && !lot.IsIdle(); ++step) {
    lot.Update(kWorkStep);
  }
  return lot.IsIdle();
}

bool Build(CQuillhaven& town, const LotPlan& plan) {
  const auto found = town.lotsById.find(plan.lotId);
  if (found == town.lotsById.end()) {
    return false;
  }
  CLot& lot = *found->second;
  lot.SetLockLot(false);
  if (plan.structure != kNone) {
    lot.StartConstruction(plan.structure);
    if (!FinishWork(lot)) {
      return false;
    }
  }
  for (const std::int32_t upgrade : plan.upgrades) {
    lot.StartUpgrade(upgrade, 0);
    if (!FinishWork(lot)) {
      return false;
    }
  }
  return !lot.IsEmpty();
}

// The level's talk and the desk's restrictions gone, the desk and the clock
// the player's, as at the script's end.
void SkipTheLevelScript(CQuillhaven& town) {
  town.script.clear();
  for (const ScriptCommand::Opcode opcode : {ScriptCommand::kEnablePlayerInput, ScriptCommand::kEnableClock}) {
    town.script.push_back(std::make_unique<ScriptCommand>());
    town.script.back()->opcode = opcode;
  }
  town.ExecuteScript();
  if (gDialogue != nullptr) {
    gDialogue->Close(CDialogue::Saving::kWithoutSaving);
  }
}

// A goal the district is far from, so that every lot built does not win the
// level and bring up its score box; every achievement already earned.
void KeepTheLevelGoing(CQuillhaven& town) {
  LevelGoal goal = TestGoal(LevelGoal::kReachDailyIncome, u"Reach a daily income of %s.");
  goal[LevelGoal::kIncomeTarget] = kUnreachedIncome;
  town.goals.push_back(std::move(goal));
  ++town.ivars[iGoalsLeft];
  // Nor does an achievement's box come up over the district.
  town.achievementsEarned.fill(true);
}

// Every district upgrade unlocked, and money and materials for any of them,
// so that each of the district tab's buttons is live and shows its box.
void AffordEveryDistrictUpgrade(CQuillhaven& town) {
  town.districtUpgradeUnlocked.fill(true);
  town.fvars[fMoney] = town.fvars[fShownMoney] = kPlentyOfMoney;
  town.fvars[fMaterials] = town.fvars[fShownMaterials] = kPlentyOfMoney;
}

volatile sig_atomic_t gEndHolding = 0;

void EndHolding(int) { gEndHolding = 1; }

}  // namespace

BusiestDistrictStage::BusiestDistrictStage()
    : demo_(kBusiestDistrictPath, DemoTown::Desk::kWith,
            [] { gVariableStore->SetTag(u"cur_level", kTownCentreLevel); }) {
  CQuillhaven* town = demo_.Town();
  if (town == nullptr) {
    return;
  }
  SkipTheLevelScript(*town);
  KeepTheLevelGoing(*town);
  bool built = true;
  for (const LotPlan& plan : Plans()) {
    built = Build(*town, plan) && built;
  }
  systems_ = HoldTheParticlesOn(demo_.Scene());
  AffordEveryDistrictUpgrade(*town);
  PointAtTheBikePaths(*town);
  for (int frame = 0; frame < WarmUpFrames(kWarmUpFrames); ++frame) {
    RunFrame();
  }
  ready_ = built && !town->roadPaths.empty() && !town->bikePaths.empty() && !systems_.empty() &&
           AllHaveParticles(systems_) && BikePathsBoxUp(*town) && PeoplePlaying() > 0;
}

void BusiestDistrictStage::ReportCounters(benchmark::State& state) const {
  state.counters["particles"] = static_cast<double>(CountParticles(systems_));
  state.counters["people"] = static_cast<double>(PeoplePlaying());
}

void BusiestDistrictStage::KeepBusy() {
  CQuillhaven& town = *demo_.Town();
  KeepTheTownBusy(town, kRoadKinds, frame_);
  for (const LotPlan& plan : Plans()) {
    CLot* lot = town.lotsById.at(plan.lotId);
    if (plan.people != kNone && lot->IsIdle() && !lot->PeoplePlaying()) {
      lot->SetPeopleAnim(plan.people, frame_ % CLot::PeopleVariants(plan.people) + 1);
    }
  }
  ++frame_;
}

int BusiestDistrictStage::PeoplePlaying() const {
  int playing = 0;
  for (const CLot* lot : demo_.Town()->lots) {
    playing += lot->PeoplePlaying() ? 1 : 0;
  }
  return playing;
}

bool IsHoldingArgument(std::string_view argument) {
  return argument == kHoldBusiestDistrict || argument == kHoldBareStage;
}

int HoldStage(std::string_view which) {
  sigset_t term;
  sigset_t before;
  sigemptyset(&term);
  sigaddset(&term, SIGTERM);
  sigprocmask(SIG_BLOCK, &term, &before);
  struct sigaction action {};
  action.sa_handler = &EndHolding;
  sigaction(SIGTERM, &action, nullptr);
  bool ready = false;
  {
    std::optional<BusiestDistrictStage> district;
    std::optional<DemoTown> bare;
    if (which == kHoldBusiestDistrict) {
      district.emplace();
      ready = district->Ready();
      for (int frame = 0; ready && frame < WarmUpFrames(kHeldFrames); ++frame) {
        district->RunFrame();
      }
    } else {
      bare.emplace(u"", DemoTown::Desk::kWith);
      ready = true;
    }
    if (ready) {
      std::fprintf(stderr, "%s\n", std::string(kHoldingMark).c_str());
      std::fflush(stderr);
      while (gEndHolding == 0) {
        sigsuspend(&before);
      }
    }
  }
  return ready ? 0 : 1;
}
