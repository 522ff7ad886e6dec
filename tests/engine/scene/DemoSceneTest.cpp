#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <tuple>
#include <vector>

#include "engine/core/AppState.h"
#include "engine/modes/GameModes.h"
#include "engine/modes/IntroPuzzle.h"
#include "engine/modes/MainMenuPuzzle.h"
#include "engine/modes/SceneManager.h"
#include "engine/modes/SplashPuzzle.h"
#include "engine/resources/WideText.h"
#include "engine/scene/2DAnimation.h"
#include "engine/scene/2DObject.h"
#include "engine/scene/ParticleDrawing.h"
#include "engine/scene/ParticleSystem.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Tags.h"
#include "engine/sound/SoundManager.h"
#include "engine/ui/InterfaceManager.h"
#include "platform/AudioMixer.h"
#include "tests/support/CurrentDirectory.h"
#include "tests/support/EventQueueText.h"
#include "tests/support/SceneStage.h"

namespace {

int Channel(std::uint32_t argb, int shift) { return static_cast<int>(argb >> shift & 0xFF); }

void ExpectNear(std::uint32_t actual, std::uint32_t expected, const char* what) {
  for (const int shift : {0, 8, 16}) {
    EXPECT_LE(std::abs(Channel(actual, shift) - Channel(expected, shift)), 3)
        << what << ": 0x" << std::hex << actual << " against 0x" << expected;
  }
}

// Every image object of the scene has its picture.
void ExpectImagesLoad(const CScene& scene) {
  std::vector<CSceneObject*> images;
  scene.CollectObjectsByTag(k2DObjectTag, images);
  for (CSceneObject* image : images) {
    const TileBlock* tiles = static_cast<C2DObject*>(image)->Tiles();
    EXPECT_TRUE(tiles != nullptr && tiles->count > 0) << ToUtf8(image->name);
  }
}

// The main menu as the build packs it: every image loads, the scene draws its
// art in depth order, and its buttons and keys answer.
TEST(DemoScene, TheMainMenuLoadsDrawsAndAnswers) {
  SceneStage stage(2048);
  stage.OpenArchives(QH_DEMO_DATA_DIR);
  CScene scene;
  ASSERT_TRUE(scene.Load(u"scenes\\mainmenu.qvf"));
  EXPECT_EQ(scene.GameModeWord(), u"mainmenu");
  std::vector<CSceneObject*> images;
  scene.CollectObjectsByTag(k2DObjectTag, images);
  // The art, six buttons, the trophy, and the lighter ones under the mouse.
  ASSERT_EQ(images.size(), 20u);
  ExpectImagesLoad(scene);
  EXPECT_EQ(scene.FindObject(u"background", 1, 0)->width, 1024);

  scene.Start();
  stage.Renderer().Clear(0xFF000000);
  scene.Render();
  const auto frame = stage.Renderer().ReadPixels();
  ExpectNear(frame.At(300, 60), 0xFFF7FBEF, "the title board");
  // Its rim lies whole inside the picture, on the left and at the top.
  ExpectNear(frame.At(224, 100), 0xFF4F9E46, "the title board's left rim");
  ExpectNear(frame.At(300, 34), 0xFF4F9E46, "the title board's top rim");
  ExpectNear(frame.At(420, 250), 0xFF4F9E46, "the play button, not its hover");
  ExpectNear(frame.At(5, 5), 0xFF8FD3EF, "the sky");

  EXPECT_EQ(scene.Pick(500, 270), scene.FindObject(u"play", 1, kHotSpotTag));
  EXPECT_EQ(scene.Pick(500, 20), nullptr);
  // Players, options and help open their boxes.
  for (const auto& [y, spot, command] : {std::tuple{350, u"players", u"buttonbox 3"},
                                         std::tuple{430, u"options", u"buttonbox 5"},
                                         std::tuple{470, u"help", u"buttonbox 17"}}) {
    CSceneObject* picked = scene.Pick(500, static_cast<std::int16_t>(y));
    ASSERT_EQ(picked, scene.FindObject(spot, 1, kHotSpotTag));
    std::u16string event;
    ASSERT_TRUE(picked->GetEvent(event));
    EXPECT_EQ(event, command);
  }
  // The trophy in the lower right leads to the achievements.
  CSceneObject* trophy = scene.Pick(950, 660);
  ASSERT_EQ(trophy, scene.FindObject(u"trophy", 1, kHotSpotTag));
  std::u16string trophyEvent;
  ASSERT_TRUE(trophy->GetEvent(trophyEvent));
  EXPECT_EQ(trophyEvent, u"fade out, scene achievements, fade in");
  EXPECT_TRUE(scene.OnKey(27));
  // The menu's start script greets with a chime before anything asked for.
  EXPECT_EQ(QueuedCommands(stage.Events()), (std::vector<std::u16string>{u"sounda|chime|||", u"buttonbox|0|quit||"}));

  auto* clouds = static_cast<C2DObject*>(scene.FindObject(u"clouds", 1, 0));
  scene.Update(1.0f);
  EXPECT_EQ(clouds->scrollOrigin.x, -10.0f);
  DeleteCurrentGameMode();
}

// The main menu's river: scatters of the glint on black, added to the water,
// run ahead so the glints are there when the menu first shows, each on the
// water and clear of the welcome line below it.
TEST(DemoScene, TheMainMenusRiverHasItsGlintsFromTheStart) {
  SceneStage stage(2048);
  stage.OpenArchives(QH_DEMO_DATA_DIR);
  CScene scene;
  ASSERT_TRUE(scene.Load(u"scenes\\mainmenu.qvf"));
  std::vector<CSceneObject*> systems;
  scene.CollectObjectsByTag(kParticleSystemTag, systems);
  ASSERT_GE(systems.size(), 8u);
  for (CSceneObject* object : systems) {
    const auto& system = static_cast<const CParticleSystem&>(*object);
    SCOPED_TRACE(system.position.x);
    EXPECT_TRUE(system.HasTexture());
    EXPECT_EQ(system.settings.particleType, CParticleSystem::kScatter);
    EXPECT_FALSE(system.alphaFlag);
    EXPECT_FALSE(system.Particles().empty());
    for (const auto& glint : system.Particles()) {
      const platform::Vector2 at = FromCentredCoordinates(glint.position.x, glint.position.y);
      const float half = system.settings.particleSize / 2.0f;
      EXPECT_GE(at.y - half, 688.0f);
      EXPECT_LE(at.y + half, 742.0f);
      if (at.x + half > CMainMenuPuzzle::kWelcomeRect.left && at.x - half < CMainMenuPuzzle::kWelcomeRect.right) {
        EXPECT_LT(at.y + half, CMainMenuPuzzle::kWelcomeRect.top);
      }
    }
  }
  scene.Start();
  stage.Renderer().Clear(0xFF000000);
  scene.Render();
  const auto frame = stage.Renderer().ReadPixels();
  int lit = 0;
  for (int y = 688; y < 742; ++y) {
    for (int x = 0; x < 1024; ++x) {
      const std::uint32_t pixel = frame.At(x, y);
      lit += Channel(pixel, 16) >= 200 && Channel(pixel, 0) >= 230 ? 1 : 0;
    }
  }
  EXPECT_GT(lit, 100);
  DeleteCurrentGameMode();
}

// What a district's scene holds of the scenery stages.
struct DistrictScenery {
  const char16_t* scene;
  int rivers;
  int speedBumps;
  int busStops;
  int scooterStands;
  int rainSystems;
  std::size_t particleSystems;
};

// The numbered objects whose names hold the part, the first, the second ...
// as the stages find them; each is hidden until its upgrade is bought.
int CountHiddenUntilBought(const CScene& scene, std::u16string_view part) {
  int count = 0;
  while (const CSceneObject* object = scene.FindObject(part, static_cast<std::uint16_t>(count + 1), k2DObjectTag)) {
    EXPECT_FALSE(object->IsVisible()) << ToUtf8(object->name);
    ++count;
  }
  return count;
}

// Each district's scenery as the build packs it: every picture that a green
// stage swaps has its "_A" and "_B" variants of its own size, the river's
// stage animations as many frames as its own, each street upgrade its
// numbered objects hidden until bought, the greenway and the banner hidden,
// the banner its band, a fountain, and the rain its cycle and sound.
TEST(DemoScene, EachDistrictsSceneryHasEveryStage) {
  const DistrictScenery districts[] = {
      {u"scenes\\district5.qvf", 1, 3, 2, 2, 1, 2},
      {u"scenes\\district7.qvf", 1, 4, 3, 3, 0, 1},
      {u"scenes\\district0.qvf", 1, 0, 2, 0, 0, 7},
  };
  SceneStage stage(2048);
  stage.OpenArchives(QH_DEMO_DATA_DIR);
  const auto expectVariants = [](const CSceneObject& object, std::u16string_view a, std::u16string_view b) {
    const std::u16string plain = object.name.substr(0, object.name.size() - 4);
    for (const std::u16string_view ending : {a, b}) {
      const auto variant = MakeImage(plain + std::u16string(ending));
      SCOPED_TRACE(ToUtf8(plain + std::u16string(ending)));
      ASSERT_TRUE(variant->HasTiles());
      EXPECT_EQ(variant->width, object.width);
      EXPECT_EQ(variant->height, object.height);
    }
  };
  for (const DistrictScenery& district : districts) {
    SCOPED_TRACE(ToUtf8(district.scene));
    CScene scene;
    ASSERT_TRUE(scene.Load(district.scene));
    // The start shows what the scene's visibility conditions let through.
    scene.Start();
    int foliage = 0;
    int backgrounds = 0;
    int effects = 0;
    int rivers = 0;
    for (const auto& object : scene.Objects().Objects()) {
      const std::u16string& name = object->name;
      if (object->TypeTag() == k2DObjectTag && ContainsNoCase(name, u"\\foliage\\")) {
        ++foliage;
        expectVariants(*object, u"_A.png", u"_B.png");
      } else if (ContainsNoCase(name, u"\\backgrounds\\")) {
        ++backgrounds;
        expectVariants(*object, u"_A.jpg", u"_B.jpg");
      } else if (ContainsNoCase(name, u"\\effects\\")) {
        ++effects;
        EXPECT_TRUE(object->IsVisible()) << ToUtf8(name);
      } else if (CScene::IsRiver(*object)) {
        ++rivers;
        const auto& river = static_cast<const C2DAnimation&>(*object);
        for (const std::u16string_view first : {CScene::kRiverStageA, CScene::kRiverStageB}) {
          C2DAnimation stageRiver;
          ASSERT_TRUE(stageRiver.Load(first)) << ToUtf8(first);
          EXPECT_EQ(stageRiver.FrameCount(), river.FrameCount()) << ToUtf8(first);
          EXPECT_EQ(stageRiver.width, river.width) << ToUtf8(first);
        }
      }
    }
    EXPECT_GE(foliage, 3);
    EXPECT_EQ(backgrounds, 1);
    EXPECT_GE(effects, 1);
    EXPECT_EQ(rivers, district.rivers);
    EXPECT_EQ(CountHiddenUntilBought(scene, u"speed_bump_"), district.speedBumps);
    EXPECT_EQ(CountHiddenUntilBought(scene, u"bus_stop_"), district.busStops);
    EXPECT_EQ(CountHiddenUntilBought(scene, u"scooter_stand_"), district.scooterStands);
    EXPECT_EQ(CountHiddenUntilBought(scene, u"bikepaths.png"), 1);
    EXPECT_EQ(CountHiddenUntilBought(scene, u"levelcomplete"), 1);
    const CSceneObject* banner = scene.FindObject(u"levelcomplete", 1, k2DObjectTag);
    ASSERT_NE(banner, nullptr);
    EXPECT_LE(banner->width, 1024);
    EXPECT_LE(banner->height, 540);
    std::vector<CSceneObject*> systems;
    scene.CollectObjectsByTag(kParticleSystemTag, systems);
    int fountains = 0;
    int rain = 0;
    for (CSceneObject* object : systems) {
      const auto& system = static_cast<const CParticleSystem&>(*object);
      EXPECT_TRUE(system.HasTexture()) << ToUtf8(system.name);
      if (system.settings.particleType == CParticleSystem::kEmitter) {
        ++fountains;
        // Its drops land on the ground and bounce.
        EXPECT_FALSE(system.settings.renderOrtho);
        EXPECT_GT(system.settings.bounceFactor, 0.0f);
      } else if (system.settings.particleType == CParticleSystem::kRain) {
        ++rain;
        EXPECT_TRUE(system.alphaFlag);
        EXPECT_TRUE(system.settings.cycle);
        EXPECT_FLOAT_EQ(system.settings.onCycle, 10.0f);
        EXPECT_FLOAT_EQ(system.settings.offCycle, 15.0f);
        EXPECT_EQ(system.sound, u"sounds\\rain.wav");
        EXPECT_TRUE(system.soundLoops);
      }
    }
    EXPECT_EQ(fountains, 1);
    EXPECT_EQ(rain, district.rainSystems);
    EXPECT_EQ(systems.size(), district.particleSystems);
  }
  // The lots' grounds, which every district's lots share.
  for (const std::u16string_view ground : {u"scenes\\foliage\\broken_lot.png", u"scenes\\foliage\\nature_lot.png"}) {
    const auto plain = MakeImage(ground);
    ASSERT_TRUE(plain->HasTiles()) << ToUtf8(ground);
    expectVariants(*plain, u"_A.png", u"_B.png");
  }
}

// The splash as the game folder has it: the 800x600 picture first, filling the screen.
TEST(DemoScene, TheSplashShowsTheLoosePicturesFromTheGameFolder) {
  SceneStage stage(2048);
  stage.OpenArchives(QH_DEMO_DATA_DIR);
  ScopedCurrentDirectory gameFolder(std::filesystem::path(QH_DEMO_DATA_DIR).parent_path());
  CSceneManager manager;
  ASSERT_TRUE(manager.LoadScene(u"splash"));
  EXPECT_NE(dynamic_cast<CSplashPuzzle*>(gPuzzle), nullptr);
  const CSceneObject* picture = gCurrentScene->FindObject(u"splash", 1, 0);
  EXPECT_EQ(picture->name, u"fsdata\\splash2.jpg");
  EXPECT_FLOAT_EQ(picture->scale.x, 1.28f);
  EXPECT_FLOAT_EQ(picture->scale.y, 1.28f);
  manager.UnloadCurrentScene();
}

// The intro: its art loads, it starts on its first panel and line, and its
// "done" event leads on to the map.
TEST(DemoScene, TheIntroStartsOnItsFirstPanel) {
  SceneStage stage(2048);
  stage.OpenArchives(QH_DEMO_DATA_DIR);
  CSceneManager manager;
  ASSERT_TRUE(manager.LoadScene(u"intro"));
  EXPECT_NE(dynamic_cast<CIntroPuzzle*>(gPuzzle), nullptr);
  ExpectImagesLoad(*gCurrentScene);
  std::vector<std::u16string> shown;
  for (const auto& object : gCurrentScene->Objects().Objects()) {
    if (object->IsVisible()) {
      shown.push_back(object->name);
    }
  }
  EXPECT_EQ(shown, (std::vector<std::u16string>{u"scenes\\intro\\background.jpg", u"scenes\\intro\\intro_panel1.png",
                                                u"scenes\\intro\\intro_panel1_text.png", u"scenes\\intro\\skip.png",
                                                u"skip"}));
  std::u16string done;
  EXPECT_TRUE(gCurrentScene->GetEventCommand(done, u"done"));
  EXPECT_EQ(done, u"fade out, tag current_node 1, scene map, fade in");
  manager.UnloadCurrentScene();
}

// The turbines' blades turn without end, each hub on its tower's top.
TEST(DemoScene, TheBladesTurnOnTheirTowers) {
  SceneStage stage(2048);
  stage.OpenArchives(QH_DEMO_DATA_DIR);
  CScene scene;
  ASSERT_TRUE(scene.Load(u"scenes\\mainmenu.qvf"));
  std::vector<CSceneObject*> blades;
  scene.CollectObjectsByTag(kAnimationTag, blades);
  ASSERT_EQ(blades.size(), 2u);
  auto* near = static_cast<C2DAnimation*>(blades[0]);
  EXPECT_EQ(near->FrameCount(), 8);
  EXPECT_EQ(static_cast<C2DAnimation*>(blades[1])->FrameCount(), 8);
  scene.Start();
  const auto hub = [&] {
    stage.Renderer().Clear(0xFF000000);
    scene.Render();
    return stage.Renderer().ReadPixels().At(166, 302);
  };
  ExpectNear(hub(), 0xFFE8EEEE, "the near hub");
  for (int frame = 1; frame <= 20; ++frame) {
    scene.Update(1.0f / 12.0f);
    EXPECT_EQ(near->Frame(), frame % 8);
  }
  EXPECT_NE(near->State(), C2DAnimation::kFinished);
  ExpectNear(hub(), 0xFFE8EEEE, "the near hub, turned");
  DeleteCurrentGameMode();
}

// The mouse over a button lights it and sounds; leaving puts it back.
TEST(DemoScene, TheButtonsLightUnderTheMouse) {
  SceneStage stage(2048);
  stage.OpenArchives(QH_DEMO_DATA_DIR);
  platform::AudioMixer mixer;
  CSoundManager sounds;
  ASSERT_EQ(sounds.Init(&mixer), 0);
  CInterfaceManager ui;  // it lets the player's input count
  CScene scene;
  ASSERT_TRUE(scene.Load(u"scenes\\mainmenu.qvf"));
  scene.Start();
  gCurrentScene = &scene;
  const auto playButton = [&] {
    stage.Renderer().Clear(0xFF000000);
    scene.Render();
    return stage.Renderer().ReadPixels().At(420, 250);
  };
  gMouseX = 500.0f;
  gMouseY = 270.0f;
  scene.Update(0.016f);
  EXPECT_TRUE(scene.FindObject(u"button_play_hover", 1, 0)->IsVisible());
  EXPECT_TRUE(sounds.IsPlaying(u"button_over.wav"));
  ExpectNear(playButton(), 0xFF6CC05C, "the lit play button");
  EXPECT_TRUE(scene.OnKey(13));
  EXPECT_TRUE(sounds.IsPlaying(u"button_click.wav"));
  gMouseX = 500.0f;
  gMouseY = 20.0f;
  scene.Update(0.016f);
  ExpectNear(playButton(), 0xFF4F9E46, "the play button again");
  gMouseX = 400.0f;
  gMouseY = 300.0f;
  gCurrentScene = nullptr;
  DeleteCurrentGameMode();
}

}  // namespace
