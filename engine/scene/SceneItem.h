#pragma once

#include <cstdint>

#include "engine/scene/2DObject.h"
#include "engine/scene/Tags.h"

// An image that carries four item settings: read, kept and written back, with
// no behaviour of their own.
class CSceneItem : public C2DObject {
 public:
  CSceneItem() : C2DObject(kItemTag) {}

  // The image's settings and the first three item settings.
  void CopyFrom(const CSceneObject& other) override;
  // 'SPRT', then 'ITEM'.
  void VisitSubRecords(RecordVisitor& visitor) override;

  std::uint16_t itemSetting1 = 0;
  std::uint16_t itemSetting2 = 0;
  std::uint16_t itemSetting3 = 0;
  std::uint16_t itemSetting4 = 0;
};
