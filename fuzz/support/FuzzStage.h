#pragma once

// The engine as the fuzz targets drive it, made once for the process and
// reset before each input: the scene stage's headless renderer, data
// archives, variable store, event engine and texture cache, recording game
// modes in place of the real ones (a scene or a "puzzle" command that names a
// mode makes one that only records), and the stage scene's archive with the
// cursors beside it.

#include <memory>

#include "engine/scene/Scene.h"
#include "tests/support/ArchiveFixture.h"
#include "tests/support/SceneStage.h"

class CInterfaceManager;

class FuzzStage {
 public:
  // The one stage of the process; the first call makes it.
  static FuzzStage& Get();

  SceneStage& Scenes() { return *scenes_; }
  // An empty store and queue, the random generator seeded, the game running
  // and no game mode, so that an input reads the same every time it is run.
  // The interface manager is left out: screen fades complete at once.
  void Reset();
  // A fresh interface manager, which reads the interface texts and the font
  // table of the archives.
  void MakeInterface();
  // The archives of the entries, beside the stage scene's "scenes" archive.
  void ServeArchives(const ArchiveEntries& entries);

 private:
  FuzzStage();

  std::unique_ptr<SceneStage> scenes_;
  std::unique_ptr<CInterfaceManager> interface_;
};

// Runs what the event queue holds as the frame loop would, 200 ms a frame
// (the event engine, the interface manager's fade, then the scene), until the
// queue is idle or 50 frames (ten seconds) have passed.
void RunQueue(CScene* scene);
