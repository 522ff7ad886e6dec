#pragma once

// The engine as the fuzz targets drive it, made once for the process: the
// scene stage's headless renderer, data archives, variable store, event
// engine and texture cache, recording game modes in place of the real ones (a
// scene or a "puzzle" command that names a mode makes one that only records),
// and the stage scene's archive with the cursors beside it. The stage scene
// stays loaded, never started, so that its images are decoded once and every
// later load finds them in the texture cache. There is no interface manager
// unless a target makes one: screen fades complete at once.

#include <memory>

#include "engine/scene/Scene.h"
#include "tests/support/ArchiveFixture.h"
#include "tests/support/SceneStage.h"

class FuzzStage {
 public:
  // The one stage of the process; the first call makes it.
  static FuzzStage& Get();

  SceneStage& Scenes() { return *scenes_; }
  // Before an input: the archives of its entries beside the stage's, an empty
  // store and queue, the random generator seeded and the game running, so
  // that an input reads the same every time it is run.
  void Begin(const ArchiveEntries& entries = {});
  // After it: the game mode, the queue, the store and the open archives go,
  // so that nothing the input made outlives it (libFuzzer would take that
  // for a leak and run the input again to look).
  void End();
  // Files the stage's archives hold from now on, beside its scene's.
  void AddStageFiles(const ArchiveEntries& entries);

 private:
  FuzzStage();

  ArchiveEntries stageFiles_;
  std::unique_ptr<SceneStage> scenes_;
  std::unique_ptr<CScene> keptScene_;
};

// Runs what the event queue holds as the frame loop would, 250 ms a frame
// (the event engine, the interface manager's fade when there is one, then
// the scene), until the queue is idle or 32 frames (eight seconds) have passed.
void RunQueue(CScene* scene);
