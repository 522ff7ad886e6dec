#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <span>
#include <string_view>
#include <vector>

#include "engine/scene/2DObject.h"
#include "platform/Rect.h"
#include "town/DeskIds.h"
#include "town/LotObserver.h"
#include "town/TownDesk.h"

class CDesk;
class CDeskCommand;

// One button of a tab's shown row, at the place the row gave it.
struct DeskRowButton {
  std::int32_t id = kNoButton;
  C2DObject* image = nullptr;
};

// A tab of the mayor's desk: a header that selects it, a panel, and buttons
// in numbered groups, of which one is shown at a time as a row that ends at a
// right edge. A button is enabled or not and carries overlay flags; it may
// open another group or run a command. The level script may narrow which
// buttons can be enabled.
//
// Declared once, implemented by concern:
//   DeskTab.cpp     buttons, groups, commands, headers and the script's limits
//   DeskTabRow.cpp  the row: its layout, presses, hover, sound and drawing
class CDeskTab : public CLotObserver, public ITownDeskTab {
 public:
  static constexpr float kHoverScale = 1.05f;
  // The hovered button is drawn, and pressed, this far up and left.
  static constexpr float kHoverLift = 2.5f;
  static constexpr std::uint16_t kDisabledAlpha = 128;
  static constexpr std::u16string_view kButtonOverSound = u"sounds\\button_over.wav";

  explicit CDeskTab(std::int32_t tabId);
  ~CDeskTab() override;
  CDeskTab(const CDeskTab&) = delete;
  CDeskTab& operator=(const CDeskTab&) = delete;

  void OnLotEvent(CLotSubject*, std::int32_t) override {}
  // The base ignores keepGroup.
  virtual void SetActive(bool active, bool keepGroup);
  virtual void Render();
  // Every tab of the desk shares this: the hover under the mouse and its sound.
  virtual void Update(float dt);
  // Which enabled button of the row the point hits; the pressed button is it, or none.
  virtual bool ButtonPress(std::int16_t x, std::int16_t y);
  // The enabled button under the point grows; true when there is one.
  virtual bool MouseOver(std::int16_t x, std::int16_t y);
  // The tab's availability rules; each tab ends them with ApplyScriptButtons.
  void UpdateButtons() override {}
  virtual void ShowPreviousGroup() {}
  // The level script's limits, last: shared by every tab of the desk.
  virtual void ApplyScriptButtons();
  virtual bool CanSelect() { return true; }

  // Headers and panel.
  void SetHeaderPosition(std::int32_t x, std::int32_t y, std::int32_t panelX, std::int32_t panelY);
  void SetHoverHeaderPosition(std::int32_t x, std::int32_t y);
  bool HeaderHit(std::int16_t x, std::int16_t y);
  bool PanelHit(std::int16_t x, std::int16_t y);
  // Shows the inactive header again, or the hover header, at its place.
  void ShowInactiveHeader();
  void ShowHoverHeader();
  C2DObject* InactiveHeader() const { return inactiveHeader_.get(); }
  C2DObject* HoverHeader() const { return hoverHeader_.get(); }
  // Inactive, with the default group shown.
  void Reset();
  void Disable() override { selectable_ = false; }
  void Enable() override { selectable_ = true; }
  bool IsEnabled() const { return selectable_; }
  bool IsActive() const { return active_; }
  std::int32_t TabId() const { return tabId_; }

  // Groups. A list ends at its first negative id; a later group of an id replaces the earlier.
  void AddGroup(std::int32_t group, std::span<const std::int32_t> buttons);
  // A group the tab never made keeps its id but shows an empty row.
  void ShowGroup(std::int32_t group) override;
  void ShowDefaultGroup();
  std::int32_t CurrentGroup() const { return currentGroup_; }
  std::int32_t PreviousGroup() const { return previousGroup_; }
  std::int32_t DefaultGroup() const { return defaultGroup_; }
  bool HasGroup(std::int32_t group) const { return groups_.contains(group); }
  // Where BACK leads from a group: 0 when the tab gave it none.
  std::int32_t ParentGroup(std::int32_t group) const;
  // The group a button opens; none when it opens none.
  std::int32_t TargetGroup(std::int32_t button) const;

  // Buttons. Reading the enabled or overlay state of an id makes its entry.
  void SetButtonSprite(std::int32_t id, std::unique_ptr<C2DObject> image);
  C2DObject* ButtonSprite(std::int32_t id) const;
  bool HasButtonImages() const { return !buttonImages_.empty(); }
  void SetButtonData(std::int32_t id, CDeskCommand* command);
  CDeskCommand* GetButtonData(std::int32_t id) const;
  void EnableButton(std::int32_t id) override { enabled_[id] = true; }
  void DisableButton(std::int32_t id) { enabled_[id] = false; }
  bool IsButtonEnabled(std::int32_t id) { return enabled_[id]; }
  void EnableAllButtons() override;
  void DisableAllButtons() override;
  bool AllButtonsAllowed() const { return allAllowed_; }
  void SetButtonState(std::int32_t id, std::int32_t overlay) override { overlay_[id] = overlay; }
  std::int32_t ButtonState(std::int32_t id) { return overlay_[id]; }
  void ClearButtonStates() override;
  // Every button with an enabled entry, and every one with an overlay entry, by id.
  const std::map<std::int32_t, bool>& EnabledStates() const { return enabled_; }
  const std::map<std::int32_t, std::int32_t>& OverlayStates() const { return overlay_; }

  // The row of the shown group as its last layout placed it.
  std::span<const DeskRowButton> ShownRow() const { return row_; }
  std::int32_t HoveredButton() const { return hoveredButton_; }
  std::int32_t ButtonUnderMouse() const { return buttonUnderMouse_; }
  std::int32_t GetPressedButton() const { return pressedButton_; }

  // The desk that holds the tab; null until a desk adds it.
  const CDesk* Desk() const { return desk_; }
  void SetDesk(const CDesk* desk) { desk_ = desk; }

  // Buttons the level script keeps as they are, and ones it holds disabled.
  std::set<std::int32_t> scriptEnabled;
  std::set<std::int32_t> scriptDisabled;
  std::set<std::int32_t>& ScriptEnabledButtons() override { return scriptEnabled; }
  std::set<std::int32_t>& ScriptDisabledButtons() override { return scriptDisabled; }

 protected:
  // The tab's own pictures.
  void SetHeaderImages(std::unique_ptr<C2DObject> inactive, std::unique_ptr<C2DObject> active,
                       std::unique_ptr<C2DObject> hover, std::unique_ptr<C2DObject> panel);
  // The command belongs to the tab; the returned pointer is for SetButtonData.
  CDeskCommand* AddCommand(std::unique_ptr<CDeskCommand> command);
  void SetParentGroup(std::int32_t group, std::int32_t parent) { parentGroups_[group] = parent; }
  void SetTargetGroup(std::int32_t button, std::int32_t group) { targetGroups_[button] = group; }
  void SetDefaultGroup(std::int32_t group) { defaultGroup_ = group; }
  void SetRow(std::int32_t rightEdgeX, std::int32_t y, std::int32_t spacing);

 private:
  // Places the shown group's buttons in their row, from the BACK button's width alone.
  void LayOutRow();

  std::map<std::int32_t, std::unique_ptr<C2DObject>> buttonImages_;
  std::map<std::int32_t, bool> enabled_;
  std::map<std::int32_t, std::int32_t> overlay_;
  std::map<std::int32_t, CDeskCommand*> commands_;
  std::vector<std::unique_ptr<CDeskCommand>> ownedCommands_;
  std::map<std::int32_t, std::vector<std::int32_t>> groups_;
  std::map<std::int32_t, std::int32_t> parentGroups_;
  std::map<std::int32_t, std::int32_t> targetGroups_;
  bool active_ = false;
  bool allAllowed_ = true;
  bool selectable_ = true;
  std::unique_ptr<C2DObject> inactiveHeader_;
  std::unique_ptr<C2DObject> activeHeader_;
  std::unique_ptr<C2DObject> hoverHeader_;
  std::unique_ptr<C2DObject> panel_;
  C2DObject* currentHeader_ = nullptr;
  platform::Point headerPosition_;
  platform::Point hoverHeaderPosition_;
  platform::Point panelPosition_;
  platform::Point currentHeaderPosition_;
  std::int32_t hoveredButton_ = kNoButton;
  std::int32_t buttonUnderMouse_ = kNoButton;
  std::int32_t pressedButton_ = kNoButton;
  std::int32_t currentGroup_ = kNoGroup;
  std::int32_t defaultGroup_ = kNoGroup;
  std::int32_t previousGroup_ = kNoGroup;
  std::int32_t rowRightEdgeX_ = 0;
  std::int32_t rowY_ = 0;
  std::int32_t rowSpacing_ = 0;
  std::int32_t tabId_ = 0;
  const CDesk* desk_ = nullptr;
  // The shown group's buttons that have images, in order; rebuilt by each layout.
  std::vector<DeskRowButton> row_;
};
