// A demo district frame: the first district of the demo data (its scene,
// pictures and tables as the build packs them) under the town game mode, as
// the shell runs it (update, render, present) on the headless software
// renderer: every road and bike path driving a vehicle, its fountain and its
// rain (held on), and sparkles coming and going, about sixteen bursts alive at
// once; against the same frame's calls, recorded once, sent straight to the
// renderer.
#include <benchmark/benchmark.h>

#include <array>
#include <filesystem>
#include <memory>
#include <vector>

#include "bench/CallRecorder.h"
#include "bench/KeepDriving.h"
#include "bench/RecordedFrame.h"
#include "engine/app/Shell.h"
#include "engine/core/AppState.h"
#include "engine/modes/GameModes.h"
#include "engine/modes/Puzzle.h"
#include "engine/scene/ParticleSystem.h"
#include "engine/scene/Path.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Tags.h"
#include "engine/ui/InterfaceManager.h"
#include "engine/ui/PopupManager.h"
#include "tests/support/SceneStage.h"
#include "town/Quillhaven.h"
#include "town/RegisterTownClasses.h"

namespace {

constexpr float kFrameTime = 1.0f / 60.0f;
constexpr char16_t kDistrictPath[] = u"scenes\\district5.qvf";
// A burst lives about 1.1 s, 66 frames: one every four frames keeps about sixteen alive.
constexpr int kFramesPerSparkle = 4;
// Long enough for the traffic, the rain and the sparkles to reach their steady state.
constexpr int kWarmUpFrames = 120;
// The kinds the roads' vehicles take in turn.
constexpr std::array<std::int32_t, 4> kRoadKinds = {CPath::kCar1, CPath::kBus, CPath::kSuv1, CPath::kScooter1};

class DistrictFrameStage {
 public:
  DistrictFrameStage() : recorder_(stage_.Renderer()) {
    RegisterTownClasses();
    stage_.OpenArchives(std::filesystem::path(QH_GAME_DIR) / "data");
    gPlatform.renderer = &recorder_;
    interface_ = std::make_unique<CInterfaceManager>();
    popups_ = std::make_unique<CPopupManager>();
    ready_ = scene_.Load(kDistrictPath);
    gCurrentScene = &scene_;
    scene_.Start();
    town_ = dynamic_cast<CQuillhaven*>(gPuzzle);
    for (std::uint16_t n = 1; auto* object = scene_.FindObjectByTag(n, kParticleSystemTag); ++n) {
      auto* system = dynamic_cast<CParticleSystem*>(object);
      if (system != nullptr) {
        // The rain falls all the time rather than a ten seconds in twenty-five.
        system->settings.cycle = false;
        systems_.push_back(system);
      }
    }
    for (int frame = 0; frame < kWarmUpFrames; ++frame) {
      RunFrame();
    }
    ready_ = ready_ && town_ != nullptr && !town_->roadPaths.empty() && !town_->bikePaths.empty() &&
             systems_.size() >= 2;
    for (const CParticleSystem* system : systems_) {
      ready_ = ready_ && !system->Particles().empty();
    }
  }
  ~DistrictFrameStage() {
    DeleteCurrentGameMode();
    gCurrentScene = nullptr;
  }
  DistrictFrameStage(const DistrictFrameStage&) = delete;
  DistrictFrameStage& operator=(const DistrictFrameStage&) = delete;

  bool Ready() const { return ready_; }
  CallRecorder& Recorder() { return recorder_; }
  std::size_t Particles() const {
    std::size_t count = 0;
    for (const CParticleSystem* system : systems_) {
      count += system->Particles().size();
    }
    return count;
  }

  // An idle path gets its next vehicle and every fourth frame a sparkle
  // somewhere over the town, before the shell's frame.
  void RunFrame() {
    if (town_ != nullptr) {
      KeepEveryPathDriving(*town_, kRoadKinds);
      if (frame_ % kFramesPerSparkle == 0) {
        town_->AddSparkle(100 + frame_ * 37 % 824, 150 + frame_ * 53 % 500);
      }
    }
    ++frame_;
    UpdateFrame(kFrameTime);
    RenderFrame();
    PresentFrame();
  }

 private:
  SceneStage stage_;
  CallRecorder recorder_;
  std::unique_ptr<CInterfaceManager> interface_;
  std::unique_ptr<CPopupManager> popups_;
  CScene scene_;
  CQuillhaven* town_ = nullptr;
  std::vector<CParticleSystem*> systems_;
  int frame_ = 0;
  bool ready_ = false;
};

constexpr char kNotReady[] = "the demo district, its town, traffic or particles did not start";

void DistrictFrame_Engine(benchmark::State& state) {
  DistrictFrameStage stage;
  if (RunStageFrames(state, stage, kNotReady)) {
    state.counters["particles"] = static_cast<double>(stage.Particles());
  }
}

void DistrictFrame_Baseline(benchmark::State& state) {
  DistrictFrameStage stage;
  ReplayStageFrame(state, stage, kNotReady);
}

BENCHMARK(DistrictFrame_Engine)->Name("DistrictFrame/engine")->Unit(benchmark::kMillisecond);
BENCHMARK(DistrictFrame_Baseline)->Name("DistrictFrame/baseline")->Unit(benchmark::kMillisecond);

}  // namespace
