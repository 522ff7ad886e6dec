#include "engine/scene/HotSpot.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/AppState.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Tags.h"
#include "engine/sound/SoundManager.h"
#include "engine/ui/InterfaceManager.h"
#include "engine/ui/PopupManager.h"
#include "platform/AudioMixer.h"
#include "tests/support/EventQueueText.h"
#include "tests/support/ImageWriter.h"
#include "tests/support/SceneStage.h"
#include "tests/support/ToneWave.h"
#include "tools/lib/SceneText.h"

namespace {

// A plain image first in the list, the glow that the door shows, a door with
// an event and sounds bound to Return, a wall without an event, a gate with an
// event but no hover object, and an exit bound to Escape.
constexpr const char* kScene = R"(
object 2DOB
  name scenes\first.png
end
object 2DOB
  name scenes\glow.png
  visibility 0
end
object SPOT
  name door
  hitLeft 10
  hitTop 10
  hitRight 50
  hitBottom 30
  event tag opened 1
  hoverObject glow
  hoverSound sounds\over.wav
  clickSound sounds\click.wav
  keyName VK_RETURN
end
object SPOT
  name wall
  hitLeft 60
  hitTop 10
  hitRight 90
  hitBottom 30
  hoverObject glow
end
object SPOT
  name gate
  hitLeft 100
  hitTop 10
  hitRight 130
  hitBottom 30
  event tag gate 1
end
object SPOT
  name exit
  event tag left 1
  clickSound sounds\click.wav
  keyName vk_escape
end
)";

class HotSpotTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(sounds_.Init(&mixer_), 0);
    stage_.SetArchives({{u"scenes\\test.qvf", CompileSceneText(kScene)},
                        {u"scenes\\first.png", SolidPng(8, 8, 0xFFFF0000)},
                        {u"scenes\\glow.png", SolidPng(8, 8, 0xFF00FF00)},
                        {u"sounds\\over.wav", ToneWave(4000)},
                        {u"sounds\\click.wav", ToneWave(4000)}});
    ASSERT_TRUE(scene_.Load(u"scenes\\test.qvf"));
    scene_.Start();
    gCurrentScene = &scene_;
    first_ = scene_.FindObject(u"first", 1, 0);
    glow_ = scene_.FindObject(u"glow", 1, 0);
    door_ = Spot(u"door");
  }
  void TearDown() override {
    gCurrentScene = nullptr;
    gMouseX = 400.0f;
    gMouseY = 300.0f;
  }

  CHotSpot* Spot(std::u16string_view name) { return static_cast<CHotSpot*>(scene_.FindObject(name, 1, kHotSpotTag)); }

  // The mouse moves there and a frame's scene update follows.
  void MoveTo(float x, float y) {
    gMouseX = x;
    gMouseY = y;
    scene_.Update(0.016f);
  }

  SceneStage stage_;
  // It says whether the player's input counts.
  CInterfaceManager interface_;
  platform::AudioMixer mixer_;
  CSoundManager sounds_;
  CScene scene_;
  CSceneObject* first_ = nullptr;
  CSceneObject* glow_ = nullptr;
  CHotSpot* door_ = nullptr;
};

TEST_F(HotSpotTest, TheMouseOverASpotWithAnEventShowsItsObjectAndPlaysItsSound) {
  ASSERT_FALSE(glow_->IsVisible());
  MoveTo(20.9f, 29.9f);
  EXPECT_TRUE(door_->IsHovered());
  EXPECT_TRUE(glow_->IsVisible());
  EXPECT_TRUE(sounds_.IsPlaying(u"over.wav"));
  MoveTo(30, 20);
  EXPECT_TRUE(glow_->IsVisible());
  MoveTo(50, 20);  // the right edge is outside
  EXPECT_FALSE(door_->IsHovered());
  EXPECT_FALSE(glow_->IsVisible());
  EXPECT_FALSE(sounds_.IsPlaying(u"over.wav"));

  // Without an event a spot never hovers.
  MoveTo(70, 20);
  EXPECT_FALSE(Spot(u"wall")->IsHovered());
  EXPECT_FALSE(glow_->IsVisible());

  // Without a hover object it hovers, and shows and hides nothing.
  CHotSpot* gate = Spot(u"gate");
  MoveTo(110, 20);
  EXPECT_TRUE(gate->IsHovered());
  MoveTo(200, 200);
  EXPECT_FALSE(gate->IsHovered());
  EXPECT_TRUE(first_->IsVisible());
  EXPECT_FALSE(glow_->IsVisible());
}

TEST_F(HotSpotTest, NothingChangesWhileInputIsBlocked) {
  CEventManager& events = stage_.Events();
  events.RunCommands(u"wait 10", nullptr);
  events.Update(0.0f);
  ASSERT_TRUE(events.IsInputBlocked());
  MoveTo(20, 20);
  EXPECT_FALSE(door_->IsHovered());
  EXPECT_FALSE(glow_->IsVisible());
  events.Clear();
  MoveTo(20, 20);
  ASSERT_TRUE(door_->IsHovered());
  events.RunCommands(u"wait 10", nullptr);
  events.Update(0.0f);
  MoveTo(200, 200);
  EXPECT_TRUE(door_->IsHovered());
  EXPECT_TRUE(glow_->IsVisible());
  // Busy but unlocked: the hover follows the mouse again.
  events.Clear();
  events.RunCommands(u"unlock, wait 10", nullptr);
  events.Update(0.0f);
  events.Update(0.0f);
  ASSERT_TRUE(events.IsBusyUnlocked());
  MoveTo(200, 200);
  EXPECT_FALSE(door_->IsHovered());
  // Nor while the screen is black or fading.
  events.Clear();
  interface_.SetFadedOut();
  MoveTo(20, 20);
  EXPECT_FALSE(door_->IsHovered());
}

TEST_F(HotSpotTest, ABoxOpeningClearsTheHover) {
  MoveTo(20, 20);
  ASSERT_TRUE(door_->IsHovered());
  scene_.RefreshHotSpots();
  EXPECT_FALSE(door_->IsHovered());
  EXPECT_FALSE(glow_->IsVisible());
  EXPECT_FALSE(sounds_.IsPlaying(u"over.wav"));
  EXPECT_TRUE(first_->IsVisible());
  // Still under the mouse, it hovers again at the next frame.
  MoveTo(20, 20);
  EXPECT_TRUE(door_->IsHovered());

  // The pop-up manager clears it when a box opens, and no hover comes while the box is up.
  CPopupManager popups;
  popups.ShowBox(kQuitQuestionBox, u"", false);
  EXPECT_FALSE(door_->IsHovered());
  EXPECT_FALSE(glow_->IsVisible());
  MoveTo(20, 20);
  EXPECT_FALSE(door_->IsHovered());
}

TEST_F(HotSpotTest, KeysAndClicksPlayTheClickSoundAndRunTheEvent) {
  MoveTo(20, 20);
  ASSERT_TRUE(sounds_.IsPlaying(u"over.wav"));
  EXPECT_TRUE(scene_.OnKey(13));
  EXPECT_FALSE(sounds_.IsPlaying(u"over.wav"));
  EXPECT_TRUE(sounds_.IsPlaying(u"click.wav"));
  sounds_.StopAll();
  EXPECT_TRUE(scene_.OnKey(27));
  EXPECT_TRUE(sounds_.IsPlaying(u"click.wav"));
  EXPECT_FALSE(scene_.OnKey(32));
  EXPECT_EQ(QueuedCommands(stage_.Events()), (std::vector<std::u16string>{u"tag|opened|1||", u"tag|left|1||"}));
  sounds_.StopAll();
  Spot(u"wall")->OnClick();
  EXPECT_FALSE(sounds_.IsPlaying(u"click.wav"));
}

TEST_F(HotSpotTest, ASpotIsPickedButNeverDrawn) {
  EXPECT_TRUE(door_->IsVisible());
  EXPECT_EQ(door_->Tiles(), nullptr);
  EXPECT_EQ(door_->position.z, 5000.0f);
  EXPECT_EQ(door_->defaultCursor, 1);
  EXPECT_EQ(scene_.Pick(20, 20), door_);
  stage_.Renderer().Clear(0xFF000000);
  door_->Render();
  EXPECT_EQ(stage_.Renderer().ReadPixels().At(20, 20), 0xFF000000u);
}

TEST_F(HotSpotTest, ACopyTakesTheNamesAndSoundsButNotTheKey) {
  CHotSpot copy;
  copy.CopyFrom(*door_);
  EXPECT_EQ(copy.hoverObject, u"glow");
  EXPECT_EQ(copy.hoverSound, u"sounds\\over.wav");
  EXPECT_EQ(copy.clickSound, u"sounds\\click.wav");
  EXPECT_EQ(copy.keyName, u"");
  EXPECT_EQ(copy.hitRect.right, 50);
}

}  // namespace
