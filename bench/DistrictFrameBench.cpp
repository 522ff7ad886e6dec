// A demo district frame: the first district of the demo data (its scene,
// pictures and tables as the build packs them) under the town game mode, as
// the shell runs it (update, render, present) on the headless software
// renderer: every road and bike path driving a vehicle, its fountain and its
// rain (held on), and sparkles coming and going, about sixteen bursts alive at
// once; against the same frame's calls, recorded once, sent straight to the
// renderer.
#include <benchmark/benchmark.h>

#include <array>
#include <cstdint>
#include <vector>

#include "bench/DemoTown.h"
#include "bench/BusyTown.h"
#include "bench/RecordedFrame.h"
#include "engine/scene/ParticleSystem.h"
#include "engine/scene/Path.h"
#include "town/Quillhaven.h"

namespace {

constexpr char16_t kDistrictPath[] = u"scenes\\district5.qvf";
// Long enough for the traffic, the rain and the sparkles to reach their steady state.
constexpr int kWarmUpFrames = 120;
// The kinds the roads' vehicles take in turn.
constexpr std::array<std::int32_t, 4> kRoadKinds = {CPath::kCar1, CPath::kBus, CPath::kSuv1, CPath::kScooter1};

class DistrictFrameStage {
 public:
  DistrictFrameStage() : demo_(kDistrictPath, DemoTown::Desk::kWithout) {
    if (!demo_.Started()) {
      return;
    }
    systems_ = HoldTheParticlesOn(demo_.Scene());
    for (int frame = 0; frame < kWarmUpFrames; ++frame) {
      RunFrame();
    }
    const CQuillhaven& town = *demo_.Town();
    ready_ = !town.roadPaths.empty() && !town.bikePaths.empty() && systems_.size() >= 2 &&
             AllHaveParticles(systems_);
  }

  bool Ready() const { return ready_; }
  CallRecorder& Recorder() { return demo_.Recorder(); }
  void ReportCounters(benchmark::State& state) const {
    state.counters["particles"] = static_cast<double>(CountParticles(systems_));
  }

  // Every path driving and a sparkle now and then, before the shell's frame.
  void RunFrame() {
    KeepTheTownBusy(*demo_.Town(), kRoadKinds, frame_++);
    DemoTown::RunFrame();
  }

 private:
  DemoTown demo_;
  std::vector<CParticleSystem*> systems_;
  int frame_ = 0;
  bool ready_ = false;
};

[[maybe_unused]] const bool kDistrictFrame = RegisterRecordedFrames<DistrictFrameStage>(
    "DistrictFrame", "the demo district, its town, traffic or particles did not start");

}  // namespace
