#include <gtest/gtest.h>

#include <string>

#include "engine/resources/CodeRequests.h"
#include "engine/scene/2DObject.h"
#include "tests/support/SceneStage.h"
#include "town/Lot.h"

// The lots' pictures as the demo's build packs them.
namespace {

// The lot picture takes clicks pixel by pixel: one tile of 8-bit RGBA, clear
// outside the plot and solid inside it.
TEST(DemoLots, TheLotPictureIsOneRgbaTileClearOutsideItsPlot) {
  SceneStage stage(2048);
  stage.OpenArchives(QH_DEMO_DATA_DIR);
  auto lot = MakeImage(CLot::kLotImage);
  ASSERT_TRUE(lot->HasTiles());
  EXPECT_TRUE(lot->IsA8R8G8B8());
  EXPECT_EQ(lot->Tiles()->count, 1);
  lot->position = {0.0f, 0.0f, 0.0f};
  EXPECT_FALSE(lot->HitTest(2, 2, true, false));
  EXPECT_FALSE(lot->HitTest(static_cast<std::int16_t>(lot->width - 3), 2, true, false));
  EXPECT_TRUE(lot->HitTest(static_cast<std::int16_t>(lot->width / 2), static_cast<std::int16_t>(lot->height / 2),
                           true, false));
}

// An upgrade's picture has its structure's canvas, so that both drawn
// centred on the lot line up; every picture is one tile.
TEST(DemoLots, EveryOverlayHasItsStructuresCanvas) {
  SceneStage stage(2048);
  stage.OpenArchives(QH_DEMO_DATA_DIR);
  const std::u16string upgrades = u"scenes\\structure_upgrades\\";
  int overlays = 0;
  for (std::int32_t structure = 1; structure <= CLot::kStructureCount; ++structure) {
    auto picture = MakeImage(CLot::ConstructionArt(structure));
    ASSERT_TRUE(picture->HasTiles()) << structure;
    EXPECT_EQ(picture->Tiles()->count, 1) << structure;
    const std::u16string stem = upgrades + std::u16string(CLot::StructureArt(structure)) + u"_";
    for (const CodeRequest& request : GetCodeRequests().Entries()) {
      if (request.kind != CodeRequestKind::kImage || !request.what.starts_with(stem)) {
        continue;
      }
      auto overlay = MakeImage(request.what);
      EXPECT_EQ(overlay->width, picture->width) << ToUtf8(request.what);
      EXPECT_EQ(overlay->height, picture->height) << ToUtf8(request.what);
      ++overlays;
    }
  }
  // Every home's, farm's and shop's upgrades: 143 overlays and 18 sets of wind vanes.
  EXPECT_EQ(overlays, 161);
}

}  // namespace
