#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/modes/SceneManager.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Tags.h"
#include "engine/script/VariableStore.h"
#include "tests/support/SceneStage.h"
#include "town/LevelFile.h"
#include "town/Lot.h"
#include "town/Quillhaven.h"

// The demo's campaign levels as the town starts them from the packed demo data.
namespace {

TEST(DemoLevels, EachLevelStartsInItsDistrictWithItsMoneyLocksAndGoals) {
  const struct {
    std::uint16_t level;
    const char16_t* scene;
    std::int32_t district;
    float money;
    std::vector<std::int32_t> locked;
    std::size_t goals;
  } cases[] = {{1, u"district5", 5, 8000.0f, {6, 7}, 2},
               {2, u"district5", 5, 12000.0f, {7}, 4},
               {3, u"district7", 7, 25000.0f, {10}, 6},
               {4, u"district0", 0, 20000.0f, {}, 2},
               {5, u"district2", 2, 40000.0f, {15}, 3}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.level);
    SceneStage stage(2048);
    stage.OpenArchives(QH_DEMO_DATA_DIR);
    CSceneManager manager;
    gVariableStore->SetTag(u"cur_level", c.level);
    manager.LoadScene(c.scene);
    // A district scene loads in the frame after it is asked for.
    manager.ProcessPendingLoad();
    const auto* town = dynamic_cast<CQuillhaven*>(gPuzzle);
    ASSERT_NE(town, nullptr);
    EXPECT_EQ(town->ivars[iLevel], c.level);
    EXPECT_EQ(town->ivars[iDistrict], c.district);
    EXPECT_EQ(town->GetMoney(), c.money);
    EXPECT_EQ(town->lockedLotIds, c.locked);
    for (const CLot* lot : town->lots) {
      const bool locked = std::find(c.locked.begin(), c.locked.end(), lot->LotId()) != c.locked.end();
      EXPECT_EQ(lot->IsLocked(), locked) << lot->LotId();
    }
    ASSERT_EQ(town->goals.size(), c.goals);
    EXPECT_EQ(town->ivars[iGoalsLeft], static_cast<std::int32_t>(c.goals));
    for (const LevelGoal& goal : town->goals) {
      // Every goal's text is in the table, and no placeholder is left unfilled.
      const std::u16string text = town->GoalText(goal);
      EXPECT_FALSE(text.empty());
      EXPECT_EQ(text.find(u"%d"), std::u16string::npos) << ToUtf8(text);
      EXPECT_EQ(text.find(u"%s"), std::u16string::npos) << ToUtf8(text);
    }
    manager.UnloadCurrentScene();
  }
}

// The map leads to the district of the campaign's level: the eastern suburbs
// for the first two, the town centre in the third, the farmlands in the fourth.
TEST(DemoLevels, TheMapShowsTheMarkerOfTheCurrentLevelsDistrict) {
  const struct {
    std::uint16_t level;  // 0xFFFF: none yet
    const char16_t* marker;
  } cases[] = {{0xFFFF, u"district5"}, {1, u"district5"}, {2, u"district5"}, {3, u"district7"}, {4, u"district0"}};
  // A point of each marker's hot spot.
  const struct {
    const char16_t* marker;
    std::int16_t x;
    std::int16_t y;
  } markers[] = {{u"district5", 680, 414}, {u"district7", 400, 294}, {u"district0", 185, 212}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.level);
    SceneStage stage(2048);
    stage.OpenArchives(QH_DEMO_DATA_DIR);
    if (c.level != 0xFFFF) {
      gVariableStore->SetTag(u"cur_level", c.level);
    }
    CScene map;
    ASSERT_TRUE(map.Load(u"scenes\\node1_map.qvf"));
    map.Start();
    for (const auto& m : markers) {
      SCOPED_TRACE(ToUtf8(m.marker));
      const bool shown = std::u16string_view(m.marker) == c.marker;
      EXPECT_EQ(map.FindObject(std::u16string(m.marker) + u".png", 1, k2DObjectTag)->IsVisible(), shown);
      EXPECT_EQ(map.Pick(m.x, m.y), shown ? map.FindObject(m.marker, 1, kHotSpotTag) : nullptr);
    }
  }
}

}  // namespace
