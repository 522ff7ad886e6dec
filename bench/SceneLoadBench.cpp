// Scene load: a scene file of 100, 300 and 1,000 image objects read from an
// archive and made into a scene, with every image already in the texture
// cache; against reading the scene file's bytes. The cost should grow in a
// straight line with the object count.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "bench/SceneFiles.h"
#include "engine/resources/ArchiveManager.h"
#include "engine/resources/WideText.h"
#include "engine/scene/Scene.h"
#include "tests/support/SceneStage.h"

namespace {

constexpr int kLargest = 1000;

std::string ScenePath(std::int64_t objects) { return "scenes\\load" + std::to_string(objects) + ".qvf"; }

const ArchiveEntries& SceneData() {
  static const ArchiveEntries entries = [] {
    ArchiveEntries made;
    for (const int objects : {100, 300, kLargest}) {
      made.push_back({FromUtf8(ScenePath(objects)), SceneFile(ScenePath(objects), SpriteObjectsText(objects))});
    }
    AddSprites(kLargest, made);
    return made;
  }();
  return entries;
}

void SceneLoad_Engine(benchmark::State& state) {
  SceneStage stage;
  stage.SetArchives(SceneData());
  // The largest scene holds every sprite, so each one stays in the cache.
  CScene cached;
  if (!cached.Load(FromUtf8(ScenePath(kLargest)))) {
    state.SkipWithError("the scene did not load");
    return;
  }
  const std::u16string path = FromUtf8(ScenePath(state.range(0)));
  for (auto _ : state) {
    auto scene = std::make_unique<CScene>();
    if (!scene->Load(path)) {
      state.SkipWithError("the scene did not load");
      break;
    }
    state.PauseTiming();
    scene.reset();
    state.ResumeTiming();
  }
  state.SetComplexityN(state.range(0));
}

void SceneLoad_Baseline(benchmark::State& state) {
  SceneStage stage;
  stage.SetArchives(SceneData());
  const std::u16string path = FromUtf8(ScenePath(state.range(0)));
  for (auto _ : state) {
    auto bytes = gArchiveManager->ReadFile(path);
    benchmark::DoNotOptimize(bytes);
  }
}

BENCHMARK(SceneLoad_Engine)
    ->Name("SceneLoad/engine")
    ->Arg(100)
    ->Arg(300)
    ->Arg(kLargest)
    ->Unit(benchmark::kMillisecond)
    ->Complexity();
BENCHMARK(SceneLoad_Baseline)
    ->Name("SceneLoad/baseline")
    ->Arg(100)
    ->Arg(300)
    ->Arg(kLargest)
    ->Unit(benchmark::kMicrosecond);

}  // namespace
