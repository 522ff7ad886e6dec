// The desk: its tabs, their headers and the routing of presses to the active tab.
#include "desk/Desk.h"

#include <utility>

#include "engine/core/DebugLog.h"

namespace {

void PlaceAndDraw(C2DObject& image, platform::Point at) {
  image.RenderAt(static_cast<float>(at.x), static_cast<float>(at.y), 0.0f, CSceneObject::kKeepAlpha);
}

// The hit test takes only the point, so the picture is moved to its place first; the answer then
// does not depend on where, or whether, it was last drawn.
bool PlaceAndHit(C2DObject* image, platform::Point at, std::int16_t x, std::int16_t y) {
  if (image == nullptr) {
    return false;
  }
  image->position.x = static_cast<float>(at.x);
  image->position.y = static_cast<float>(at.y);
  return image->HitTest(x, y, true, false);
}

}  // namespace

CDesk::CDesk() = default;

// The active pointer is cleared before the tabs go, so it never points at a destroyed tab; the
// tabs are then destroyed from last to first.
CDesk::~CDesk() {
  topImage_.reset();
  closedDeskImage_.reset();
  activeTab_ = nullptr;
  while (!tabs_.empty()) {
    tabs_.pop_back();
  }
}

void CDesk::SetTopImage(std::unique_ptr<C2DObject> image, std::int32_t x, std::int32_t y) {
  topImage_ = std::move(image);
  topPosition_ = {x, y};
}

void CDesk::SetClosedDeskImage(std::unique_ptr<C2DObject> image, std::int32_t x, std::int32_t y) {
  closedDeskImage_ = std::move(image);
  closedDeskPosition_ = {x, y};
}

// Set this line and the closed panel's place before adding tabs with placed headers: AddTab reads
// both at once and does not move earlier tabs.
void CDesk::SetHeaderLine(std::int32_t firstX, std::int32_t baselineY) {
  nextHeaderX_ = firstX;
  headerBaselineY_ = baselineY;
}

void CDesk::AddTab(std::unique_ptr<CDeskTab> tab, bool placeHeader) {
  tab->SetDesk(this);
  if (placeHeader) {
    const C2DObject* inactive = tab->InactiveHeader();
    const C2DObject* hover = tab->HoverHeader();
    const std::int32_t inactiveHeight = inactive != nullptr ? inactive->height : 0;
    const std::int32_t hoverHeight = hover != nullptr ? hover->height : 0;
    // Headers of different heights share their bottom edge. With the baseline at 700, an inactive
    // picture 30 high goes to y 670 and a hover picture 36 high to y 664. The next header's x
    // moves on by the inactive width alone; a missing picture counts as 0.
    tab->SetHeaderPosition(nextHeaderX_, headerBaselineY_ - inactiveHeight, closedDeskPosition_.x,
                           closedDeskPosition_.y);
    tab->SetHoverHeaderPosition(nextHeaderX_, headerBaselineY_ - hoverHeight);
    nextHeaderX_ += inactive != nullptr ? inactive->width : 0;
  }
  tabs_.push_back(std::move(tab));
}

CDeskTab* CDesk::GetTab(std::int32_t index) const {
  if (index < 0 || index >= TabCount()) {
    return nullptr;
  }
  return tabs_[static_cast<std::size_t>(index)].get();
}

// The old tab is switched off before the new one is switched on, so selecting the active tab again
// runs both steps on it. The index changes last: during these calls ActiveTab already gives the
// new tab, GetActiveTabIndex still the old index.
void CDesk::SelectTab(std::int32_t index, bool keepGroup) {
  CDeskTab* tab = GetTab(index);
  if (tab == nullptr) {
    return;
  }
  if (activeTab_ != nullptr) {
    activeTab_->SetActive(false, keepGroup);
  }
  activeTab_ = tab;
  tab->SetActive(true, keepGroup);
  tab->UpdateButtons();
  activeTabIndex_ = index;
}

void CDesk::DeselectTabs() {
  activeTab_ = nullptr;
  activeTabIndex_ = -1;
  for (const auto& tab : tabs_) {
    tab->Reset();
  }
}

void CDesk::DisableTabs() {
  for (const auto& tab : tabs_) {
    tab->Disable();
  }
}

void CDesk::EnableTabs() {
  for (const auto& tab : tabs_) {
    tab->Enable();
  }
}

void CDesk::UpdateButtons() {
  for (const auto& tab : tabs_) {
    tab->UpdateButtons();
  }
}

std::int32_t CDesk::GetPressedButton() const {
  return activeTab_ != nullptr ? activeTab_->GetPressedButton() : kNoButton;
}

void CDesk::ResetTabHeaders() {
  hoveredHeader_ = -1;
  for (const auto& tab : tabs_) {
    if (!tab->IsActive() && tab->InactiveHeader() != nullptr) {
      tab->ShowInactiveHeader();
    }
  }
}

// Resetting first leaves at most one header in its hover look. Where headers overlap, the tab
// added first wins.
void CDesk::HoverTabHeaders(std::int16_t x, std::int16_t y) {
  ResetTabHeaders();
  for (std::int32_t index = 0; index < TabCount(); ++index) {
    CDeskTab& tab = *tabs_[static_cast<std::size_t>(index)];
    if (tab.IsEnabled() && !tab.IsActive() && tab.HeaderHit(x, y)) {
      tab.ShowHoverHeader();
      hoveredHeader_ = index;
      return;
    }
  }
}

bool CDesk::TabHeaderClick(std::int16_t x, std::int16_t y) {
  for (const auto& tab : tabs_) {
    if (!tab->IsEnabled() || !tab->HeaderHit(x, y)) {
      continue;
    }
    if (!tab->IsActive() && tab->CanSelect()) {
      // TabId must equal the tab's position in the list, since SelectTab looks it up by index.
      SelectTab(tab->TabId(), false);
    }
    // A header that is already active or cannot be selected still takes the click.
    return true;
  }
  return false;
}

bool CDesk::ButtonPress(std::int16_t x, std::int16_t y) {
  DebugLog(u"CDesk::ButtonPress");
  return activeTab_ != nullptr && activeTab_->ButtonPress(x, y);
}

bool CDesk::HitTest(std::int16_t x, std::int16_t y) {
  if (PlaceAndHit(topImage_.get(), topPosition_, x, y)) {
    return true;
  }
  const bool panelHit = activeTab_ == nullptr ? PlaceAndHit(closedDeskImage_.get(), closedDeskPosition_, x, y)
                                              : activeTab_->PanelHit(x, y);
  if (panelHit) {
    return true;
  }
  // Headers of disabled tabs count here too, unlike in TabHeaderClick.
  for (const auto& tab : tabs_) {
    if (tab->HeaderHit(x, y)) {
      return true;
    }
  }
  return false;
}

void CDesk::Update(float dt) {
  for (const auto& tab : tabs_) {
    tab->Update(dt);
  }
}

void CDesk::Render() {
  if (topImage_) {
    PlaceAndDraw(*topImage_, topPosition_);
  }
  // Pointer and index must both say that no tab is open; an index that is set without an active
  // tab keeps the closed panel hidden.
  if (activeTab_ == nullptr && activeTabIndex_ == -1 && closedDeskImage_) {
    PlaceAndDraw(*closedDeskImage_, closedDeskPosition_);
  }
  for (const auto& tab : tabs_) {
    tab->Render();
  }
}
