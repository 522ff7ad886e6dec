#pragma once

#include <benchmark/benchmark.h>

#include <string_view>
#include <vector>

#include "bench/CallRecorder.h"
#include "bench/DemoTown.h"

class CParticleSystem;

// The busiest district of the demo: the town centre (district 7; the
// farmlands have as many lots and fewer roads) in its level of the campaign, every
// lot built (the empty plots with new shops, a park and the charging
// station), people on every lot that has them (gardeners, walkers, neighbours
// at the recycling bins), a vehicle on every road and bike path, its
// particles held on and sparkles coming and going, and the desk's district
// tab open with the bike paths' box up under the mouse.
inline constexpr char16_t kBusiestDistrictPath[] = u"scenes\\district7.qvf";
// The campaign's level in the town centre.
inline constexpr char16_t kBusiestDistrictLevelPath[] = u"text\\level_3.csv";

class BusiestDistrictStage {
 public:
  BusiestDistrictStage();

  bool Ready() const { return ready_; }
  CallRecorder& Recorder() { return demo_.Recorder(); }
  DemoTown& Demo() { return demo_; }
  void ReportCounters(benchmark::State& state) const;

  // Every road and bike path driving, people on every lot that has them, a
  // sparkle now and then: what the frame's update finds before it runs.
  void KeepBusy();
  void RunFrame() {
    KeepBusy();
    DemoTown::RunFrame();
  }
  // The lots whose people are out.
  int PeoplePlaying() const;

 private:
  DemoTown demo_;
  std::vector<CParticleSystem*> systems_;
  int frame_ = 0;
  bool ready_ = false;
};

// The peak memory of the busiest district is read from a process of its
// own: the benchmark program started again with one of these as its only
// argument builds that stage, writes the mark to stderr once it holds it,
// and holds it until it is sent SIGTERM.
inline constexpr std::string_view kHoldBusiestDistrict = "--hold_busiest_district";
inline constexpr std::string_view kHoldBareStage = "--hold_bare_stage";
inline constexpr std::string_view kHoldingMark = "holding the stage";

bool IsHoldingArgument(std::string_view argument);
// The program's exit code: 0 once held and ended, 1 when the stage did not start.
int HoldStage(std::string_view which);
