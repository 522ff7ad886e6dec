// Leaving a district: the town's level save of a district of 60 lots (20 of
// them at work, a script of ten commands, goals, pop-ups) into the variable
// store, then the profile slot's write, as the town's deletion does; against
// the bare slot write of the same store.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "engine/core/AppState.h"
#include "engine/modes/GameModes.h"
#include "engine/modes/Puzzle.h"
#include "engine/scene/Scene.h"
#include "engine/script/VariableStore.h"
#include "tests/support/SceneStage.h"
#include "tests/support/ScopedEnvironment.h"
#include "tools/lib/SceneText.h"
#include "town/Lot.h"
#include "town/Quillhaven.h"
#include "town/RegisterTownClasses.h"

namespace {

constexpr int kLots = 60;
constexpr std::int16_t kSlot = 1;
constexpr std::int32_t kPreFabHome1 = 7;
constexpr char16_t kDistrictPath[] = u"scenes\\district5.qvf";

// Lots stand ten to a row, 100 apart, with ids counted from 1. Every third one is empty: n = 14
// gives x 460, y 220, lotId 15 and, as 14 % 3 is 2, no structure.
std::string DistrictText() {
  std::string text = "scene scenes\\district5.qvf\npuzzle quillhaven\n";
  for (int n = 0; n < kLots; ++n) {
    text += "object LOTX\n  x " + std::to_string(60 + n % 10 * 100) + "\n  y " + std::to_string(120 + n / 10 * 100) +
            "\n  lotId " + std::to_string(n + 1) + "\n" +
            (n % 3 == 2 ? "  flags Empty Residential\n" : "  flags Occupied Residential\n  structure OLD_HOME_1\n") +
            "end\n";
  }
  return text;
}

// The town of the district, some of everything the save keeps in it.
class LeavingStage {
 public:
  LeavingStage() {
    // Set before the scene loads, so that whatever looks up the data folder from here on finds the
    // stage's own.
    environment_.Set("XDG_DATA_HOME", (stage_.Folder().Path() / "share").string());
    gPlayerName = u"Mayor";
    RegisterTownClasses();
    stage_.SetArchives({{kDistrictPath, CompileSceneText(DistrictText())},
                        {u"text\\level_1.csv",
                         Utf16TextFile(u"level\t1\ndistrict\tSUBURBEAST_DISTRICT\n@level_parameters\n@level_script\n"
                                       u"@level_goals\nbuy_materials\t1\tGOAL_TEXT_1\n")}});
    ready_ = scene_.Load(kDistrictPath);
    gCurrentScene = &scene_;
    scene_.Start();
    town_ = dynamic_cast<CQuillhaven*>(gPuzzle);
    // The count guards the indexing below. On this early return town_ may be null, so Town() may
    // be called only once Ready() has returned true.
    if (town_ == nullptr || town_->lots.size() != kLots) {
      ready_ = false;
      return;
    }
    // n + 2 picks exactly the lots written as empty, those with n % 3 == 2: indices 2, 5 and so on
    // to 59, twenty in all.
    for (int n = 0; n < kLots; n += 3) {
      town_->lots[static_cast<std::size_t>(n + 2)]->StartConstruction(kPreFabHome1);
    }
    for (int i = 0; i < 10; ++i) {
      auto command = std::make_unique<ScriptCommand>();
      command->opcode = ScriptCommand::kSpawnEvent;
      command->lots = {1, 2, 3};
      command->text = u"dialogue level1_intro, tag seen 1";
      town_->script.push_back(std::move(command));
    }
    for (int i = 0; i < 20; ++i) {
      town_->numberPopups.push_back({kMoneyNumberPopup, 10.0f, 20.0f, 0.0f, -30.0f, 1.5f, u"+$150"});
    }
    // One save ahead of the clock, so the baseline, which never calls SaveGame in its loop, still
    // writes a store that holds the district.
    town_->SaveGame();
  }
  // This body runs before any member is destroyed, so the game mode goes while scene_ and stage_
  // still exist. The members then go in reverse order: the scene first, the stage last.
  ~LeavingStage() {
    DeleteCurrentGameMode();
    gCurrentScene = nullptr;
    gPlayerName.clear();
  }
  LeavingStage(const LeavingStage&) = delete;
  LeavingStage& operator=(const LeavingStage&) = delete;

  bool Ready() const { return ready_; }
  CQuillhaven& Town() { return *town_; }

 private:
  SceneStage stage_;
  ScopedEnvironment environment_;
  CScene scene_;
  CQuillhaven* town_ = nullptr;
  bool ready_ = false;
};

void LeaveDistrict_Engine(benchmark::State& state) {
  LeavingStage stage;
  if (!stage.Ready()) {
    state.SkipWithError("the district or its town did not start");
    return;
  }
  // The town is not updated between iterations, so each one saves the same district over the same
  // slot.
  for (auto _ : state) {
    stage.Town().SaveGame();
    if (!gVariableStore->SaveSlot(kSlot)) {
      state.SkipWithError("the slot could not be written");
      return;
    }
  }
  // Read after the loop, these sizes show how much the store held when the slot was written, which
  // helps explain a change in the time.
  state.counters["states"] = static_cast<double>(gVariableStore->GetStates().Size());
  state.counters["tags"] = static_cast<double>(gVariableStore->GetTags().Size());
}

void LeaveDistrict_Baseline(benchmark::State& state) {
  LeavingStage stage;
  if (!stage.Ready()) {
    state.SkipWithError("the district or its town did not start");
    return;
  }
  // Only the slot write is timed here, so the engine's time less this one is roughly what the
  // town's own save costs.
  for (auto _ : state) {
    if (!gVariableStore->SaveSlot(kSlot)) {
      state.SkipWithError("the slot could not be written");
      return;
    }
  }
}

BENCHMARK(LeaveDistrict_Engine)->Name("LeaveDistrict/engine")->Unit(benchmark::kMillisecond);
BENCHMARK(LeaveDistrict_Baseline)->Name("LeaveDistrict/baseline")->Unit(benchmark::kMillisecond);

}  // namespace
