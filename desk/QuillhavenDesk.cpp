// The town's desk: its pictures and tabs, its frame and the overlays of its buttons.
#include "desk/QuillhavenDesk.h"

#include <memory>

#include "desk/StructureTab.h"
#include "engine/core/AppState.h"
#include "engine/core/DebugLog.h"
#include "engine/resources/CodeRequests.h"
#include "engine/resources/Numeric.h"
#include "engine/sound/SoundManager.h"
#include "town/Quillhaven.h"

// Static, so the requests can be gathered while no desk exists; RegisterDeskClasses calls it when
// it puts the creators in place. A picture the constructor makes belongs in these lists too.
void CQuillhavenDesk::AddCodeRequests(CodeRequests& requests) {
  requests.AddImages(u"the desk", {kTopImage, kClosedDeskImage, kDayFillImage, kDayFrameImage, kTickImage});
  // One loop serves bars and meters because each list has three entries. A fourth meter would need
  // a loop of its own up to kMeterCount, as the constructor has.
  for (std::size_t i = 0; i < kBarCount; ++i) {
    requests.AddImages(u"the desk", {kBarImages[i], kBarTipImages[i], kMeterImages[i]});
  }
  requests.AddSounds(u"the desk", {kTabOverSound, CDeskTab::kButtonOverSound});
  CStructureTab::AddCodeRequests(requests);
}

CQuillhavenDesk::CQuillhavenDesk(CQuillhaven& town) : town_(town) {
  SetTopImage(MakeImage(kTopImage), 0, 0);
  std::unique_ptr<C2DObject> closed = MakeImage(kClosedDeskImage);
  const std::int32_t closedHeight = closed->height;
  // Puts the closed desk flush with the bottom of the screen: a picture 100 high stands at y 668
  // and has its centre at 718.
  const std::int32_t closedY = kScreenHeight - closedHeight;
  SetClosedDeskImage(std::move(closed), 0, closedY);
  SetClosedDeskCentre(kScreenHeight - closedHeight / 2);
  SetHeaderLine(kFirstHeaderX, closedY);
  AddTab(std::make_unique<CStructureTab>(town), true);
  // The pictures must be in place before PreGameInit, because LayoutTickMarks divides the width of
  // the day bar's picture.
  for (std::size_t i = 0; i < kBarCount; ++i) {
    bars_[i] = MakeImage(kBarImages[i]);
    barTips_[i] = MakeImage(kBarTipImages[i]);
  }
  dayFill_ = MakeImage(kDayFillImage);
  dayFrame_ = MakeImage(kDayFrameImage);
  for (std::size_t i = 0; i < kMeterCount; ++i) {
    meters_[i] = MakeImage(kMeterImages[i]);
  }
  // The level's page is loaded once the town knows its days.
  calendar_ = std::make_unique<C2DObject>();
  tick_ = MakeImage(kTickImage);
}

CQuillhavenDesk::~CQuillhavenDesk() {
  // The index is tested before it is lowered, so the body sees 2, 1, 0 and the unsigned counter
  // never wraps inside it.
  for (std::size_t i = kBarCount; i-- > 0;) {
    barTips_[i].reset();
    bars_[i].reset();
  }
  dayFill_.reset();
  dayFrame_.reset();
  for (std::unique_ptr<C2DObject>& meter : meters_) {
    meter.reset();
  }
  calendar_.reset();
  tick_.reset();
}

CLotObserver* CQuillhavenDesk::LotObserver() { return GetTab(kStructureTab); }

void CQuillhavenDesk::PreGameInit() {
  DebugLog(u"CQuillhavenDesk::PreGameInit");
  LayoutTickMarks();
  UpdateCalendar();
}

std::int32_t CQuillhavenDesk::GetCurrentGroup(std::int32_t tab) const {
  const CDeskTab* found = GetTab(tab);
  return found != nullptr ? found->CurrentGroup() : kNoGroup;
}

void CQuillhavenDesk::ShowGroup(std::int32_t tab, std::int32_t group) {
  if (CDeskTab* found = GetTab(tab)) {
    found->ShowGroup(group);
  }
}

void CQuillhavenDesk::ShowPreviousGroup(std::int32_t tab) {
  if (CDeskTab* found = GetTab(tab)) {
    found->ShowPreviousGroup();
  }
}

void CQuillhavenDesk::ShowDefaultGroup(std::int32_t tab) {
  if (CDeskTab* found = GetTab(tab)) {
    found->ShowDefaultGroup();
  }
}

void CQuillhavenDesk::Update(float dt) {
  // Read before either call below can change the hovered header, so that the sound plays on the
  // change and not on every frame. Going from header 0 to 1 sounds, resting on 1 does not, and
  // leaving to -1 is silent.
  const std::int32_t before = HoveredHeader();
  CDesk::Update(dt);
  HoverTabHeaders(TruncateTo<std::int16_t>(gMouseX), TruncateTo<std::int16_t>(gMouseY));
  if (HoveredHeader() != -1 && HoveredHeader() != before && gSoundManager != nullptr) {
    gSoundManager->Play(kTabOverSound, false, nullptr);
  }
  UpdateHoverFlags();
  UpdateLowResourceFlash(dt);
}

void CQuillhavenDesk::Render() {
  // The order of the calls is the order of painting: the bars go over the meters, the ticks over
  // the bars, and the counters over the meters whose places they share.
  CDesk::Render();
  RenderOverlays();
  RenderMeters();
  RenderBars();
  RenderTickMarks();
  RenderCounters();
  RenderTooltip();
  RenderGoals();
  RenderLevelLine();
  RenderCalendar();
}

// A disabled button shows a lock while it is locked, else a check mark once
// it is done; short money or materials show nothing here.
void CQuillhavenDesk::RenderOverlays() {
  CDeskTab* tab = ActiveTab();
  if (tab == nullptr) {
    return;
  }
  for (const DeskRowButton& button : tab->ShownRow()) {
    if (tab->IsButtonEnabled(button.id)) {
      continue;
    }
    const std::int32_t flags = tab->ButtonState(button.id);
    C2DObject* icon = nullptr;
    std::int32_t inset = 0;
    // The lock is tested first, so a button that carries both flags shows the lock.
    if ((flags & kOverlayLocked) != 0) {
      icon = town_.lockedIcon.get();
      inset = 6;
    } else if ((flags & kOverlayDone) != 0) {
      icon = town_.checkmarkIcon.get();
      inset = 4;
    }
    if (icon == nullptr) {
      continue;
    }
    const auto buttonX = TruncateTo<std::int32_t>(button.image->position.x);
    const auto buttonY = TruncateTo<std::int32_t>(button.image->position.y);
    // The icon's own height plays no part in y. With an icon 20 wide, a button 60 wide at x 100
    // and an inset of 6, x is 10 + 30 + 100 - 6 = 134. Odd sizes lose their half pixel in the
    // integer division.
    const std::int32_t x = icon->width / 2 + button.image->width / 2 + buttonX - inset;
    const std::int32_t y = button.image->height / 2 + buttonY - inset;
    icon->RenderAt(static_cast<float>(x), static_cast<float>(y), 0.0f, CSceneObject::kKeepAlpha);
  }
}
