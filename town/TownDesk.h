#pragma once

#include <cstdint>
#include <memory>
#include <set>

class CLotObserver;
class CQuillhaven;

// A tab of the desk as the level script holds it: whether it can be chosen,
// the group it shows, its buttons, and the script's two sets of buttons
// (those it lets be enabled while all the others are off, and those it holds off).
class ITownDeskTab {
 public:
  virtual ~ITownDeskTab() = default;
  virtual void Enable() = 0;
  virtual void Disable() = 0;
  virtual void ShowGroup(std::int32_t group) = 0;
  virtual void EnableButton(std::int32_t id) = 0;
  virtual void EnableAllButtons() = 0;
  virtual void DisableAllButtons() = 0;
  virtual void SetButtonState(std::int32_t id, std::int32_t overlay) = 0;
  virtual void ClearButtonStates() = 0;
  virtual void UpdateButtons() = 0;
  virtual std::set<std::int32_t>& ScriptEnabledButtons() = 0;
  virtual std::set<std::int32_t>& ScriptDisabledButtons() = 0;
};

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

  // The button whose command runs now, read by the town's actions; -1 while no tab is active.
  virtual std::int32_t GetPressedButton() const = 0;
  // A click on a tab header: true when a header took it (the tab may now be active).
  virtual bool TabHeaderClick(std::int16_t x, std::int16_t y) = 0;
  // A click on the active tab's buttons: true when a button took it (its command has run).
  virtual bool ButtonPress(std::int16_t x, std::int16_t y) = 0;
  // The active tab, -1 none; the button group a tab shows, -1 none.
  virtual std::int32_t GetActiveTabIndex() const = 0;
  virtual std::int32_t GetCurrentGroup(std::int32_t tab) const = 0;
  // A tab shows the group (-1: no buttons), the group it showed before, or its default group.
  virtual void ShowGroup(std::int32_t tab, std::int32_t group) = 0;
  virtual void ShowPreviousGroup(std::int32_t tab) = 0;
  virtual void ShowDefaultGroup(std::int32_t tab) = 0;
  // The desk's frame: hover and its clocks, then its drawing over the town.
  virtual void Update(float dt) = 0;
  virtual void Render() = 0;

  // The level script's hold on the tabs: a tab by index (null for an index
  // that names none), and every tab made selectable or not.
  virtual ITownDeskTab* GetTab(std::int32_t index) const = 0;
  virtual void EnableTabs() = 0;
  virtual void DisableTabs() = 0;
};

// Makes the desk of a town.
using TownDeskCreator = std::unique_ptr<ITownDesk> (*)(CQuillhaven& town);

// The desk for a new town; null while no desk's creator is in place (a town
// without a desk takes no desk clicks and registers only itself on its lots).
std::unique_ptr<ITownDesk> CreateTownDesk(CQuillhaven& town);
// Puts the desk's creator in place and returns the one that was there.
TownDeskCreator SetTownDeskCreator(TownDeskCreator creator);
