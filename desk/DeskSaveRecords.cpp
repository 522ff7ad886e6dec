// What the desk's saved state keeps of the desk and of each tab besides its buttons.
#include "desk/Desk.h"
#include "desk/DeskTab.h"

void CDesk::RestoreTabIndices(std::int32_t activeTabIndex, std::int32_t hoveredHeader) {
  activeTabIndex_ = activeTabIndex;
  hoveredHeader_ = hoveredHeader;
}

DeskTabRecord CDeskTab::Record() const {
  return {active_, selectable_, hoveredButton_, pressedButton_, currentGroup_, previousGroup_, allAllowed_};
}

void CDeskTab::RestoreRecord(const DeskTabRecord& record) {
  active_ = record.active;
  selectable_ = record.selectable;
  hoveredButton_ = record.hoveredButton;
  pressedButton_ = record.pressedButton;
  currentGroup_ = record.currentGroup;
  previousGroup_ = record.previousGroup;
  allAllowed_ = record.allAllowed;
}
