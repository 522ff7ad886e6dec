#pragma once

#include <cstdint>
#include <span>
#include <string_view>

#include "engine/scene/2DObject.h"
#include "engine/scene/StandInRecords.h"

// An image-based object of a class whose own behaviour comes later
// (animations, hot spots, items, paths): it reads and writes its sub-records
// behind 'SPRT', so the scene file stays in step, and is otherwise a plain image.
class CStandIn2DObject : public C2DObject {
 public:
  // Hot spots and paths have no image of their own: hasImage false.
  CStandIn2DObject(std::uint32_t typeTag, std::span<const StandInLayout> layouts, bool hasImage)
      : C2DObject(typeTag), records_(layouts), hasImage_(hasImage) {}

  bool LoadImage(std::u16string_view path) override { return hasImage_ && C2DObject::LoadImage(path); }
  void VisitSubRecords(RecordVisitor& visitor) override {
    C2DObject::VisitSubRecords(visitor);
    records_.Visit(visitor);
  }
  const StandInRecords& Records() const { return records_; }

 private:
  StandInRecords records_;
  bool hasImage_;
};

// The key a hot spot is bound to ("VK_ESCAPE", "VK_RETURN"); empty for any other object.
std::u16string_view HotSpotKeyName(const CSceneObject& object);
