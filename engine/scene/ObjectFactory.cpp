#include "engine/scene/ObjectFactory.h"

#include "engine/scene/2DObject.h"
#include "engine/scene/StandIn2DObject.h"
#include "engine/scene/StandInObject.h"
#include "engine/scene/Tags.h"

namespace {

// Hot spots and paths stand in the middle of the screen, in front, until a record places them.
constexpr platform::Vector3 kUnplacedPosition{400.0f, 300.0f, 5000.0f};

}  // namespace

std::unique_ptr<CSceneObject> CreateSceneObject(std::uint32_t typeTag) {
  switch (typeTag) {
    case k2DObjectTag:
      return std::make_unique<C2DObject>();
    case kAnimationTag:
      return std::make_unique<CStandIn2DObject>(typeTag, AnimationLayouts(), true);
    case kHotSpotTag: {
      auto spot = std::make_unique<CStandIn2DObject>(typeTag, HotSpotLayouts(), false);
      spot->position = kUnplacedPosition;
      spot->defaultCursor = 1;
      return spot;
    }
    case kItemTag:
      return std::make_unique<CStandIn2DObject>(typeTag, ItemLayouts(), true);
    case kPathTag: {
      auto path = std::make_unique<CStandIn2DObject>(typeTag, PathLayouts(), false);
      path->position = kUnplacedPosition;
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
