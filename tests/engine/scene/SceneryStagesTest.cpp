/*
 * Builds a small district in memory from solid-colour pictures and a compiled scene text, then
 * checks what CScene changes in it when a green stage or an upgrade is shown. The fixture
 * registers its own lot and fills the archives before it loads the scene, so that loading finds
 * both. A test then calls ShowGreenStage or an upgrade call and reads the outcome from the
 * objects' names, tints and alpha, the sound channels and the effects held by the game mode. That
 * state carries over between the calls of one test unless the district is started again.
 */
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/resources/WideText.h"
#include "engine/scene/2DAnimation.h"
#include "engine/scene/2DObject.h"
#include "engine/scene/ObjectFactory.h"
#include "engine/scene/ParticleDrawing.h"
#include "engine/scene/RingEmitter.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Tags.h"
#include "engine/sound/SoundManager.h"
#include "platform/AudioMixer.h"
#include "tests/support/EffectsMode.h"
#include "tests/support/ImageWriter.h"
#include "tests/support/RecordingTarget.h"
#include "tests/support/SceneStage.h"
#include "tests/support/ScopedCreators.h"
#include "tests/support/ToneWave.h"
#include "tools/lib/SceneText.h"

namespace {

constexpr char16_t kLotPicture[] = u"scenes\\foliage\\nature_lot.png";

// Stands in for a lot: an object of the lot's tag that shows a foliage
// picture of its own, which it hands to the scenery as its structure picture.
class PictureLot : public CSceneObject {
 public:
  PictureLot() : CSceneObject(kLotTag, kPositionGroup) {}

  // The base class takes the name from the scene text ("lot 1"), while the picture is loaded from
  // a fixed file. The result is the picture's alone, so a missing nature_lot.png makes the load
  // fail.
  bool Load(std::u16string_view newName) override {
    CSceneObject::Load(newName);
    return picture_.Load(kLotPicture);
  }
  // The lot keeps ownership: the pointer is to a member and is good for as long as the lot lives.
  CSceneObject* StructurePicture() override { return &picture_; }

  static std::unique_ptr<CSceneObject> Make() { return std::make_unique<PictureLot>(); }

 private:
  C2DObject picture_;
};

// The district: three trees with both variants (tree 1 and the lot's picture
// also with the "_B" of their "_A"), a bush with none, a background, an effect
// layer, a river of two frames, a lot, the banner and the upgrades' objects.
constexpr char kDistrict[] = R"(
object 2DOB
  name scenes\foliage\tree1.png
end
object 2DOB
  name scenes\foliage\tree2.png
end
object 2DOB
  name scenes\foliage\tree3.png
end
object 2DOB
  name scenes\foliage\bush.png
end
object 2DOB
  name scenes\backgrounds\park_back.jpg
end
object 2DOB
  name scenes\effects\shade.png
end
object 2DAN
  name scenes\foliage\river01.jpg
end
object LOTX
  name lot 1
  x 300.7
  y 200.2
end
object 2DOB
  name scenes\levelcomplete.png
  visibility 0
end
object 2DOB
  name scenes\upgrades\bikepaths.png
  visibility 0
end
object 2DOB
  name scenes\upgrades\speed_bump_1.png
  x 40
  y 60
  visibility 0
end
object 2DOB
  name scenes\upgrades\speed_bump_2.png
  x 401
  y 600
  visibility 0
end
)";

ArchiveEntries DistrictFiles() {
  ArchiveEntries entries;
  // Pictures share one colour, so a test can tell them apart by name and size but not by content.
  const auto picture = [&entries](std::u16string_view path, int width, int height) {
    entries.emplace_back(path, SolidPng(width, height, 0xFF336633));
  };
  for (const char16_t* tree : {u"tree1", u"tree2", u"tree3"}) {
    for (const char16_t* ending : {u".png", u"_A.png", u"_B.png"}) {
      picture(u"scenes\\foliage\\" + std::u16string(tree) + ending, 20, 40);
    }
  }
  // These doubled endings are traps: code that added "_B" to a name already ending in "_A" would
  // find a file here and show the wrong name, instead of failing to load and hiding the mistake.
  picture(u"scenes\\foliage\\tree1_A_B.png", 20, 40);
  picture(u"scenes\\foliage\\nature_lot_A_B.png", 30, 30);
  picture(u"scenes\\foliage\\bush.png", 10, 10);
  for (const char16_t* ending : {u".jpg", u"_A.jpg", u"_B.jpg"}) {
    picture(u"scenes\\backgrounds\\park_back" + std::u16string(ending), 64, 32);
  }
  picture(u"scenes\\effects\\shade.png", 8, 8);
  // The river's variant letter goes before the frame number and has no underscore. The sets differ
  // in length (2, 3 and 1 frames), so the frame count shows which one was loaded.
  for (const char16_t* frame : {u"river01", u"river02", u"rivera01", u"rivera02", u"rivera03", u"riverb01"}) {
    picture(u"scenes\\foliage\\" + std::u16string(frame) + u".jpg", 16, 8);
  }
  for (const char16_t* ending : {u".png", u"_A.png", u"_B.png"}) {
    picture(u"scenes\\foliage\\nature_lot" + std::u16string(ending), 30, 30);
  }
  picture(u"scenes\\levelcomplete.png", 400, 100);
  picture(u"scenes\\upgrades\\bikepaths.png", 1024, 768);
  picture(u"scenes\\upgrades\\speed_bump_1.png", 20, 11);
  picture(u"scenes\\upgrades\\speed_bump_2.png", 20, 11);
  picture(std::u16string(CPuzzle::kSparkleTexture), 16, 16);
  entries.emplace_back(CScene::kLevelCompleteSound, ToneWave(100000));
  return entries;
}

// The district scene started under a plain game mode that keeps its sparkles,
// with a lot of our own in the lot's place.
class SceneryStagesTest : public ::testing::Test {
 protected:
  // The order matters: the sound manager gets its mixer first, and the archives must hold the
  // compiled district.qvf before StartDistrict asks for it.
  void SetUp() override {
    ASSERT_EQ(sounds_.Init(&mixer_), 0);
    ArchiveEntries entries = DistrictFiles();
    entries.emplace_back(u"scenes\\district.qvf", CompileSceneText(std::string("scene district\n") + kDistrict));
    stage_.SetArchives(entries);
    StartDistrict();
    // The angle is shared between emitters and would otherwise carry over from one test to the
    // next.
    CRingEmitter::ResetSharedAngle();
  }

  // The district as a new visit finds it.
  void StartDistrict() {
    // Loading into the same scene puts the plain pictures back, which lets a test try several
    // stages from the same starting point.
    ASSERT_TRUE(scene_.Load(u"scenes\\district.qvf"));
    scene_.Start();
  }

  // The search matches part of a name, so "tree1" still finds its object once the picture has
  // become tree1_A.png, and "\\effects\\" finds one by its folder.
  CSceneObject& Named(std::u16string_view part) {
    CSceneObject* object = scene_.FindObject(part, 1, 0);
    EXPECT_NE(object, nullptr) << ToUtf8(part);
    return *object;
  }
  // The lot's picture is a member of the lot and not an object of the scene's list, so it has to
  // be reached through the lot.
  CSceneObject& LotPicture() { return *Named(u"lot 1").StructurePicture(); }

  // Every picture's name, and the lot's picture under "lot".
  std::map<std::string, std::u16string> Pictures() {
    // The current name is both key and value, so one swapped picture is enough to make two of
    // these maps differ. Hidden objects are listed too.
    std::map<std::string, std::u16string> names;
    for (const auto& object : scene_.Objects().Objects()) {
      names[ToUtf8(object->name)] = object->name;
    }
    names["lot"] = LotPicture().name;
    return names;
  }

  // Reads through mode_, so it must not be called after a test has reset the mode.
  std::size_t Sparkles() const { return mode_->Effects().size(); }
  const CRingEmitter& Sparkle(std::size_t index) const {
    // A wrong index or an effect of another type throws here, which fails the test.
    return dynamic_cast<const CRingEmitter&>(*mode_->Effects().at(index));
  }

  // Members are destroyed from the last to the first: the scene goes before the mode, the sounds
  // before the mixer they were given, and the lot's creator is withdrawn at the very end. Keep
  // this order when adding members.
  ScopedCreators<std::uint32_t, SceneObjectCreator> lots_{SetSceneObjectCreator, {{kLotTag, &PictureLot::Make}}};
  SceneStage stage_;
  platform::AudioMixer mixer_;
  CSoundManager sounds_;
  // Held by pointer so that a test can take the game mode away while the scene lives on.
  std::unique_ptr<EffectsMode> mode_ = std::make_unique<EffectsMode>();
  CScene scene_;
};

TEST_F(SceneryStagesTest, StageOneTakesTheAVariantAndStageTwoTheBVariantOfThePlainName) {
  scene_.ShowGreenStage(1, 5, 1);
  // One reference serves the whole test, because a stage changes the picture object in place and
  // does not replace it.
  CSceneObject& lot = LotPicture();
  EXPECT_EQ(lot.name, u"scenes\\foliage\\nature_lot_A.png");
  EXPECT_EQ(lot.previousImageName, kLotPicture);
  // Having tiles shows that the new picture was really loaded and not just named.
  EXPECT_TRUE(static_cast<C2DObject&>(lot).HasTiles());
  scene_.ShowGreenStage(2, 5, 1);
  EXPECT_EQ(lot.name, u"scenes\\foliage\\nature_lot_B.png");
  // Another call of the stage builds on the plain name still, not on the last
  // variant (whose own "_B" the archives happen to hold).
  scene_.ShowGreenStage(2, 5, 1);
  EXPECT_EQ(lot.name, u"scenes\\foliage\\nature_lot_B.png");
  EXPECT_EQ(lot.previousImageName, kLotPicture);
  // The same for the trees, leafy at 1 and in bloom at 4.
  CSceneObject& tree = Named(u"tree1");
  EXPECT_EQ(tree.name, u"scenes\\foliage\\tree1_A.png");
  // The tree now shows tree1_A.png. Building on that name would give tree1_A_B.png, which exists,
  // so the check below tells the two ways apart.
  scene_.ShowGreenStage(4, 5, 1);
  scene_.ShowGreenStage(4, 5, 1);
  EXPECT_EQ(tree.name, u"scenes\\foliage\\tree1_B.png");
  EXPECT_EQ(tree.previousImageName, u"scenes\\foliage\\tree1.png");
  // Mode 1 is no level's end: no sound, no banner, no sparkles.
  EXPECT_EQ(Sparkles(), 0u);
  EXPECT_FALSE(sounds_.IsPlaying(CScene::kLevelCompleteSound));
  EXPECT_EQ(scene_.BannerState(), CScene::kBannerIdle);
}

// Stages 3 and 5 are half steps. At 3 the first and third tree already have the "_B" of stage 4
// while the second keeps "_A"; at 5 those two are plain again while the second keeps "_B".
TEST_F(SceneryStagesTest, TheFoliageAlternatesAtStagesThreeAndFive) {
  struct Case {
    std::uint16_t stage;
    const char16_t* trees[3];
  } const kCases[] = {
      {3, {u"tree1_B.png", u"tree2_A.png", u"tree3_B.png"}},
      {4, {u"tree1_B.png", u"tree2_B.png", u"tree3_B.png"}},
      {5, {u"tree1.png", u"tree2_B.png", u"tree3.png"}},
  };
  for (const Case& test : kCases) {
    SCOPED_TRACE(test.stage);
    // Starting afresh makes each case jump straight from the plain pictures to its stage, so the
    // result cannot lean on the case before.
    StartDistrict();
    scene_.ShowGreenStage(test.stage, 5, 1);
    for (int i = 0; i < 3; ++i) {
      EXPECT_EQ(scene_.FindObject(FormatW(u"tree%d", i + 1), 1, 0)->name,
                u"scenes\\foliage\\" + std::u16string(test.trees[i]));
    }
    // The bush has no variants: it keeps its picture.
    EXPECT_EQ(Named(u"bush").name, u"scenes\\foliage\\bush.png");
    // The failed search for a variant must not cost the bush the tiles it had.
    EXPECT_TRUE(static_cast<C2DObject&>(Named(u"bush")).HasTiles());
  }
}

TEST_F(SceneryStagesTest, BackgroundsTheLotsFoliageAndTheRiverTakeTheirStagesAndComeBack) {
  struct Case {
    std::uint16_t stage;
    const char16_t* background;
    const char16_t* lot;
    const char16_t* river;
    std::uint16_t riverFrames;
  } const kCases[] = {
      {1, u"scenes\\backgrounds\\park_back_A.jpg", u"scenes\\foliage\\nature_lot_A.png",
       u"scenes\\foliage\\rivera01.jpg", 3},
      {2, u"scenes\\backgrounds\\park_back_B.jpg", u"scenes\\foliage\\nature_lot_B.png",
       u"scenes\\foliage\\riverb01.jpg", 1},
      {3, u"scenes\\backgrounds\\park_back_B.jpg", u"scenes\\foliage\\nature_lot_B.png",
       u"scenes\\foliage\\riverb01.jpg", 1},
      {4, u"scenes\\backgrounds\\park_back.jpg", kLotPicture, u"scenes\\foliage\\river01.jpg", 2},
      {0, u"scenes\\backgrounds\\park_back.jpg", kLotPicture, u"scenes\\foliage\\river01.jpg", 2},
  };
  // The district is not reloaded between cases, so stage 4 starts from the "_B" pictures of stage
  // 3 and has to bring the plain ones back.
  for (const Case& test : kCases) {
    SCOPED_TRACE(test.stage);
    scene_.ShowGreenStage(test.stage, 5, 1);
    EXPECT_EQ(Named(u"park_back").name, test.background);
    EXPECT_EQ(LotPicture().name, test.lot);
    // The swap belongs to the lot's picture; the lot's own name must stay, since lookups depend on
    // it.
    EXPECT_EQ(Named(u"lot 1").name, u"lot 1");
    auto& river = static_cast<C2DAnimation&>(*scene_.FindObjectByTag(1, kAnimationTag));
    EXPECT_EQ(river.name, test.river);
    EXPECT_EQ(river.FrameCount(), test.riverFrames);
  }
}

TEST_F(SceneryStagesTest, EffectLayersDarkenByStageAndGoAtStageSix) {
  struct Case {
    std::uint16_t stage;
    float tint;
    bool shown;
  } const kCases[] = {{0, 0.0f, true}, {3, 0.375f, true}, {5, 0.625f, true}, {6, 0.375f, false}};
  // The tint is the stage divided by 8: stage 3 gives 3 / 8 = 0.375 and stage 5 gives 0.625. Red
  // and blue are checked, and alpha stays at 1.
  for (const Case& test : kCases) {
    SCOPED_TRACE(test.stage);
    CSceneObject& shade = Named(u"\\effects\\");
    // Going back to stage 3 first gives a known tint. Stage 6 then hides the layer and leaves the
    // 0.375 alone, where 6 / 8 would have been 0.75.
    if (test.stage == 6) {
      scene_.ShowGreenStage(3, 5, 1);
    }
    scene_.ShowGreenStage(test.stage, 5, 1);
    EXPECT_FLOAT_EQ(shade.material.diffuse.r, test.tint);
    EXPECT_FLOAT_EQ(shade.material.diffuse.b, test.tint);
    EXPECT_EQ(shade.material.diffuse.a, 1.0f);
    EXPECT_EQ(shade.IsShown(), test.shown);
    EXPECT_EQ(shade.name, u"scenes\\effects\\shade.png");
  }
}

TEST_F(SceneryStagesTest, ALevelsEndSoundsOnceRaisesTheBannerInItsBandAndSparklesAtLeastFifteenTimes) {
  RecordingTarget target;
  CSceneObject& banner = Named(u"levelcomplete");
  // The target is there to be dropped: the banner's fade must end without a word to it, as the
  // last check confirms.
  banner.SetCompletionTarget(&target);
  // The last argument, 2, makes this a level's end; with 1 the pictures change without sound,
  // banner or sparkles.
  scene_.ShowGreenStage(2, 5, 2);
  int channels = 0;
  // Counting the channels that hold the sound catches a second start, which IsPlaying would not
  // show.
  for (std::size_t channel = 0; channel < kSoundChannels; ++channel) {
    const SoundRequest* request = sounds_.Channel(channel).request.get();
    channels += request != nullptr && request->path == CScene::kLevelCompleteSound ? 1 : 0;
  }
  EXPECT_EQ(channels, 1);
  EXPECT_EQ(scene_.BannerState(), CScene::kBannerWaiting);
  EXPECT_TRUE(banner.IsVisible());
  EXPECT_EQ(banner.alpha, 0);
  EXPECT_EQ(banner.GetFadeDirection(), FadeDirection::kIn);
  EXPECT_EQ(banner.CompletionTarget(), nullptr);
  // The banner is 400 by 100, so x is (1024 - 400) / 2 = 312. Its top may lie from 130 to 670 -
  // 100 = 570, and 350 is the middle of that.
  EXPECT_EQ(banner.position.x, 312.0f);
  EXPECT_EQ(banner.position.y, 350.0f);
  EXPECT_GE(banner.position.y, 130.0f);
  EXPECT_LE(banner.position.y + banner.height, 670.0f);
  // The banner fades in over 32 steps of 8.
  for (int i = 0; i < 31; ++i) {
    // After 31 steps alpha is 31 * 8 = 248. The next step would reach 256 and is held at 255.
    scene_.Update(0.025f);
  }
  EXPECT_EQ(banner.alpha, 248);
  scene_.Update(0.025f);
  EXPECT_EQ(banner.alpha, 255);

  // The few swaps' sparkles, and the rest up to fifteen.
  EXPECT_EQ(Sparkles(), 15u);
  // The lot's swap sparkles at the lot, in whole pixels.
  const platform::Vector2 atLot = ToCentredCoordinates(300.0f, 200.0f);
  int atTheLot = 0;
  for (std::size_t i = 0; i < Sparkles(); ++i) {
    atTheLot += Sparkle(i).settings.emitPosition.x == atLot.x && Sparkle(i).settings.emitPosition.y == atLot.y ? 1 : 0;
  }
  EXPECT_EQ(atTheLot, 1);
  EXPECT_TRUE(target.words.empty());
}

TEST_F(SceneryStagesTest, ASecondLevelsEndAtStageSixChangesNothingMore) {
  // Stage 2 puts variants in place first, so that the first call of stage 6 has something to turn
  // back.
  scene_.ShowGreenStage(2, 5, 1);
  scene_.ShowGreenStage(6, 5, 2);
  const auto once = Pictures();
  EXPECT_EQ(once.at("lot"), kLotPicture);
  EXPECT_EQ(once.count("scenes\\foliage\\tree2.png"), 1u);
  const std::size_t sparkles = Sparkles();
  scene_.ShowGreenStage(6, 5, 2);
  EXPECT_EQ(Pictures(), once);
  // Nothing swapped, so only the fifteen at random points.
  EXPECT_EQ(Sparkles(), sparkles + 15);
  // Over the town: x from 24 to 999 and y from 150 to 649 on the screen.
  for (std::size_t i = sparkles; i < Sparkles(); ++i) {
    // Emitters use centred coordinates with y pointing up: x loses 512 and y becomes 384 - y.
    // Screen y 150 is therefore 234, the upper limit, and 649 is -265, the lower one.
    const platform::Vector3& at = Sparkle(i).settings.emitPosition;
    EXPECT_GE(at.x, 24.0f - 512.0f);
    EXPECT_LE(at.x, 999.0f - 512.0f);
    EXPECT_LE(at.y, 384.0f - 150.0f);
    EXPECT_GE(at.y, 384.0f - 649.0f);
  }
}

TEST_F(SceneryStagesTest, WithoutAGameModeALevelsEndStillSwapsSoundsAndRaisesTheBanner) {
  mode_.reset();
  scene_.ShowGreenStage(2, 5, 2);
  EXPECT_EQ(Named(u"tree1").name, u"scenes\\foliage\\tree1_A.png");
  EXPECT_EQ(LotPicture().name, u"scenes\\foliage\\nature_lot_B.png");
  EXPECT_TRUE(sounds_.IsPlaying(CScene::kLevelCompleteSound));
  EXPECT_EQ(scene_.BannerState(), CScene::kBannerWaiting);
  // Sparkles are asked for with no mode to hold them; the upgrade must appear all the same.
  scene_.ShowBikePaths(false, true);
  EXPECT_TRUE(Named(u"bikepaths").IsVisible());
}

TEST_F(SceneryStagesTest, ABoughtUpgradeFadesInOver3Point2SecondsAndReportsNothing) {
  CSceneObject& paths = Named(u"bikepaths.png");
  RecordingTarget target;
  paths.SetCompletionTarget(&target);
  EXPECT_FALSE(paths.IsVisible());
  // The first argument asks for the fade and the second for sparkles.
  scene_.ShowBikePaths(true, false);
  EXPECT_TRUE(paths.IsVisible());
  EXPECT_EQ(paths.alpha, 0);
  // 128 steps of 0.025 seconds make 3.2 seconds, and alpha gains 2 a step: 128 at step 64, 254 at
  // step 127 with the fade still running, then 256 held at 255.
  for (int step = 1; step <= 128; ++step) {
    scene_.Update(0.025f);
    if (step == 64) {
      EXPECT_EQ(paths.alpha, 128);
    }
    if (step == 127) {
      EXPECT_EQ(paths.GetFadeDirection(), FadeDirection::kIn);
    }
  }
  EXPECT_EQ(paths.alpha, 255);
  EXPECT_EQ(paths.GetFadeDirection(), FadeDirection::kNone);
  EXPECT_TRUE(target.words.empty());
  // The end of the fade must not queue an event either.
  EXPECT_TRUE(stage_.Events().Queue().empty());
  EXPECT_EQ(Sparkles(), 0u);
}

TEST_F(SceneryStagesTest, UpgradesShownAtOnceAndWithSparkles) {
  scene_.ShowSpeedBumps(false, true);
  for (const char16_t* bump : {u"speed_bump_1", u"speed_bump_2"}) {
    EXPECT_TRUE(Named(bump).IsVisible());
    EXPECT_EQ(Named(bump).alpha, 255);
  }
  // One at each bump's centre, in whole pixels.
  ASSERT_EQ(Sparkles(), 2u);
  // A bump is 20 by 11. The first is centred at 40 + 10 = 50 and 60 + 5.5 = 65.5, cut to 65; the
  // second at 411 and 605.5, cut to 605.
  const platform::Vector2 centres[] = {ToCentredCoordinates(50.0f, 65.0f), ToCentredCoordinates(411.0f, 605.0f)};
  for (std::size_t i = 0; i < 2; ++i) {
    EXPECT_EQ(Sparkle(i).settings.emitPosition.x, centres[i].x);
    EXPECT_EQ(Sparkle(i).settings.emitPosition.y, centres[i].y);
  }
  scene_.ShowBikePaths(false, true);
  EXPECT_TRUE(Named(u"bikepaths").IsVisible());
  // The bike paths add ten sparkles to the two of the bumps.
  EXPECT_EQ(Sparkles(), 12u);
  // The district has no bus stops and no scooter stands.
  scene_.ShowBusStops(true, true);
  scene_.ShowScooterStands(true, true);
  EXPECT_EQ(Sparkles(), 12u);
}

}  // namespace
