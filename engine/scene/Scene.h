#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/resources/ArchiveFile.h"
#include "engine/scene/ObjectList.h"
#include "engine/scene/RecordFields.h"
#include "engine/scene/SceneObject.h"

// One screen of the game, read from a scene file "scenes\NAME.qvf": its name,
// the game mode it names, its conditional events and music, and its objects.
// It starts and stops them, updates and draws them in depth order, picks the
// object under the mouse and finds objects for the scripts and game modes.
class CodeRequests;

class CScene {
 public:
  // Level-complete banner states.
  static constexpr std::uint16_t kBannerIdle = 0;
  static constexpr std::uint16_t kBannerWaiting = 1;
  static constexpr std::uint16_t kBannerRising = 2;
  // Played once when a level's end is shown.
  static constexpr std::u16string_view kLevelCompleteSound = u"sounds\\level_complete.wav";
  // The first frames of the river's stage animations, which a green stage
  // loads in place of a river's own frames.
  static constexpr std::u16string_view kRiverStageA = u"scenes\\foliage\\rivera01.jpg";
  static constexpr std::u16string_view kRiverStageB = u"scenes\\foliage\\riverb01.jpg";
  // The sound of a level's end, which the scenery stages play.
  static void AddCodeRequests(CodeRequests& requests);
  // Whether the green stages swap the object's frames for the river's stage animations.
  static bool IsRiver(const CSceneObject& object);

  CScene() = default;
  virtual ~CScene();
  CScene(const CScene&) = delete;
  CScene& operator=(const CScene&) = delete;

  // Reads the scene file with a new, empty object list. False when the file
  // cannot be opened, ends before "DONE" or holds a chunk it cannot supply
  // whole; what was read before stays.
  bool Load(std::u16string_view path);
  // Enables the objects, makes the game mode, runs the first true event and starts the music.
  void Start();
  // Disables the objects, which stops their sounds.
  void Stop();

  // Every object's update in list order, then the level-complete banner.
  void Update(float dt);
  // Only paths and lots: they keep going while a box is up.
  void UpdatePaths(float dt);
  void UpdateVisibilities();
  // The visible objects, back to front.
  void Render();
  // The visible object under the point: priority objects first, front to back.
  CSceneObject* Pick(std::int16_t x, std::int16_t y);
  // Fires the first hot spot bound to the key (Escape 27, Return 13); true when one fired.
  bool OnKey(std::uint16_t key);
  // Every hot spot leaves its hovered state (a box has opened over the scene).
  void RefreshHotSpots();

  // The n-th object (from 1) whose name contains the part and whose type tag
  // is the given one (0: any).
  CSceneObject* FindObject(std::u16string_view namePart, std::uint16_t n, std::uint32_t typeTag) const;
  CSceneObject* FindObjectByTag(std::uint16_t n, std::uint32_t typeTag) const;
  void CollectObjectsByTag(std::uint32_t typeTag, std::vector<CSceneObject*>& out) const;

  // The command string of the first event whose condition contains the filter
  // (no filter: any) and holds.
  bool GetEventCommand(std::u16string& out, std::u16string_view filter = {}) const;
  void RunFirstTrueEvent();
  void StartMusic();
  // Whether a music entry whose condition holds names that sound file.
  bool IsSceneMusic(std::u16string_view soundFile) const;
  // Makes the game mode that the scene names, when none is current.
  void CreatePuzzle();

  void OnLostDevice();
  void OnResetDevice();

  // The scenery stages, called by the town (SceneryStages.cpp). A bought
  // district upgrade shows its objects ("bikepaths.png", every "speed_bump_",
  // "bus_stop_" and "scooter_stand_"): fading in over 3.2 s or at once, with
  // sparkles over them or not.
  void ShowBikePaths(bool fade, bool sparkle);
  void ShowSpeedBumps(bool fade, bool sparkle);
  void ShowBusStops(bool fade, bool sparkle);
  void ShowScooterStands(bool fade, bool sparkle);
  // A green stage swaps the foliage, backgrounds, lots' foliage and river for
  // their "_A" and "_B" variants and tints the effect layers; mode 2 is a
  // level's end, with its sound, banner and sparkles. The stage count is not used.
  void ShowGreenStage(std::uint16_t stage, std::uint16_t stageCount, std::uint16_t mode);

  void AddEvent(std::u16string_view condition, std::u16string_view commands);
  void AddMusic(std::u16string_view condition, std::u16string_view soundFile);
  void ClearEvents() { events_.clear(); }
  void ClearMusic() { music_.clear(); }

  const std::u16string& SceneName() const { return sceneName_; }
  const std::u16string& GameModeName() const { return gameModeName_; }
  // The first word of the game-mode name, which selects the game mode.
  std::u16string_view GameModeWord() const;
  const ConditionalList& Events() const { return events_; }
  const ConditionalList& Music() const { return music_; }
  const CObjectList& Objects() const { return *objects_; }

  std::uint16_t BannerState() const { return bannerState_; }
  // The scenery stages start the banner by fading it in and setting kBannerWaiting.
  void SetBannerState(std::uint16_t state) { bannerState_ = state; }

  // The four scene flags: kept, with no behaviour.
  std::uint16_t showFlag = 1;
  std::uint16_t outdoorFlag = 0;
  std::uint16_t fakeFlag = 0;
  std::uint16_t noEventsFlag = 0;

 private:
  void ReadChunk(std::uint32_t tag, ArchiveFile& file);
  // The visible objects in drawing order.
  std::vector<CSceneObject*> SortedVisibleObjects() const;
  void UpdateBanner(float dt);
  // Every object whose name contains the part, shown as an upgrade's.
  void ShowNumberedObjects(std::u16string_view namePart, bool fade, bool sparkle);
  // The level's end: its sound and the banner fading in.
  void StartLevelCompleteShow();

  std::u16string sceneName_;
  std::u16string gameModeName_;
  // Each Load makes a new list.
  std::unique_ptr<CObjectList> objects_ = std::make_unique<CObjectList>();
  ConditionalList music_;
  ConditionalList events_;
  std::uint16_t bannerState_ = kBannerIdle;
  float bannerAlpha_ = 0.0f;
};

// The scene that the frame loop, input and scripts use, and the scene being
// loaded; the scene manager sets them, and a scene clears them when it goes.
extern CScene* gCurrentScene;
extern CScene* gLoadingScene;
