// A frame of the town desk: the demo's first district under the town game
// mode with its desk, as the shell runs it (update, render, present) on the
// headless software renderer: the strip's bars, ticks, meters, counters and
// calendar, six goals in the list, the money meter's tooltip, and the
// structure tab open on the pre-fab homes' variants with their build box;
// against the same frame's calls, recorded once, sent straight to the
// renderer.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "bench/CallRecorder.h"
#include "bench/RecordedFrame.h"
#include "desk/QuillhavenDesk.h"
#include "desk/StructureTab.h"
#include "engine/app/Shell.h"
#include "engine/core/AppState.h"
#include "engine/modes/GameModes.h"
#include "engine/modes/Puzzle.h"
#include "engine/scene/Scene.h"
#include "engine/ui/InterfaceManager.h"
#include "engine/ui/PopupManager.h"
#include "tests/support/SceneStage.h"
#include "tests/support/TestGoals.h"
#include "town/LevelGoal.h"
#include "town/Quillhaven.h"
#include "town/RegisterTownClasses.h"
#include "town/TownDesk.h"

namespace {

constexpr float kFrameTime = 1.0f / 60.0f;
constexpr char16_t kDistrictPath[] = u"scenes\\district5.qvf";
// The district's empty home plot.
constexpr std::int32_t kEmptyPlot = 5;
constexpr int kWarmUpFrames = 30;
// Over the money meter: its tooltip is drawn.
constexpr float kMouseX = 900.0f;
constexpr float kMouseY = 30.0f;

std::unique_ptr<ITownDesk> MakeDesk(CQuillhaven& town) { return std::make_unique<CQuillhavenDesk>(town); }

class DeskFrameStage {
 public:
  DeskFrameStage() : recorder_(stage_.Renderer()), previousDesk_(SetTownDeskCreator(&MakeDesk)) {
    RegisterTownClasses();
    stage_.OpenArchives(std::filesystem::path(QH_GAME_DIR) / "data");
    gPlatform.renderer = &recorder_;
    interface_ = std::make_unique<CInterfaceManager>();
    popups_ = std::make_unique<CPopupManager>();
    ready_ = scene_.Load(kDistrictPath);
    gCurrentScene = &scene_;
    scene_.Start();
    town_ = dynamic_cast<CQuillhaven*>(gPuzzle);
    if (town_ != nullptr) {
      using G = LevelGoal;
      town_->goals = {TestGoal(G::kBuildStructureFromGroup, u"Build %d more pre-fab homes.", G::kUseVar1),
                      TestGoal(G::kExamineStructure, u"Look in on %d of %d old homes.", G::kUseVar12),
                      TestGoal(G::kReachDailyIncome, u"Reach a daily income of %s."),
                      TestGoal(G::kReachDailyEnergyCredits, u"Make %s energy credits a day."),
                      TestGoal(G::kRaiseHappinessLevel, u"Raise the happiness level to %d%%."),
                      TestGoal(G::kRaiseEnvironmentLevel, u"Raise the environment level to %d%%.",
                               G::kUseVarNone, true)};
      town_->SelectLot(nullptr, kEmptyPlot);
      if (town_->desk) {
        town_->desk->ShowGroup(kStructureTab, kBuildPreFabHomeGroup);
      }
    }
    gMouseX = kMouseX;
    gMouseY = kMouseY;
    for (int frame = 0; frame < kWarmUpFrames; ++frame) {
      RunFrame();
    }
    const auto* desk = town_ != nullptr ? dynamic_cast<CQuillhavenDesk*>(town_->desk.get()) : nullptr;
    ready_ = ready_ && desk != nullptr && desk->GetActiveTabIndex() == kStructureTab &&
             desk->GetCurrentGroup(kStructureTab) == kBuildPreFabHomeGroup &&
             desk->HoverFlags()[CQuillhavenDesk::kMoneyHover] && town_->goals.size() == 6;
  }
  ~DeskFrameStage() {
    DeleteCurrentGameMode();
    gCurrentScene = nullptr;
    SetTownDeskCreator(previousDesk_);
  }
  DeskFrameStage(const DeskFrameStage&) = delete;
  DeskFrameStage& operator=(const DeskFrameStage&) = delete;

  bool Ready() const { return ready_; }
  CallRecorder& Recorder() { return recorder_; }

  static void RunFrame() {
    UpdateFrame(kFrameTime);
    RenderFrame();
    PresentFrame();
  }

 private:
  SceneStage stage_;
  CallRecorder recorder_;
  TownDeskCreator previousDesk_;
  std::unique_ptr<CInterfaceManager> interface_;
  std::unique_ptr<CPopupManager> popups_;
  CScene scene_;
  CQuillhaven* town_ = nullptr;
  bool ready_ = false;
};

constexpr char kNotReady[] = "the demo district, its town or its desk did not start as the frame needs";

void DeskFrame_Engine(benchmark::State& state) {
  DeskFrameStage stage;
  RunStageFrames(state, stage, kNotReady);
}

void DeskFrame_Baseline(benchmark::State& state) {
  DeskFrameStage stage;
  ReplayStageFrame(state, stage, kNotReady);
}

BENCHMARK(DeskFrame_Engine)->Name("DeskFrame/engine")->Unit(benchmark::kMillisecond);
BENCHMARK(DeskFrame_Baseline)->Name("DeskFrame/baseline")->Unit(benchmark::kMillisecond);

}  // namespace
