#pragma once

#include <cstdint>
#include <span>
#include <string_view>

#include "engine/scene/2DObject.h"
#include "engine/scene/StandInRecords.h"

// An image-based object of a class whose own behaviour comes later (paths):
// it reads and writes its sub-records behind 'SPRT', so the scene file stays
// in step, and is otherwise an image object without an image of its own.
class CStandIn2DObject : public C2DObject {
 public:
  CStandIn2DObject(std::uint32_t typeTag, std::span<const StandInLayout> layouts)
      : C2DObject(typeTag), records_(layouts) {}

  bool LoadImage(std::u16string_view) override { return false; }
  void VisitSubRecords(RecordVisitor& visitor) override {
    C2DObject::VisitSubRecords(visitor);
    records_.Visit(visitor);
  }

 protected:
  StandInRecords records_;
};
