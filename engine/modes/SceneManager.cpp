/*
 * Replaces one scene with another in a fixed order: the old mode, dialogue and scene are shut
 * down, then the new scene is read, stored in keptScenes_ and started. LoadScene does this at once
 * for ordinary scenes, but parks a district in pendingScene_, to be finished by
 * ProcessPendingLoad. Both routes end in FinishLoad. keptScenes_ owns the loaded scenes, while
 * gCurrentScene merely points at one of them.
 */
#include "engine/modes/SceneManager.h"

#include <algorithm>
#include <utility>

#include "engine/app/Shell.h"
#include "engine/core/DebugLog.h"
#include "engine/modes/GameModes.h"
#include "engine/resources/ArchiveManager.h"
#include "engine/resources/AssetProblems.h"
#include "engine/resources/CodeRequests.h"
#include "engine/resources/WideText.h"
#include "engine/script/EventManager.h"
#include "engine/ui/Dialogue.h"
#include "engine/ui/InterfaceManager.h"
#include "platform/Renderer.h"

CSceneManager* gSceneManager = nullptr;

namespace {

// The "loading" text: font 4, colour 0, mostly opaque, in the middle of the screen.
constexpr int kLoadingFont = 4;
constexpr int kLoadingColour = 0;
constexpr int kLoadingAlpha = 224;
constexpr platform::Rect kScreenRect{0, 0, platform::kLogicalWidth, platform::kLogicalHeight};

constexpr std::u16string_view kSceneExtension = u".qvf";

}  // namespace

CSceneManager::CSceneManager() { gSceneManager = this; }

CSceneManager::~CSceneManager() {
  // Scenes are destroyed while gSceneManager is still set, so their destructors can still reach
  // the manager.
  pendingScene_.reset();
  keptScenes_.clear();
  if (gSceneManager == this) {
    gSceneManager = nullptr;
  }
}

bool CSceneManager::LoadScene(std::u16string_view name) {
  if (pendingScene_) {
    DebugLog(u"Scene %s replaces the waiting load of %s", name, pendingPath_);
    pendingScene_.reset();
  }
  const std::u16string path = ScenePath(name);
  // Must come before RemoveScene, which could otherwise delete the scene that gCurrentScene still
  // points at.
  UnloadCurrentScene();
  // Going from "district3" to "mainmenu" drops the kept district3 here. Loading "district3" again
  // keeps the old copy until FinishLoad, so that the new one can share its images.
  if (!lastSceneName_.empty() && !EqualsNoCase(lastSceneName_, name)) {
    RemoveScene(lastSceneName_);
  }
  lastSceneName_ = name;
  if (gArchiveManager == nullptr || !gArchiveManager->FileExists(path)) {
    DebugLog(u"Scene %s: no such file, no scene now", path);
    if (gArchiveManager != nullptr) {
      ReportAssetProblem(AssetProblem::kMissingFile, path);
    }
    return true;
  }
  auto scene = std::make_unique<CScene>();
  gLoadingScene = scene.get();
  // "scenes\district3.qvf" waits for ProcessPendingLoad, while "scenes\mainmenu.qvf" is loaded and
  // started before this call returns.
  if (ContainsNoCase(path, u"district")) {
    pendingScene_ = std::move(scene);
    pendingPath_ = path;
    return false;
  }
  FinishLoad(std::move(scene), path);
  return true;
}

void CSceneManager::ProcessPendingLoad() {
  if (!pendingScene_) {
    return;
  }
  // The move empties pendingScene_ before the load begins, so IsLoadPending is already false while
  // the scene starts. The "scene" event is reported only on this delayed route; an immediate load
  // tells its caller by returning true.
  FinishLoad(std::move(pendingScene_), pendingPath_);
  if (gEventManager != nullptr) {
    gEventManager->EventDone(u"scene");
  }
}

void CSceneManager::FinishLoad(std::unique_ptr<CScene> scene, std::u16string_view path) {
  // A failed read is reported but does not stop the switch: the scene object is still kept and
  // started.
  if (!scene->Load(path)) {
    ReportAssetProblem(AssetProblem::kUnreadableFile, path);
  }
  ResetFrameClock();
  // A scene loaded again replaces its old copy, now that the new one shares its images.
  if (!lastSceneName_.empty()) {
    // Has to run before the new scene is added: with no old copy in the list, the search could
    // find and delete the new one.
    RemoveScene(lastSceneName_);
  }
  keptScenes_.push_back(std::move(scene));
  // Points at the scene itself, not at its slot, so it stays valid when the vector grows.
  CScene* loaded = keptScenes_.back().get();
  gLoadingScene = nullptr;
  UnloadCurrentScene();
  // Set before Start, so that whatever Start runs already finds this scene as the current one.
  gCurrentScene = loaded;
  loaded->Start();
}

void CSceneManager::DrawLoadingText() {
  if (!pendingScene_ || gInterfaceManager == nullptr) {
    return;
  }
  std::u16string text;
  gInterfaceManager->GetInterfaceText(kLoadingKey, text);
  gInterfaceManager->DrawTextInRect(kLoadingFont, kScreenRect, kLoadingColour, text, kLoadingAlpha,
                                    kTextCentre | kTextMiddle);
}

void CSceneManager::UnloadCurrentScene() {
  // The game mode goes first: the town's level save still sees the conversation.
  DeleteCurrentGameMode();
  // The dialogue closes without saving: the level's save, made as the town
  // went, keeps its place.
  if (gDialogue != nullptr) {
    gDialogue->Close(CDialogue::Saving::kWithoutSaving);
  }
  if (gCurrentScene != nullptr) {
    gCurrentScene->Stop();
    gCurrentScene = nullptr;
  }
}

void CSceneManager::RemoveScene(std::u16string_view name) {
  // A bare name such as "mainmenu" is sought inside the longer scene name, so a plain equality
  // test would not do.
  const auto found = std::find_if(keptScenes_.begin(), keptScenes_.end(),
                                  [name](const auto& scene) { return ContainsNoCase(scene->SceneName(), name); });
  if (found != keptScenes_.end()) {
    keptScenes_.erase(found);
  }
}

std::u16string ScenePath(std::u16string_view name) {
  return u"scenes\\" + std::u16string(name) + std::u16string(kSceneExtension);
}

std::u16string SceneNameOfPath(std::u16string_view path) {
  std::u16string_view name = FileNamePart(path);
  // The length test keeps the subtraction from wrapping on names shorter than four units. For
  // "map.QVF", 7 - 4 = 3, the tail ".QVF" matches and "map" is left.
  if (name.size() >= kSceneExtension.size() &&
      EqualsNoCase(name.substr(name.size() - kSceneExtension.size()), kSceneExtension)) {
    name.remove_suffix(kSceneExtension.size());
  }
  return std::u16string(name);
}

void CSceneManager::AddCodeRequests(CodeRequests& requests) {
  requests.AddTexts(u"the scene manager", {kLoadingKey});
}
