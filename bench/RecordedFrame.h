#pragma once

#include <benchmark/benchmark.h>

#include <string>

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

// Registers a recorded-frame group: "<group>/engine", the stage's frames,
// and "<group>/baseline", its recorded frame replayed, in milliseconds; each
// makes its own stage of the arguments. A stage with ReportCounters(state)
// adds its counters to the engine's side once the frames ran. Returns true,
// for a namespace-scope constant to run it before main.
template <typename Stage, typename... Args>
bool RegisterRecordedFrames(const std::string& group, const char* notReady, Args... args) {
  benchmark::RegisterBenchmark((group + "/engine").c_str(), [=](benchmark::State& state) {
    Stage stage(args...);
    if (RunStageFrames(state, stage, notReady)) {
      if constexpr (requires { stage.ReportCounters(state); }) {
        stage.ReportCounters(state);
      }
    }
  })->Unit(benchmark::kMillisecond);
  benchmark::RegisterBenchmark((group + "/baseline").c_str(), [=](benchmark::State& state) {
    Stage stage(args...);
    ReplayStageFrame(state, stage, notReady);
  })->Unit(benchmark::kMillisecond);
  return true;
}
