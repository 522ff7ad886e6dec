#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/Scene.h"

class CodeRequests;

// Switches scenes: unloads the scene on screen with its game mode, loads a
// scene file by name and starts it, and keeps the scenes it loaded. A district
// scene loads one frame late, so that the "loading" text is drawn first.
class CSceneManager {
 public:
  // The interface text shown while a district scene waits to load.
  static constexpr std::u16string_view kLoadingKey = u"loading";

  // What it asks for of its own accord (engine/resources/CodeRequests.h): the "loading" text.
  static void AddCodeRequests(CodeRequests& requests);

  CSceneManager();
  // Deletes the waiting scene and every kept scene.
  virtual ~CSceneManager();
  CSceneManager(const CSceneManager&) = delete;
  CSceneManager& operator=(const CSceneManager&) = delete;

  // Loads "scenes\<name>.qvf" in place of the current scene. True when it was
  // loaded and started now, or when there is no such file (then no scene is
  // current); false when a district scene waits for the next frame.
  bool LoadScene(std::u16string_view name);
  // Each frame: loads and starts a waiting district scene, then reports
  // "scene" to the event engine.
  void ProcessPendingLoad();
  // Each frame, last: the "loading" text while a district scene waits.
  void DrawLoadingText();
  // Deletes the current game mode and stops the current scene, which stays kept.
  void UnloadCurrentScene();
  // Deletes the first kept scene whose scene name contains the name (A to Z folded).
  void RemoveScene(std::u16string_view name);

  bool IsLoadPending() const { return pendingScene_ != nullptr; }
  const std::vector<std::unique_ptr<CScene>>& KeptScenes() const { return keptScenes_; }
  // The name given to the last LoadScene.
  const std::u16string& LastSceneName() const { return lastSceneName_; }

 private:
  // Reads the scene, keeps it in place of an older copy of the same name and
  // starts it as the current scene.
  void FinishLoad(std::unique_ptr<CScene> scene, std::u16string_view path);

  std::vector<std::unique_ptr<CScene>> keptScenes_;
  std::u16string lastSceneName_;
  // The district scene that waits for the next frame (gLoadingScene), and its file.
  std::unique_ptr<CScene> pendingScene_;
  std::u16string pendingPath_;
};

extern CSceneManager* gSceneManager;

// The file of the scene of that name: "district3" gives "scenes\district3.qvf".
std::u16string ScenePath(std::u16string_view name);
// The scene's file name without its folder and without a trailing ".qvf":
// "scenes\district3.qvf" gives "district3".
std::u16string SceneNameOfPath(std::u16string_view path);
