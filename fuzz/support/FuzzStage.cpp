#include "fuzz/support/FuzzStage.h"

#include <cstdlib>
#include <vector>

#include "engine/core/AppState.h"
#include "engine/modes/GameModes.h"
#include "engine/script/EventManager.h"
#include "engine/script/Random.h"
#include "engine/script/VariableStore.h"
#include "engine/ui/InterfaceManager.h"
#include "fuzz/support/StageScene.h"
#include "tests/support/ImageWriter.h"
#include "tests/support/RecordingGameModes.h"

namespace {

constexpr float kFrameSeconds = 0.25f;
constexpr int kMaxFrames = 32;
// A font's atlas as small as the stage's pictures allow: a font whose cell is
// taller (above 12 points) is refused before its glyphs are made, so a table
// of thirteen fonts costs little, and the smaller ones are still packed.
constexpr int kMaxTextureSide = 16;

}  // namespace

FuzzStage& FuzzStage::Get() {
  // Never destroyed: the targets run until the process ends.
  static FuzzStage* stage = new FuzzStage;
  return *stage;
}

FuzzStage::FuzzStage() {
  ::setenv("SDL_VIDEODRIVER", "dummy", 0);
  ::setenv("SDL_AUDIODRIVER", "dummy", 0);
  ::setenv("SDL_RENDER_DRIVER", "software", 0);
  scenes_ = std::make_unique<SceneStage>(kMaxTextureSide);
  static ScopedRecordingGameModes modes;
  stageFiles_ = StageSceneEntries();
  // The interface manager's cursors, so that making one looks for no loose file.
  const std::vector<std::uint32_t> cursor(16, 0xFFFFFFFFu);
  for (const char16_t* path : {u"interface\\cursor01.tga", u"interface\\cursor02.tga"}) {
    stageFiles_.emplace_back(path, WriteTga(4, 4, cursor, 32, TgaOrigin::TopDown, false));
  }
  scenes_->SetArchives(stageFiles_);
  keptScene_ = std::make_unique<CScene>();
  keptScene_->Load(kStageScenePath);
}

void FuzzStage::Begin(const ArchiveEntries& entries) {
  if (!entries.empty()) {
    scenes_->SetArchives(entries);
  }
  SeedRandom(1);
  gRunning = true;
}

void FuzzStage::End() {
  DeleteCurrentGameMode();
  GameModeCalls().clear();
  scenes_->Events().Clear();
  gVariableStore->Clear();
  scenes_->OpenArchives(scenes_->Folder() / "data");
}

void FuzzStage::AddStageFiles(const ArchiveEntries& entries) {
  stageFiles_.insert(stageFiles_.end(), entries.begin(), entries.end());
  scenes_->SetArchives(stageFiles_);
}

void RunQueue(CScene* scene) {
  CEventManager& events = *gEventManager;
  for (int frame = 0; frame < kMaxFrames && events.IsBusy(); ++frame) {
    events.Update(kFrameSeconds);
    if (gInterfaceManager != nullptr) {
      gInterfaceManager->UpdateFade(kFrameSeconds);
    }
    if (scene != nullptr) {
      scene->Update(kFrameSeconds);
    }
  }
}
