// The busiest district of the demo: the town centre (district 7) in its level
// of the campaign, every lot built (the empty plots with new shops, a park
// and the charging station), people on every lot that has them (gardeners,
// walkers, neighbours at the recycling bins), a vehicle on every road and
// bike path, its particles held on and sparkles coming and going, and the
// desk's district tab open with the bike paths' box up under the mouse.
//
// - its whole frame as the shell runs it, against the same frame's calls,
//   recorded once, sent straight to the renderer;
// - its update alone (the shell's update of a frame), against the same
//   replayed calls: the update's share of what the frame draws;
// - its load as the map enters it for its level: the scene read and made, the
//   town started (lots, tables, the level file) and the lots' lasting state
//   restored from the store, every picture already in the texture cache;
//   against reading the same files' bytes from the archives;
// - its peak resident memory, in a process of its own that holds the district
//   for a while, against the same process holding no district.
#include "bench/BusiestDistrict.h"

#include <benchmark/benchmark.h>
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "bench/BusyTown.h"
#include "bench/DemoTown.h"
#include "bench/RecordedFrame.h"
#include "engine/app/Shell.h"
#include "engine/core/AppState.h"
#include "engine/resources/ArchiveManager.h"
#include "engine/scene/Path.h"
#include "engine/scene/TextureManager.h"
#include "engine/script/VariableStore.h"
#include "engine/ui/Dialogue.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/TempDir.h"
#include "tests/support/TestGoals.h"
#include "town/LevelGoal.h"
#include "town/GameDataFiles.h"
#include "town/Lot.h"
#include "town/Quillhaven.h"
#include "town/ScriptCommand.h"

namespace {

namespace fs = std::filesystem;

constexpr char16_t kDistrictPath[] = u"scenes\\district7.qvf";
// The campaign's level in the town centre, and its file.
constexpr std::int32_t kTownCentreLevel = 3;
constexpr char16_t kLevelPath[] = u"text\\level_3.csv";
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

// The scene's ten lots: old shops and retail with recycling bins, the old
// town house with its eco garden, new shops on the empty plots, a park on the
// square's ground (its walkers), the charging station on the town's plot,
// and the old park with its own walkers.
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

class BusiestDistrictStage {
 public:
  BusiestDistrictStage()
      : demo_(kDistrictPath, DemoTown::Desk::kWith,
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

  bool Ready() const { return ready_; }
  CallRecorder& Recorder() { return demo_.Recorder(); }
  DemoTown& Demo() { return demo_; }
  void ReportCounters(benchmark::State& state) const {
    state.counters["particles"] = static_cast<double>(CountParticles(systems_));
    state.counters["people"] = static_cast<double>(PeoplePlaying());
  }

  // Every road and bike path driving, people on every lot that has them, a
  // sparkle now and then: what the frame's update finds before it runs.
  void KeepBusy() {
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

  void RunFrame() {
    KeepBusy();
    DemoTown::RunFrame();
  }

  int PeoplePlaying() const {
    int playing = 0;
    for (const CLot* lot : demo_.Town()->lots) {
      playing += lot->PeoplePlaying() ? 1 : 0;
    }
    return playing;
  }

 private:
  DemoTown demo_;
  std::vector<CParticleSystem*> systems_;
  int frame_ = 0;
  bool ready_ = false;
};

constexpr char kNotReady[] = "the town centre, its lots, traffic, people, particles or desk box did not start";

[[maybe_unused]] const bool kBusiestFrame =
    RegisterRecordedFrames<BusiestDistrictStage>("BusiestDistrictFrame", kNotReady);

void BusiestDistrictUpdate_Engine(benchmark::State& state) {
  BusiestDistrictStage stage;
  if (!stage.Ready()) {
    state.SkipWithError(kNotReady);
    return;
  }
  for (auto _ : state) {
    stage.KeepBusy();
    UpdateFrame(DemoTown::kFrameTime);
  }
}

void BusiestDistrictUpdate_Baseline(benchmark::State& state) {
  BusiestDistrictStage stage;
  ReplayStageFrame(state, stage, kNotReady);
}

// Every picture in the texture cache, kept there while the district is left
// and entered again.
class PinnedPictures {
 public:
  PinnedPictures() {
    for (const std::u16string& name : gTextureManager->FileNames()) {
      blocks_.push_back(gTextureManager->Acquire(name));
    }
  }
  ~PinnedPictures() {
    for (const TileBlock* block : blocks_) {
      gTextureManager->Release(block);
    }
  }
  PinnedPictures(const PinnedPictures&) = delete;
  PinnedPictures& operator=(const PinnedPictures&) = delete;

  std::size_t Count() const { return blocks_.size(); }

 private:
  std::vector<const TileBlock*> blocks_;
};

// The running district's pictures and the scene's own as its file names
// them (the green stage shows others in their place), all pinned.
std::unique_ptr<PinnedPictures> PinTheDistrictsPictures() {
  CScene scene;
  scene.Load(kDistrictPath);
  return std::make_unique<PinnedPictures>();
}

// The files the district's load reads once its pictures are cached: the
// scene, the ten tables and the level file.
std::vector<std::u16string> FilesTheLoadReads() {
  std::vector<std::u16string> files = {kDistrictPath};
  for (const GameDataTable& table : kGameDataTables) {
    files.emplace_back(table.path);
  }
  files.emplace_back(kLevelPath);
  return files;
}

// The district entered for its level as the map enters it: not resumed, so
// the level file is read and the lots' lasting state, every lot built, is
// restored from the store.
void BusiestDistrictLoad_Engine(benchmark::State& state) {
  BusiestDistrictStage stage;
  if (!stage.Ready()) {
    state.SkipWithError(kNotReady);
    return;
  }
  const std::u16string resume = stage.Demo().Town()->RestoreFlag();
  const auto pictures = PinTheDistrictsPictures();
  const std::size_t cached = gTextureManager->EntryCount();
  for (auto _ : state) {
    state.PauseTiming();
    stage.Demo().Leave();
    gVariableStore->SetTag(resume, 0);
    state.ResumeTiming();
    if (!stage.Demo().Enter()) {
      state.SkipWithError("the town centre did not load again");
      break;
    }
  }
  int built = 0;
  if (const CQuillhaven* town = stage.Demo().Town(); town != nullptr) {
    for (const CLot* lot : town->lots) {
      built += lot->IsEmpty() ? 0 : 1;
    }
  }
  state.counters["built_lots"] = built;
  state.counters["pictures"] = static_cast<double>(pictures->Count());
  // Pictures the load had to decode, none when every one was cached.
  state.counters["decoded"] = static_cast<double>(gTextureManager->EntryCount() - cached);
}

void BusiestDistrictLoad_Baseline(benchmark::State& state) {
  BusiestDistrictStage stage;
  if (!stage.Ready()) {
    state.SkipWithError(kNotReady);
    return;
  }
  const std::vector<std::u16string> files = FilesTheLoadReads();
  for (auto _ : state) {
    for (const std::u16string& file : files) {
      auto bytes = gArchiveManager->ReadFile(file);
      benchmark::DoNotOptimize(bytes);
    }
  }
  state.counters["files"] = static_cast<double>(files.size());
}

// Enough of a child's trace to say why it failed.
constexpr std::size_t kMostOutputShown = 2000;

volatile sig_atomic_t gEndHolding = 0;

void EndHolding(int) { gEndHolding = 1; }

// The program's environment as it is: the held stage traces nothing more than
// a benchmark does.
std::vector<std::string> OurEnvironment() {
  std::vector<std::string> environment;
  for (char** entry = environ; *entry != nullptr; ++entry) {
    environment.emplace_back(*entry);
  }
  return environment;
}

// Runs the program again holding that stage; its peak resident memory in MB.
std::optional<double> PeakOfHolding(std::string_view which, std::string& problem) {
  const TempDir folder;
  ChildProcess child(fs::read_symlink("/proc/self/exe"), {std::string(which)}, folder.Path(), OurEnvironment());
  if (!child.Started() || !child.WaitFor(kHoldingMark)) {
    problem = "the held stage did not start: " + child.Output().substr(0, kMostOutputShown);
    return std::nullopt;
  }
  const std::optional<long> peakKb = child.PeakResidentKb();
  child.Signal(SIGTERM);
  if (child.WaitExit() != 0 || !peakKb) {
    problem = "the held stage did not end cleanly: " + child.Output().substr(0, kMostOutputShown);
    return std::nullopt;
  }
  return static_cast<double>(*peakKb) / 1024.0;
}

// The district's peak and the bare program's, each in a process of its own.
void BusiestDistrictPeak(benchmark::State& state) {
  double districtMb = 0.0;
  double bareMb = 0.0;
  for (auto _ : state) {
    std::string problem;
    const std::optional<double> district = PeakOfHolding(kHoldBusiestDistrict, problem);
    const std::optional<double> bare = district ? PeakOfHolding(kHoldBareStage, problem) : std::nullopt;
    if (!bare) {
      state.SkipWithError(problem.c_str());
      return;
    }
    districtMb = std::max(districtMb, *district);
    bareMb = std::max(bareMb, *bare);
  }
  state.counters["peak_MB"] = districtMb;
  state.counters["bare_peak_MB"] = bareMb;
  state.counters["to_bare"] = districtMb / bareMb;
}

BENCHMARK(BusiestDistrictPeak)->Name("BusiestDistrictPeak/program")->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BusiestDistrictUpdate_Engine)->Name("BusiestDistrictUpdate/engine")->Unit(benchmark::kMicrosecond);
BENCHMARK(BusiestDistrictUpdate_Baseline)->Name("BusiestDistrictUpdate/baseline")->Unit(benchmark::kMicrosecond);
BENCHMARK(BusiestDistrictLoad_Engine)->Name("BusiestDistrictLoad/engine")->Unit(benchmark::kMillisecond);
BENCHMARK(BusiestDistrictLoad_Baseline)->Name("BusiestDistrictLoad/baseline")->Unit(benchmark::kMillisecond);

}  // namespace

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
