/*
 * Checks which class the scene object factory builds for each type tag it knows, and that a tag it
 * does not know gives null. The second test goes through a compiled scene and CScene::Load, so it
 * shows that a class put in place for a tag also reaches objects read from an archive.
 */
#include "engine/scene/ObjectFactory.h"

#include <gtest/gtest.h>

#include <cstdint>

#include "engine/scene/2DAnimation.h"
#include "engine/scene/HotSpot.h"
#include "engine/scene/Path.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneItem.h"
#include "engine/scene/StandInObject.h"
#include "engine/scene/Tags.h"
#include "tests/support/ProbeLot.h"
#include "tests/support/SceneStage.h"
#include "tools/lib/SceneText.h"

namespace {

TEST(ObjectFactory, EachTypeTagMakesItsClassAndAnUnknownTagNothing) {
  EXPECT_NE(dynamic_cast<C2DAnimation*>(CreateSceneObject(kAnimationTag).get()), nullptr);
  EXPECT_NE(dynamic_cast<CHotSpot*>(CreateSceneObject(kHotSpotTag).get()), nullptr);
  EXPECT_NE(dynamic_cast<CSceneItem*>(CreateSceneObject(kItemTag).get()), nullptr);
  EXPECT_NE(dynamic_cast<CPath*>(CreateSceneObject(kPathTag).get()), nullptr);
  EXPECT_NE(dynamic_cast<CStandInObject*>(CreateSceneObject(kLotTag).get()), nullptr);
  EXPECT_EQ(CreateSceneObject(MakeTag("NONE")), nullptr);
  // Putting a creator in place for an unknown tag also returns null, and the next check shows the
  // tag stayed unknown.
  EXPECT_EQ(SetSceneObjectCreator(MakeTag("NONE"), &ScopedProbeLots::Make), nullptr);
  EXPECT_EQ(CreateSceneObject(MakeTag("NONE")), nullptr);
}

// A library's class for a tag replaces the stand-in in the scenes the game
// reads, and the stand-in comes back when it goes.
TEST(ObjectFactory, AClassPutInPlaceForATagReplacesTheStandIn) {
  SceneStage stage;
  {
    // The inner braces end the replacement before the last check. The scene is declared after it
    // and so is destroyed first, while the class is still in place.
    const ScopedProbeLots probes;
    stage.SetArchives({{u"scenes\\lots.qvf", CompileSceneText("scene scenes\\lots.qvf\nobject LOTX\n  probe 7\nend\n")}});
    CScene lots;
    ASSERT_TRUE(lots.Load(u"scenes\\lots.qvf"));
    ASSERT_EQ(lots.Objects().Objects().size(), 1u);
    const auto* lot = dynamic_cast<const ProbeLot*>(lots.Objects().Objects().front().get());
    ASSERT_NE(lot, nullptr);
    EXPECT_EQ(lot->probe, 7);
  }
  EXPECT_NE(dynamic_cast<CStandInObject*>(CreateSceneObject(kLotTag).get()), nullptr);
}

}  // namespace
