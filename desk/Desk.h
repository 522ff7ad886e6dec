#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "desk/DeskTab.h"
#include "engine/scene/2DObject.h"
#include "platform/Rect.h"

// The mayor's desk: a strip along the top, a closed panel along the bottom
// while no tab is open, and the tabs, whose headers stand side by side on a
// baseline and whose panels all lie where the closed panel lies. At most one
// tab is active; the index of a tab is its id.
class CDesk {
 public:
  CDesk();
  virtual ~CDesk();
  CDesk(const CDesk&) = delete;
  CDesk& operator=(const CDesk&) = delete;

  virtual void Render();
  virtual void Update(float dt);
  // Whether the point lies on the desk: its strip, its panel or a header.
  virtual bool HitTest(std::int16_t x, std::int16_t y);

  // With placeHeader, the tab's header goes right of the last one and its panel where the closed panel is.
  void AddTab(std::unique_ptr<CDeskTab> tab, bool placeHeader);
  // Null for an index that names no tab.
  CDeskTab* GetTab(std::int32_t index) const;
  std::int32_t TabCount() const { return static_cast<std::int32_t>(tabs_.size()); }
  // An index that names no tab changes nothing.
  void SelectTab(std::int32_t index, bool keepGroup);
  // No tab active; every tab shows its default group.
  void DeselectTabs();
  void DisableTabs();
  void EnableTabs();
  void UpdateButtons();
  // The active tab's pressed button; none while no tab is active.
  std::int32_t GetPressedButton() const;
  std::int32_t GetActiveTabIndex() const { return activeTabIndex_; }
  CDeskTab* ActiveTab() const { return activeTab_; }
  // A click on a selectable header: true when a header took it.
  bool TabHeaderClick(std::int16_t x, std::int16_t y);
  void HoverTabHeaders(std::int16_t x, std::int16_t y);
  void ResetTabHeaders();
  std::int32_t HoveredHeader() const { return hoveredHeader_; }
  // The active tab's press; false while no tab is active.
  bool ButtonPress(std::int16_t x, std::int16_t y);
  // The y of the closed panel's middle, where the tabs centre their progress boxes.
  std::int32_t ClosedDeskCentre() const { return closedDeskCentre_; }

 protected:
  void SetTopImage(std::unique_ptr<C2DObject> image, std::int32_t x, std::int32_t y);
  void SetClosedDeskImage(std::unique_ptr<C2DObject> image, std::int32_t x, std::int32_t y);
  void SetHeaderLine(std::int32_t firstX, std::int32_t baselineY);
  void SetClosedDeskCentre(std::int32_t y) { closedDeskCentre_ = y; }
  C2DObject* TopImage() const { return topImage_.get(); }
  C2DObject* ClosedDeskImage() const { return closedDeskImage_.get(); }
  // The saved indices back; the tab itself is selected again by its own record.
  void RestoreTabIndices(std::int32_t activeTabIndex, std::int32_t hoveredHeader);


 private:
  std::vector<std::unique_ptr<CDeskTab>> tabs_;
  CDeskTab* activeTab_ = nullptr;
  std::unique_ptr<C2DObject> topImage_;
  std::unique_ptr<C2DObject> closedDeskImage_;
  platform::Point topPosition_;
  platform::Point closedDeskPosition_;
  std::int32_t closedDeskCentre_ = 0;
  std::int32_t activeTabIndex_ = -1;
  std::int32_t hoveredHeader_ = -1;
  std::int32_t nextHeaderX_ = 0;
  std::int32_t headerBaselineY_ = 0;
};
