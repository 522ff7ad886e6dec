#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "bench/CallRecorder.h"
#include "engine/scene/Scene.h"
#include "engine/ui/InterfaceManager.h"
#include "engine/ui/PopupManager.h"
#include "tests/support/SceneStage.h"
#include "town/TownDesk.h"

class CQuillhaven;

// A district of the demo as the game shows it: the demo's data as the build
// packs it (scenes, pictures, tables, level files), one district scene loaded
// and started under the town game mode, with the desk or without, drawn
// through a call recorder on the headless software renderer.
class DemoTown {
 public:
  enum class Desk { kWithout, kWith };
  static constexpr float kFrameTime = 1.0f / 60.0f;

  // prepare runs before the town starts, for what the store should hold by
  // then (the level to play, a save to resume). An empty path enters no
  // district: the program's platform, archives and managers alone.
  DemoTown(std::u16string_view scenePath, Desk desk, const std::function<void()>& prepare = {});
  ~DemoTown();
  DemoTown(const DemoTown&) = delete;
  DemoTown& operator=(const DemoTown&) = delete;

  // Whether the scene loaded and the town started.
  bool Started() const { return town_ != nullptr; }
  CQuillhaven* Town() const { return town_; }
  CScene& Scene() { return *scene_; }
  CallRecorder& Recorder() { return recorder_; }

  // The district left as the game leaves it: the town goes (saving the level
  // into the store), then its scene.
  void Leave();
  // The district's load: the scene read and made, then started, which makes
  // the town (its lots, tables and level file, and the save it resumes).
  // Whether the town started.
  bool Enter();

  // One frame as the shell runs it: update, render, present.
  static void RunFrame();

 private:
  SceneStage stage_;
  CallRecorder recorder_;
  TownDeskCreator previousDesk_;
  std::unique_ptr<CInterfaceManager> interface_;
  std::unique_ptr<CPopupManager> popups_;
  std::u16string scenePath_;
  std::unique_ptr<CScene> scene_;
  CQuillhaven* town_ = nullptr;
};

// The desk's district tab opened on its upgrades, the mouse over the bike
// paths' button, whose box comes up in the next frames.
void PointAtTheBikePaths(CQuillhaven& town);
// Whether the district tab shows its upgrades with the mouse over the bike paths.
bool BikePathsBoxUp(const CQuillhaven& town);
