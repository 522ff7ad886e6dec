#pragma once

#include <cstdint>
#include <span>

#include "engine/scene/SceneObject.h"
#include "engine/scene/StandInRecords.h"

// A scene object of a class whose own behaviour comes later (lots): it reads and writes its sub-records, so the scene file stays in step,
// and is otherwise a plain scene object.
class CStandInObject : public CSceneObject {
 public:
  CStandInObject(std::uint32_t typeTag, std::uint32_t classFlags, std::span<const StandInLayout> layouts)
      : CSceneObject(typeTag, classFlags), records_(layouts) {}

  void VisitSubRecords(RecordVisitor& visitor) override { records_.Visit(visitor); }

 private:
  StandInRecords records_;
};
