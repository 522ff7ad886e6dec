#pragma once

#include <cstdint>
#include <memory>

class CLotObserver;
class CQuillhaven;

// What the town asks of the mayor's desk. The desk is built on the town (its
// buttons run the town's actions), so the town knows it only through this;
// the desk's library implements it and puts its creator in place at start-up.
class ITownDesk {
 public:
  virtual ~ITownDesk() = default;

  // The structure tab, registered on every lot before the town itself.
  virtual CLotObserver* LotObserver() = 0;
  // Shows a tab; without keepGroup the tab opens on its first button group.
  virtual void SelectTab(std::int32_t tab, bool keepGroup) = 0;
  virtual void DeselectTabs() = 0;
  virtual void UpdateButtons() = 0;
  // Whether the point lies on the desk: the lots under it take no hover.
  virtual bool HitTest(std::int16_t x, std::int16_t y) = 0;
  // Where the calendar stands in the desk's status line, in pixels.
  virtual void SetCalendarX(float x) = 0;
  // Once the town has its level: lays out what depends on the level.
  virtual void PreGameInit() = 0;
  // The desk's part of the level's saved state in the variable store.
  virtual void SaveState() = 0;
  virtual void RestoreState() = 0;
  virtual void OnLostDevice() = 0;
  virtual void OnResetDevice() = 0;
};

// Makes the desk of a town.
using TownDeskCreator = std::unique_ptr<ITownDesk> (*)(CQuillhaven& town);

// The desk for a new town; null while no desk's creator is in place (a town
// without a desk takes no desk clicks and registers only itself on its lots).
std::unique_ptr<ITownDesk> CreateTownDesk(CQuillhaven& town);
// Puts the desk's creator in place and returns the one that was there.
TownDeskCreator SetTownDeskCreator(TownDeskCreator creator);
