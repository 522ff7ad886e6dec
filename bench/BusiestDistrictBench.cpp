// The busiest district (BusiestDistrict.h):
// - its whole frame as the shell runs it, against the same frame's calls,
//   recorded once, sent straight to the renderer;
// - its update alone (the shell's update of a frame), against the same
//   replayed calls: the update's share of what the frame draws;
// - its load as the map enters it for its level: the scene read and made, the
//   town started (lots, tables, the level file) and the lots' lasting state
//   restored from the store, every picture already in the texture cache;
//   against reading the same files' bytes from the archives.
#include <benchmark/benchmark.h>

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "bench/BusiestDistrict.h"
#include "bench/RecordedFrame.h"
#include "engine/app/Shell.h"
#include "engine/resources/ArchiveManager.h"
#include "engine/scene/Scene.h"
#include "engine/scene/TextureManager.h"
#include "engine/script/VariableStore.h"
#include "town/GameDataFiles.h"
#include "town/Lot.h"
#include "town/Quillhaven.h"

namespace {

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
  scene.Load(kBusiestDistrictPath);
  return std::make_unique<PinnedPictures>();
}

// The files the district's load reads once its pictures are cached: the
// scene, the ten tables and the level file.
std::vector<std::u16string> FilesTheLoadReads() {
  std::vector<std::u16string> files = {kBusiestDistrictPath};
  for (const GameDataTable& table : kGameDataTables) {
    files.emplace_back(table.path);
  }
  files.emplace_back(kBusiestDistrictLevelPath);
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

BENCHMARK(BusiestDistrictUpdate_Engine)->Name("BusiestDistrictUpdate/engine")->Unit(benchmark::kMicrosecond);
BENCHMARK(BusiestDistrictUpdate_Baseline)->Name("BusiestDistrictUpdate/baseline")->Unit(benchmark::kMicrosecond);
BENCHMARK(BusiestDistrictLoad_Engine)->Name("BusiestDistrictLoad/engine")->Unit(benchmark::kMillisecond);
BENCHMARK(BusiestDistrictLoad_Baseline)->Name("BusiestDistrictLoad/baseline")->Unit(benchmark::kMillisecond);

}  // namespace
