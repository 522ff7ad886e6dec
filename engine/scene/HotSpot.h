#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "engine/scene/2DObject.h"

// The name of the object a hot spot shows while hovered, and the key it is bound to, with their terminators.
inline constexpr size_t kHoverObjectUnits = 256;
inline constexpr size_t kHotSpotKeyUnits = 32;

// An invisible clickable area (its hit rectangle or polygon). While the mouse
// is over it and it has something to run, it shows another object of the
// scene and plays a sound; a click plays its click sound; it can be bound to
// Escape ("VK_ESCAPE") or Return ("VK_RETURN").
class CHotSpot : public C2DObject {
 public:
  CHotSpot();

  // The image's update, then the hover.
  void Update(float dt) override;
  // Stops the hover sound and plays the click sound.
  void OnClick() override;
  // The image's settings, the names and the loop flag; not the key.
  void CopyFrom(const CSceneObject& other) override;
  // 'SPRT', then 'HOTS'.
  void VisitSubRecords(RecordVisitor& visitor) override;
  // A hot spot has no image, so it is never drawn.
  bool LoadImage(std::u16string_view) override { return false; }

  // Leaves the hovered state: hides the hover object and stops the hover sound.
  void ResetHover();
  bool IsHovered() const { return hovered_; }

  // A part of the name of the object shown while hovered; empty: none.
  std::u16string hoverObject;
  std::u16string hoverSound;
  std::u16string clickSound;
  // "VK_ESCAPE" or "VK_RETURN" bind the spot to that key.
  std::u16string keyName;
  bool hoverSoundLoops = false;

 private:
  // The object the spot shows, in the current scene; none for an empty name.
  CSceneObject* HoverTarget() const;

  bool hovered_ = false;
};
