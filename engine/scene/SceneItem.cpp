/*
 * Runs the image's copy and record walk first, then adds the item settings: all four go through
 * the record, but a copy takes three, and only when the source is an item too.
 */
#include "engine/scene/SceneItem.h"

void CSceneItem::CopyFrom(const CSceneObject& other) {
  C2DObject::CopyFrom(other);
  if (const auto* item = dynamic_cast<const CSceneItem*>(&other)) {
    itemSetting1 = item->itemSetting1;
    itemSetting2 = item->itemSetting2;
    itemSetting3 = item->itemSetting3;
  }
}

void CSceneItem::VisitSubRecords(RecordVisitor& visitor) {
  C2DObject::VisitSubRecords(visitor);
  visitor.SubRecord(kItemRecordTag, CountRule::kCounted, [this](RecordVisitor& fields) {
    fields.Field("itemSetting1", itemSetting1);
    fields.Field("itemSetting2", itemSetting2);
    fields.Field("itemSetting3", itemSetting3);
    fields.Field("itemSetting4", itemSetting4);
  });
}
