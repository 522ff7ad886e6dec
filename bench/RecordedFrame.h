#pragma once

#include <benchmark/benchmark.h>

// The baseline of a stage that draws through its call recorder: one frame of
// the engine recorded, then its calls sent again and again straight to the
// renderer, with nothing of the engine in between.
template <typename Stage>
void ReplayRecordedFrame(benchmark::State& state, Stage& stage) {
  stage.Recorder().StartRecording();
  stage.RunFrame();
  stage.Recorder().StopRecording();
  for (auto _ : state) {
    stage.Recorder().Replay();
  }
  state.counters["calls"] = static_cast<double>(stage.Recorder().RecordedCalls());
}
