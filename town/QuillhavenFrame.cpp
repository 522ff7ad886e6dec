// The town's frame: its update, its drawing and the player's clicks.
#include "engine/app/Shell.h"
#include "engine/core/AppState.h"
#include "engine/resources/Numeric.h"
#include "engine/ui/ButtonBox.h"
#include "engine/ui/Dialogue.h"
#include "engine/ui/InterfaceManager.h"
#include "engine/ui/PopupManager.h"
#include "town/DeskIds.h"
#include "town/GameEvents.h"
#include "town/Lot.h"
#include "town/Quillhaven.h"
#include "town/TownPoints.h"
#include "town/TownSounds.h"

namespace {

// The continue prompt: its box centred in the band below the town, its text in the desk's font.
constexpr int kContinueBandTop = 670;
constexpr int kContinueBandHeight = 98;
constexpr platform::Rect kContinueTextRect{20, 690, 1004, 748};
constexpr int kContinueFont = 8;
constexpr int kContinueColour = 1;
// From this level on the prompt stays; before it, it blinks with the cursor.
constexpr std::int32_t kLastBlinkingLevel = 3;

bool DialogueOrFadeShown() {
  const bool talking = gDialogue != nullptr && gDialogue->IsActive();
  const bool fading = gInterfaceManager != nullptr && gInterfaceManager->GetFadeDirection() != FadeDirection::kNone;
  return talking || fading;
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
  if (bvars[bScriptPause]) {
    fvars[fPauseElapsed] += dt;
    if (fvars[fPauseElapsed] >= fvars[fPauseTime]) {
      ScriptNotify(EVENT_PAUSE_FINISHED, nullptr, -1);
    }
  }
  // A finished level tells its script every frame until the player goes on.
  if (bvars[bLevelFinished]) {
    UpdateTraffic();
    UpdateResourceCounters(dt);
    ScriptNotify(EVENT_LEVEL_END, nullptr, -1);
    return;
  }
  UpdateLotHover();
  // A conversation or a screen fade holds the town's clock; the streets go on.
  if (!DialogueOrFadeShown()) {
    UpdateResearch(dt);
    UpdateMaterialsPurchase(dt);
    UpdateCreditSale(dt);
    UpdateDistrictUpgradePurchase(dt);
    UpdateDayClock(dt);
  }
  UpdateTraffic();
  UpdateResourceCounters(dt);
}

void CQuillhaven::UpdateLotHover() {
  if (!bvars[bInputEnabled] && allowedLots.empty()) {
    return;
  }
  ClearLotHighlights();
  const auto x = TruncateTo<std::int16_t>(gMouseX);
  const auto y = TruncateTo<std::int16_t>(gMouseY);
  if (desk && desk->HitTest(x, y)) {
    return;
  }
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

void CQuillhaven::UpdateResourceCounters(float dt) {
  if (desk) {
    desk->Update(dt);
  }
  const bool wasHover = bvars[bMenuButtonHover];
  bvars[bMenuButtonHover] =
      platform::Contains(menuButtonRect, TruncateTo<std::int16_t>(gMouseX), TruncateTo<std::int16_t>(gMouseY));
  if (bvars[bMenuButtonHover] && !wasHover) {
    PlayTownSound(kButtonOverSound);
  }
  for (const auto& [id, arrow] : arrowPointers) {
    arrow->Update(dt);
  }
  UpdatePopups(dt);
  UpdateCounters(dt);
}

void CQuillhaven::Render() {
  CPuzzle::Render();
  RenderFlowerEffect();
  if (desk) {
    desk->Render();
  }
  C2DObject* button = bvars[bMenuButtonHover] ? menuButtonHoverImage.get() : menuButtonImage.get();
  if (button != nullptr) {
    button->RenderAt(static_cast<float>(menuButtonRect.left), static_cast<float>(menuButtonRect.top), 0.0f,
                     CSceneObject::kKeepAlpha);
  }
  for (const auto& [id, arrow] : arrowPointers) {
    arrow->RenderAt(arrow->position.x, arrow->position.y, arrow->position.z, CSceneObject::kKeepAlpha);
  }
  RenderPopups();
  if (GetScriptWaitEvent() != EVENT_CLICK) {
    return;
  }
  if (continueBox) {
    const int x = (1024 - continueBox->width) / 2;
    const int y = kContinueBandTop + (kContinueBandHeight - continueBox->height) / 2;
    continueBox->RenderAt(static_cast<float>(x), static_cast<float>(y), 0.0f, CSceneObject::kKeepAlpha);
  }
  if (gInterfaceManager != nullptr && (gInterfaceManager->BlinkFlag() || ivars[iLevel] > kLastBlinkingLevel)) {
    gInterfaceManager->DrawTextInRect(kContinueFont, kContinueTextRect, kContinueColour, data.DeskText(u"continue"),
                                      255, kTextCentre | kTextMiddle);
  }
}

void CQuillhaven::OnMouseDown(std::int16_t x, std::int16_t y) {
  // A script that waits for a click takes it, whatever the player's input may do.
  if (GetScriptWaitEvent() == EVENT_CLICK) {
    ScriptNotify(EVENT_CLICK, nullptr, -1);
    return;
  }
  if (platform::Contains(menuButtonRect, x, y)) {
    PlayTownSound(kButtonClickSound);
    if (gPopupManager != nullptr) {
      gPopupManager->ShowBox(kInGameMenuBox, {}, false);
    }
  }
  if (bvars[bScriptPause]) {
    return;
  }
  const bool deskHit = desk && desk->HitTest(x, y);
  if (desk && desk->TabHeaderClick(x, y)) {
    if (desk->GetActiveTabIndex() == kDistrictTab) {
      desk->ShowDefaultGroup(kDistrictTab);
      desk->UpdateButtons();
    }
    PlayTownSound(kTabClickSound);
    ScriptNotify(EVENT_TAB_PRESS, nullptr, -1);
    return;
  }
  // The pressed button's action has run before the script hears of the press.
  if (desk && desk->ButtonPress(x, y)) {
    PlayTownSound(kButtonClickSound);
    ScriptNotify(EVENT_BUTTON_PRESS, nullptr, -1);
    return;
  }
  if (deskHit) {
    PlayTownSound(kTabClickSound);
    return;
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
    PlayTownSound(kTabClickSound);
    if (desk) {
      desk->SelectTab(kDistrictTab, false);
    }
  }
}
