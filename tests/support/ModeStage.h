#pragma once

#include <string>
#include <string_view>

#include "engine/modes/Puzzle.h"
#include "engine/modes/SceneManager.h"
#include "tests/support/CurrentDirectory.h"
#include "tests/support/SceneStage.h"
#include "tools/lib/SceneText.h"

// Where a game mode runs in a test: the scene stage, whose folder is the
// current directory (so loose files written there lie beside the program),
// and the scene manager, which starts a scene and with it the scene's mode.
struct ModeStage {
  ModeStage() = default;
  ~ModeStage() { manager.UnloadCurrentScene(); }
  ModeStage(const ModeStage&) = delete;
  ModeStage& operator=(const ModeStage&) = delete;

  // Packs the scene text as "scenes\test.qvf" with the other entries and
  // starts it; gives the mode it made.
  CPuzzle* Start(std::string_view sceneText, ArchiveEntries entries = {}) {
    entries.push_back({u"scenes\\test.qvf", CompileSceneText("scene scenes\\test.qvf\n" + std::string(sceneText))});
    stage.SetArchives(entries);
    manager.LoadScene(u"test");
    return gPuzzle;
  }

  // The mode's updates, a quarter second at a time (exact in binary, so
  // timers end on the update they should).
  void Advance(float seconds) {
    for (float passed = 0.0f; passed < seconds; passed += 0.25f) {
      gPuzzle->Update(0.25f);
    }
  }

  SceneStage stage;
  ScopedCurrentDirectory directory{stage.Folder().Path()};
  CSceneManager manager;
};
