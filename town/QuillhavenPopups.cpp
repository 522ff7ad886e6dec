// The HUD pop-ups: signed numbers that float away from the desk's counters,
// and icons that leave a lot or the desk one after another and fade.
#include <algorithm>
#include <array>
#include <cstdint>
#include <utility>

#include "engine/core/DebugLog.h"
#include "engine/resources/Numeric.h"
#include "town/IntervalClock.h"
#include "town/ParameterNames.h"
#include "town/Quillhaven.h"

namespace {

using ScoreIcons = decltype(CQuillhaven::scoreIcons);

// How far an icon stands to the side of the point it leaves.
constexpr float kIconSideOffset = 25.0f;

// Every record moves and ages; one whose time has run out goes.
void AgePopups(PopupList& popups, float dt) {
  for (PopupRecord& popup : popups) {
    popup.timeToLive -= dt;
    popup.x += popup.dx * dt;
    popup.y += popup.dy * dt;
  }
  popups.remove_if([](const PopupRecord& popup) { return popup.timeToLive < 0.0f; });
}

// The front of the queue, if any, leaves for the end of the live list.
void EmitFront(PopupList& queue, PopupList& live) {
  if (!queue.empty()) {
    live.splice(live.end(), queue, queue.begin());
  }
}

// Fades out with the time left; a life of nothing (or less) shows nothing.
std::int32_t PopupAlpha(float timeToLive, float life) {
  if (!(life > 0.0f)) {
    return 0;
  }
  return std::clamp(TruncateTo<std::int32_t>(255.0 * static_cast<double>(timeToLive) / static_cast<double>(life)), 0,
                    255);
}

// An icon that leaves from (x, y) and moves and fades as the parameters say.
PopupRecord IconPopup(const std::array<float, kBankFloatCount>& fvars, std::int32_t kind, float x, float y) {
  return {kind, x, y, fvars[fIconPopupDx], fvars[fIconPopupDy], fvars[fIconPopupTtl], {}};
}

// Only the six icon kinds have pictures.
void DrawIcon(const ScoreIcons& icons, const PopupRecord& popup, float life) {
  if (popup.kind < 0 || static_cast<std::size_t>(popup.kind) >= icons.size()) {
    return;
  }
  if (C2DObject* icon = icons[static_cast<std::size_t>(popup.kind)].get()) {
    icon->RenderAt(popup.x, popup.y, 0.0f, static_cast<std::uint16_t>(PopupAlpha(popup.timeToLive, life)));
  }
}

// The newest is drawn first, so the oldest lies on top.
void DrawIcons(const ScoreIcons& icons, const PopupList& popups, float life) {
  std::for_each(popups.rbegin(), popups.rend(), [&](const PopupRecord& popup) { DrawIcon(icons, popup, life); });
}

void Append(PopupList& list, std::int32_t count, const PopupRecord& popup) {
  for (std::int32_t i = 0; i < count; ++i) {
    list.push_back(popup);
  }
}

}  // namespace

void CQuillhaven::SpawnPopup(std::int32_t kind, float x, float y, float dy, float value, bool withCurrencySign) {
  PopupRecord popup{kind, x, y, 0.0f, dy, fvars[fNumberPopupTtl], {}};
  if (kind >= kMoneyNumberPopup && kind <= kMaterialsNumberPopup) {
    const std::int64_t amount = TruncateTo<std::int32_t>(value);
    if (withCurrencySign && amount < 0) {
      popup.text = u"-" + FormatFigure(-amount, true, false);
    } else {
      popup.text = FormatFigure(amount, withCurrencySign, false);
      if (amount > 0) {
        popup.text.insert(popup.text.begin(), u'+');
      }
    }
    popup.x -= MeasureNumberText(popup.text) / 2.0f;
    popup.y -= GetNumberTextHeight() / 2.0f;
  }
  numberPopups.push_back(std::move(popup));
}

void CQuillhaven::QueueCounterPopups(float x, float y, float, float height, std::int32_t environmentCount,
                                     std::int32_t happinessCount) {
  const float w = scoreIcons[kStarPopup] ? static_cast<float>(scoreIcons[kStarPopup]->width) : 0.0f;
  Append(environmentPopupQueue, environmentCount,
         IconPopup(fvars, kEnvironmentPopup, x + w - kIconSideOffset, y - height));
  Append(happinessPopupQueue, happinessCount, IconPopup(fvars, kHappinessPopup, x - w - kIconSideOffset, y - height));
  // The first of each leaves at the next update.
  fvars[fCounterIconEmitElapsed] = data.Parameter(kIconPopupEmitTimeParameter);
}

void CQuillhaven::QueueLotPopups(std::int32_t lotId, float x, float y, float, float height, std::int32_t moneyCount,
                                 std::int32_t wattsCount) {
  const auto money = lotMoneyPopupQueue.find(lotId);
  const auto watts = lotWattsPopupQueue.find(lotId);
  if (money == lotMoneyPopupQueue.end() || watts == lotWattsPopupQueue.end()) {
    DebugLog(u"CQuillhaven::QueueLotPopups - no lot %d", lotId);
    return;
  }
  const float w = scoreIcons[kMoneyPopup] ? static_cast<float>(scoreIcons[kMoneyPopup]->width) : 0.0f;
  Append(money->second, moneyCount, IconPopup(fvars, kMoneyPopup, x - w - kIconSideOffset, y - height));
  Append(watts->second, wattsCount, IconPopup(fvars, kWattsPopup, x + w - kIconSideOffset, y - height));
  lotPopupsPending_ = lotPopupsPending_ || moneyCount > 0 || wattsCount > 0;
}

void CQuillhaven::SpawnIconPopups(std::int32_t kind, float x, float y, std::int32_t count) {
  if (kind == kWattsPopup) {
    Append(wattsPopupQueue, count, IconPopup(fvars, kind, x, y));
  } else if (kind == kMaterialsPopup) {
    Append(materialsPopupQueue, count, IconPopup(fvars, kind, x, y));
  } else {
    DebugLog(u"CQuillhaven::SpawnIconPopups - kind %d has no queue", kind);
  }
}

void CQuillhaven::UpdatePopups(float dt) {
  const float interval = data.Parameter(kIconPopupEmitTimeParameter);
  for (PopupList* live : {&numberPopups, &happinessPopups, &environmentPopups, &materialsPopups, &wattsPopups}) {
    AgePopups(*live, dt);
  }
  if (IntervalReached(fvars[fCounterIconEmitElapsed], interval, dt)) {
    EmitFront(happinessPopupQueue, happinessPopups);
    EmitFront(environmentPopupQueue, environmentPopups);
  }
  const bool emitLotIcons = IntervalReached(fvars[fLotIconEmitElapsed], interval, dt);
  // Most frames no lot has icons: the walk over every lot's lists waits for the next pay.
  if (lotPopupsPending_) {
    for (LotPopupLists* lists : {&lotMoneyPopups, &lotWattsPopups}) {
      for (auto& [lotId, live] : *lists) {
        AgePopups(live, dt);
      }
    }
    if (emitLotIcons) {
      bool pending = false;
      for (const auto& [queues, lists] : {std::pair{&lotMoneyPopupQueue, &lotMoneyPopups},
                                          std::pair{&lotWattsPopupQueue, &lotWattsPopups}}) {
        // Both maps are ordered by lot id: one walk pairs each queue with its list.
        auto live = lists->begin();
        for (auto& [lotId, queue] : *queues) {
          while (live != lists->end() && live->first < lotId) {
            ++live;
          }
          if (live != lists->end() && live->first == lotId) {
            EmitFront(queue, live->second);
            pending = pending || !queue.empty() || !live->second.empty();
          }
        }
      }
      lotPopupsPending_ = pending;
    }
  }
  if (IntervalReached(fvars[fMaterialsIconEmitElapsed], interval, dt)) {
    EmitFront(materialsPopupQueue, materialsPopups);
  }
  if (IntervalReached(fvars[fWattsIconEmitElapsed], interval, dt)) {
    EmitFront(wattsPopupQueue, wattsPopups);
  }
}

void CQuillhaven::RenderPopups() {
  const float iconLife = fvars[fIconPopupTtl];
  for (const PopupList* live : {&happinessPopups, &environmentPopups, &materialsPopups, &wattsPopups}) {
    DrawIcons(scoreIcons, *live, iconLife);
  }
  for (const auto& [lotId, money] : lotMoneyPopups) {
    DrawIcons(scoreIcons, money, iconLife);
    if (const auto watts = lotWattsPopups.find(lotId); watts != lotWattsPopups.end()) {
      DrawIcons(scoreIcons, watts->second, iconLife);
    }
  }
  const float numberLife = fvars[fNumberPopupTtl];
  for (auto popup = numberPopups.rbegin(); popup != numberPopups.rend(); ++popup) {
    if (popup->kind >= kMoneyNumberPopup && popup->kind <= kMaterialsNumberPopup) {
      DrawNumberText(popup->kind - kMoneyNumberPopup + 1, popup->text, popup->x, popup->y,
                     PopupAlpha(popup->timeToLive, numberLife));
    } else {
      DrawIcon(scoreIcons, *popup, numberLife);
    }
  }
}
