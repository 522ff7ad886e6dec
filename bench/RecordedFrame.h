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

// A recorded-frame group's two sides on a stage that says whether it is
// Ready: the engine's frames, one an iteration, or the recorded frame
// replayed; a stage that is not ready skips the benchmark with the reason.
// RunStageFrames says whether it ran.
template <typename Stage>
bool RunStageFrames(benchmark::State& state, Stage& stage, const char* notReady) {
  if (!stage.Ready()) {
    state.SkipWithError(notReady);
    return false;
  }
  for (auto _ : state) {
    stage.RunFrame();
  }
  return true;
}

template <typename Stage>
void ReplayStageFrame(benchmark::State& state, Stage& stage, const char* notReady) {
  if (!stage.Ready()) {
    state.SkipWithError(notReady);
    return;
  }
  ReplayRecordedFrame(state, stage);
}
