// The town's frame: its update, its drawing and the player's clicks.
#include "engine/app/Shell.h"
#include "engine/core/AppState.h"
#include "engine/resources/Numeric.h"
#include "engine/sound/SoundManager.h"
#include "engine/ui/ButtonBox.h"
#include "engine/ui/Dialogue.h"
#include "engine/ui/InterfaceManager.h"
#include "engine/ui/PopupManager.h"
#include "town/GameEvents.h"
#include "town/Lot.h"
#include "town/Quillhaven.h"

namespace {

constexpr std::int32_t kDistrictTab = 2;

void PlaySound(std::u16string_view path) {
  if (gSoundManager != nullptr) {
    gSoundManager->Play(path, false, nullptr);
  }
}

}  // namespace

void CQuillhaven::Update(float dt) {
  // The first frame after the town was built only starts the clock afresh,
  // so that the loading time does not count.
  if (firstUpdate) {
    firstUpdate = false;
    ResetFrameClock();
    return;
  }
  CPuzzle::Update(dt);
  // Under the pause veil the town's time stands still.
  if (gPopupManager != nullptr && gPopupManager->DimState() != CPopupManager::kNoDim) {
    return;
  }
  UpdateFlowerEffect(dt);
  // While a box is up, vehicles keep coming and driving, but no corner is looked at.
  UpdateSpawnClocks(dt);
  if (gPopupManager != nullptr && gPopupManager->IsActive()) {
    return;
  }
  // A finished level tells its script every frame until the player goes on.
  if (bvars[bLevelFinished]) {
    UpdateTraffic();
    UpdateResourceCounters(dt);
    ScriptNotify(EVENT_LEVEL_END, nullptr, -1);
    return;
  }
  if (bvars[bInputEnabled] || !allowedLots.empty()) {
    ClearLotHighlights();
    const auto x = TruncateTo<std::int16_t>(gMouseX);
    const auto y = TruncateTo<std::int16_t>(gMouseY);
    if (!(desk && desk->HitTest(x, y))) {
      for (CLot* lot : lots) {
        if (!allowedLots.empty() && !allowedLots.contains(lot->LotId())) {
          continue;
        }
        if (lot->HitTest(x, y, true, false) && !lot->IsSelected()) {
          lot->SetHovered(true);
          if (bvars[bRelocatingFacility] && lot->IsEmpty()) {
            const auto facility = static_cast<std::size_t>(ivars[iRelocateFacility]);
            lot->SetOverlayIcon(facility < facilityImages.size() ? facilityImages[facility].get() : nullptr);
          }
          break;
        }
      }
    }
  }
  // A conversation or a screen fade holds the town's clock; the streets go on.
  const bool talking = gDialogue != nullptr && gDialogue->IsActive();
  const bool fading = gInterfaceManager != nullptr && gInterfaceManager->GetFadeDirection() != FadeDirection::kNone;
  if (talking || fading) {
    UpdateTraffic();
    UpdateResourceCounters(dt);
    return;
  }
  UpdateTraffic();
  UpdateResourceCounters(dt);
}

void CQuillhaven::UpdateResourceCounters(float dt) {
  const bool wasHover = bvars[bMenuButtonHover];
  bvars[bMenuButtonHover] =
      platform::Contains(menuButtonRect, TruncateTo<std::int16_t>(gMouseX), TruncateTo<std::int16_t>(gMouseY));
  if (bvars[bMenuButtonHover] && !wasHover) {
    PlaySound(kButtonOverSound);
  }
  UpdatePopups(dt);
}

void CQuillhaven::Render() {
  CPuzzle::Render();
  RenderFlowerEffect();
  C2DObject* button = bvars[bMenuButtonHover] ? menuButtonHoverImage.get() : menuButtonImage.get();
  if (button != nullptr) {
    button->RenderAt(static_cast<float>(menuButtonRect.left), static_cast<float>(menuButtonRect.top), 0.0f,
                     CSceneObject::kKeepAlpha);
  }
  RenderPopups();
}

void CQuillhaven::OnMouseDown(std::int16_t x, std::int16_t y) {
  if (platform::Contains(menuButtonRect, x, y)) {
    PlaySound(kButtonClickSound);
    if (gPopupManager != nullptr) {
      gPopupManager->ShowBox(kInGameMenuBox, {}, false);
    }
  }
  if (!bvars[bInputEnabled] && allowedLots.empty()) {
    return;
  }
  if (CLot* lot = LotAtPoint(x, y)) {
    SelectLot(lot, -1);
    return;
  }
  if (bvars[bRelocatingFacility]) {
    CancelRelocateFacility();
  }
  DeselectLot();
  if (bvars[bInputEnabled]) {
    PlaySound(kTabClickSound);
    if (desk) {
      desk->SelectTab(kDistrictTab, false);
    }
  }
}

// The day's pay comes with the town's clock; until then a day pays nothing.
void CQuillhaven::UpdateDailyIncome(bool) {}
