/*
 * Turns type tags into new scene objects through one table of creators. CreateSceneObject looks
 * the tag up and calls its creator, or falls back to CreateStandIn when the entry has none.
 * SetSceneObjectCreator changes the same table, so it affects objects made afterwards, not
 * existing ones.
 */
#include "engine/scene/ObjectFactory.h"

#include "engine/resources/CreatorTable.h"
#include "engine/scene/2DAnimation.h"
#include "engine/scene/2DObject.h"
#include "engine/scene/HotSpot.h"
#include "engine/scene/ParticleSystem.h"
#include "engine/scene/Path.h"
#include "engine/scene/SceneItem.h"
#include "engine/scene/StandInObject.h"
#include "engine/scene/Tags.h"

namespace {

using ObjectTable = CreatorTable<std::uint32_t, CSceneObject>;

ObjectTable& ObjectClasses() {
  // Built on the first call, so it is ready even for a caller that runs during static
  // initialisation.
  static ObjectTable table{
      {k2DObjectTag, &ObjectTable::Make<C2DObject>},
      {kAnimationTag, &ObjectTable::Make<C2DAnimation>},
      {kHotSpotTag, &ObjectTable::Make<CHotSpot>},
      {kItemTag, &ObjectTable::Make<CSceneItem>},
      {kPathTag, &ObjectTable::Make<CPath>},
      {kParticleSystemTag, &ObjectTable::Make<CParticleSystem>},
      {kLotTag, nullptr},  // CLot, the town's lot
  };
  return table;
}

// The record keeper of a tag whose class is not in place.
std::unique_ptr<CSceneObject> CreateStandIn(std::uint32_t typeTag) {
  switch (typeTag) {
    case kLotTag:
      return std::make_unique<CStandInObject>(typeTag, CSceneObject::kPositionGroup, LotLayouts());
    default:
      return nullptr;
  }
}

}  // namespace

std::unique_ptr<CSceneObject> CreateSceneObject(std::uint32_t typeTag) {
  const ObjectTable::Entry* entry = ObjectClasses().Find(typeTag);
  if (entry == nullptr) {
    return nullptr;
  }
  // A null creator marks a known tag without a class, unlike an unknown tag, which has no entry.
  return entry->create != nullptr ? entry->create() : CreateStandIn(typeTag);
}

SceneObjectCreator SetSceneObjectCreator(std::uint32_t typeTag, SceneObjectCreator creator) {
  return ObjectClasses().Set(typeTag, creator);
}
