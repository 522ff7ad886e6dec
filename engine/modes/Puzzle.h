#pragma once

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/scene/SceneObject.h"

class CodeRequests;
class ITownGame;

// A child of a game mode that can tell when it is done; the mode deletes it
// then. Children that do not have it stay until the mode goes.
class IFinishable {
 public:
  virtual ~IFinishable() = default;
  virtual bool IsFinished() = 0;
};

// A game mode: the object that a scene names and that drives the screen (the
// splash pictures, the main menu, the intro, the achievements screen, the town
// game). The frame loop, the input routing, the event engine and the pop-up
// boxes reach it through these operations; every one has a base behaviour, so
// a mode overrides only what it uses. Its children are short-lived effects
// that it updates, draws and deletes.
class CPuzzle {
 public:
  // Mode numbers.
  static constexpr std::uint16_t kOtherMode = 0;
  static constexpr std::uint16_t kTownMode = 1;
  static constexpr std::uint16_t kIntroMode = 2;

  // The glint of a sparkle.
  static constexpr std::u16string_view kSparkleTexture = u"scenes\\particles\\partic14.tga";
  // The sparkles' glint, which any mode may draw.
  static void AddCodeRequests(CodeRequests& requests);

  using Children = std::vector<std::unique_ptr<CSceneObject>>;

  // Becomes the current game mode at once.
  explicit CPuzzle(std::uint16_t modeNumber = kOtherMode);
  // Deletes the children, last first.
  virtual ~CPuzzle();
  CPuzzle(const CPuzzle&) = delete;
  CPuzzle& operator=(const CPuzzle&) = delete;

  // The children, unless the pause dimming is on: updated, and deleted once finished.
  virtual void Update(float dt);
  // The children in list order.
  virtual void Render();
  // Input that no scene object, hot spot or box took.
  virtual void OnMouseDown(std::int16_t x, std::int16_t y);
  virtual void OnRightMouseDown(std::int16_t x, std::int16_t y);
  virtual void OnMouseUp(std::int16_t x, std::int16_t y);
  virtual void OnKeyDown(std::uint16_t key);
  virtual void OnLostDevice();
  virtual void OnResetDevice();
  // The script command "action" and the new-game boxes.
  virtual void OnAction(std::u16string_view name, std::u16string_view arg1, std::u16string_view arg2);
  // The condition term "action".
  virtual bool TestAction(std::u16string_view name);
  // The cursor kind: 0 the normal cursor, -1 none.
  virtual std::int16_t GetCursor();
  // The script command "update", after the scene's visibilities.
  virtual void Refresh();
  // The town game answers with itself; every other mode has no town.
  virtual ITownGame* AsTownGame();

  // A burst of ten glints from the screen pixel, which the mode draws and
  // deletes once the last has faded.
  void AddSparkle(int x, int y);

  // Stores the current scene's file name, without folder and ".qvf", as the
  // state "last_location", so "scene last_location" returns there.
  void SaveLastLocation() const;

  std::uint16_t ModeNumber() const { return modeNumber_; }

  // While set, the interface refuses the player's input.
  bool busy = false;
  // Whether the tag "level_done" was there when the mode was made.
  bool levelDone = false;
  // The tag "level_time" as it was when the mode was made (-1 when absent);
  // the town keeps its level time here.
  std::int16_t levelTime = -1;

 protected:
  // Appends the object when there is one.
  static void AddToObjectList(Children& children, std::unique_ptr<CSceneObject> object);
  // Every child's Update in order, then the finished ones are deleted; the rest keep their order.
  static void UpdateObjectList(Children& children, float dt);
  static void RenderObjectList(const Children& children);
  static void ObjectListOnLostDevice(const Children& children);
  static void ObjectListOnResetDevice(const Children& children);
  // Last child first.
  static void DeleteObjectList(Children& children);

  Children children_;

 private:
  std::uint16_t modeNumber_;
};

// The current game mode, or null. A mode sets it when it is made and clears
// it when it goes.
extern CPuzzle* gPuzzle;

// Whether the current game mode is the town game (CurrentTownGame is not null).
bool TownGameIsCurrent();
