/*
 * Runs an unseen area that reacts to the mouse. Update compares the mouse with the area, and
 * hovered_ makes entering and leaving act once each: entering shows the target object and starts
 * hoverSound, leaving goes through ResetHover, which undoes both. OnClick swaps the hover sound
 * for the click sound.
 */
#include "engine/scene/HotSpot.h"

#include <cstdint>

#include "engine/core/AppState.h"
#include "engine/resources/Numeric.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Tags.h"
#include "engine/sound/SoundManager.h"
#include "engine/ui/InterfaceManager.h"
#include "engine/ui/PopupManager.h"

namespace {

// The hover follows the mouse only while the player's input counts and no box is up.
bool HoverAllowed() {
  return !PopupBoxActive() && gInterfaceManager != nullptr && gInterfaceManager->IsInputAllowed();
}

}  // namespace

CHotSpot::CHotSpot() : C2DObject(kHotSpotTag) {
  position = kUnplacedPosition;
  defaultCursor = 1;
}

// Looked up by name at each use, so no pointer is held that could outlive its object.
CSceneObject* CHotSpot::HoverTarget() const {
  // An empty name would match the scene's first object.
  if (hoverObject.empty() || gCurrentScene == nullptr) {
    return nullptr;
  }
  return gCurrentScene->FindObject(hoverObject, 1, 0);
}

void CHotSpot::Update(float dt) {
  C2DObject::Update(dt);
  // Leaves hovered_ as it was: a hover under way is frozen, not ended, while a box is up or input
  // is off.
  if (!HoverAllowed()) {
    return;
  }
  const auto x = TruncateTo<std::int16_t>(gMouseX);
  const auto y = TruncateTo<std::int16_t>(gMouseY);
  if (Contains(x, y, true) && HasEvent()) {
    // Without this the sound would start again on each Update while the mouse stays inside.
    if (hovered_) {
      return;
    }
    hovered_ = true;
    if (CSceneObject* target = HoverTarget()) {
      target->Show();
    }
    if (gSoundManager != nullptr && !hoverSound.empty()) {
      gSoundManager->Play(hoverSound, hoverSoundLoops, nullptr);
    }
  } else {
    ResetHover();
  }
}

// Does nothing unless hovered, so it can be called at any time without hiding an object this spot
// did not show.
void CHotSpot::ResetHover() {
  if (!hovered_) {
    return;
  }
  hovered_ = false;
  if (CSceneObject* target = HoverTarget()) {
    target->Hide();
  }
  if (gSoundManager != nullptr && !hoverSound.empty()) {
    gSoundManager->Stop(hoverSound);
  }
}

void CHotSpot::OnClick() {
  if (gSoundManager == nullptr) {
    return;
  }
  // hovered_ stays set, so the hover sound does not return until the mouse has left and come back.
  if (!hoverSound.empty()) {
    gSoundManager->Stop(hoverSound);
  }
  if (!clickSound.empty()) {
    gSoundManager->Play(clickSound, false, nullptr);
  }
}

void CHotSpot::CopyFrom(const CSceneObject& other) {
  C2DObject::CopyFrom(other);
  if (const auto* spot = dynamic_cast<const CHotSpot*>(&other)) {
    hoverObject = spot->hoverObject;
    hoverSound = spot->hoverSound;
    clickSound = spot->clickSound;
    hoverSoundLoops = spot->hoverSoundLoops;
  }
}

void CHotSpot::VisitSubRecords(RecordVisitor& visitor) {
  C2DObject::VisitSubRecords(visitor);
  visitor.SubRecord(kHotSpotRecordTag, CountRule::kCounted, [this](RecordVisitor& fields) {
    fields.Text("hoverObject", hoverObject, kHoverObjectUnits);
    fields.Text("hoverSound", hoverSound, kSoundNameUnits);
    fields.Text("clickSound", clickSound, kSoundNameUnits);
    fields.Flag("hoverSoundLoops", hoverSoundLoops);
    fields.Text("keyName", keyName, kHotSpotKeyUnits);
  });
}
