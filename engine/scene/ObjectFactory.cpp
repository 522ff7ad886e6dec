#include "engine/scene/ObjectFactory.h"

#include "engine/scene/2DAnimation.h"
#include "engine/scene/2DObject.h"
#include "engine/scene/HotSpot.h"
#include "engine/scene/SceneItem.h"
#include "engine/scene/StandIn2DObject.h"
#include "engine/scene/StandInObject.h"
#include "engine/scene/Tags.h"

std::unique_ptr<CSceneObject> CreateSceneObject(std::uint32_t typeTag) {
  switch (typeTag) {
    case k2DObjectTag:
      return std::make_unique<C2DObject>();
    case kAnimationTag:
      return std::make_unique<C2DAnimation>();
    case kHotSpotTag:
      return std::make_unique<CHotSpot>();
    case kItemTag:
      return std::make_unique<CSceneItem>();
    case kPathTag: {
      auto path = std::make_unique<CStandIn2DObject>(typeTag, PathLayouts());
      path->position = C2DObject::kUnplacedPosition;
      return path;
    }
    case kParticleSystemTag:
      return std::make_unique<CStandInObject>(
          typeTag, CSceneObject::kPositionGroup | CSceneObject::kRotationGroup | CSceneObject::kEventGroup,
          ParticleSystemLayouts());
    case kLotTag:
      return std::make_unique<CStandInObject>(typeTag, CSceneObject::kPositionGroup, LotLayouts());
    default:
      return nullptr;
  }
}
