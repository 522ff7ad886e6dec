#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/core/AppState.h"
#include "engine/scene/Scene.h"
#include "engine/ui/InterfaceManager.h"
#include "tests/support/DemoChecks.h"
#include "tests/support/InputRecordingMode.h"
#include "tests/support/SceneStage.h"

namespace {

// The demo's pointer as the build packs it: its tip at the mouse, green
// inside, and the lighter pulse over it where the game mode asks.
TEST(DemoCursor, ThePointerAndItsPulseDrawFromTheDemoArchives) {
  SceneStage stage(2048);
  stage.OpenArchives(QH_DEMO_DATA_DIR);
  CInterfaceManager ui;
  CScene scene;
  ASSERT_TRUE(scene.Load(u"scenes\\mainmenu.qvf"));
  gCurrentScene = &scene;
  std::vector<std::string> calls;
  InputRecordingMode mode(calls);
  gMouseX = 200.0f;
  gMouseY = 600.0f;
  const auto draw = [&] {
    stage.Renderer().Clear(0xFF000000);
    ui.Update(0.1f);
    ui.Render();
    return stage.Renderer().ReadPixels();
  };
  const auto plain = draw();
  EXPECT_EQ(plain.At(199, 599), 0xFF000000u);  // nothing above or left of the tip
  const std::uint32_t inside = plain.At(209, 614);
  EXPECT_LE(std::abs(Channel(inside, 16) - 0x4F), 3);
  EXPECT_LE(std::abs(Channel(inside, 8) - 0x9E), 3);
  EXPECT_LE(std::abs(Channel(inside, 0) - 0x46), 3);
  mode.cursorKind = kPulsingCursor;
  const std::uint32_t pulsing = draw().At(209, 614);
  EXPECT_GT(Channel(pulsing, 16), Channel(inside, 16));
  gMouseX = 400.0f;
  gMouseY = 300.0f;
  gCurrentScene = nullptr;
}

}  // namespace
