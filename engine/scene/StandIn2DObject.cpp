/*
 * Reads a hot spot's key text out of its records; the view borrows that text and is empty for
 * other objects.
 */
#include "engine/scene/StandIn2DObject.h"

#include <string>

#include "engine/scene/Tags.h"

std::u16string_view HotSpotKeyName(const CSceneObject& object) {
  const auto* spot = object.TypeTag() == kHotSpotTag ? dynamic_cast<const CStandIn2DObject*>(&object) : nullptr;
  const std::u16string* key = spot != nullptr ? spot->Records().FindText(kHotSpotKeyField) : nullptr;
  return key != nullptr ? std::u16string_view(*key) : std::u16string_view();
}
