// A frame of the town desk: the demo's first district under the town game
// mode with its desk, as the shell runs it (update, render, present) on the
// headless software renderer: the strip's bars, ticks, meters, counters and
// calendar, six goals in the list, the money meter's tooltip, and the
// structure tab open on the pre-fab homes' variants with their build box;
// or the district tab open on its upgrades with the bike paths' box up under
// the mouse; each against the same frame's calls, recorded once, sent
// straight to the renderer.
#include <benchmark/benchmark.h>

#include <cstdint>

#include "bench/DemoTown.h"
#include "bench/RecordedFrame.h"
#include "desk/QuillhavenDesk.h"
#include "engine/core/AppState.h"
#include "tests/support/TestGoals.h"
#include "town/DeskIds.h"
#include "town/LevelGoal.h"
#include "town/Quillhaven.h"

namespace {

constexpr char16_t kDistrictPath[] = u"scenes\\district5.qvf";
// The district's empty home plot.
constexpr std::int32_t kEmptyPlot = 5;
constexpr int kWarmUpFrames = 30;
// Over the money meter: its tooltip is drawn.
constexpr float kMouseX = 900.0f;
constexpr float kMouseY = 30.0f;

class DeskFrameStage {
 public:
  // With district, the district tab's upgrades in place of the structure tab's variants.
  explicit DeskFrameStage(bool district = false) : demo_(kDistrictPath, DemoTown::Desk::kWith) {
    CQuillhaven* town = demo_.Town();
    if (town == nullptr) {
      return;
    }
    using G = LevelGoal;
    town->goals = {TestGoal(G::kBuildStructureFromGroup, u"Build %d more pre-fab homes.", G::kUseVar1),
                   TestGoal(G::kExamineStructure, u"Look in on %d of %d old homes.", G::kUseVar12),
                   TestGoal(G::kReachDailyIncome, u"Reach a daily income of %s."),
                   TestGoal(G::kReachDailyEnergyCredits, u"Make %s energy credits a day."),
                   TestGoal(G::kRaiseHappinessLevel, u"Raise the happiness level to %d%%."),
                   TestGoal(G::kRaiseEnvironmentLevel, u"Raise the environment level to %d%%.", G::kUseVarNone,
                            true)};
    town->SelectLot(nullptr, kEmptyPlot);
    if (district) {
      PointAtTheBikePaths(*town);
    } else {
      if (town->desk) {
        town->desk->ShowGroup(kStructureTab, kBuildPreFabHomeGroup);
      }
      gMouseX = kMouseX;
      gMouseY = kMouseY;
    }
    for (int frame = 0; frame < kWarmUpFrames; ++frame) {
      RunFrame();
    }
    const auto* desk = dynamic_cast<CQuillhavenDesk*>(town->desk.get());
    ready_ = desk != nullptr && town->goals.size() == 6;
    if (ready_ && district) {
      ready_ = BikePathsBoxUp(*town);
    } else if (ready_) {
      ready_ = desk->GetActiveTabIndex() == kStructureTab &&
               desk->GetCurrentGroup(kStructureTab) == kBuildPreFabHomeGroup &&
               desk->HoverFlags()[CQuillhavenDesk::kMoneyHover];
    }
  }

  bool Ready() const { return ready_; }
  CallRecorder& Recorder() { return demo_.Recorder(); }
  static void RunFrame() { DemoTown::RunFrame(); }

 private:
  DemoTown demo_;
  bool ready_ = false;
};

constexpr char kNotReady[] = "the demo district, its town or its desk did not start as the frame needs";

[[maybe_unused]] const bool kDeskFrame = RegisterRecordedFrames<DeskFrameStage>("DeskFrame", kNotReady, false);
[[maybe_unused]] const bool kDistrictTabFrame = RegisterRecordedFrames<DeskFrameStage>("DistrictTabFrame", kNotReady, true);

}  // namespace
