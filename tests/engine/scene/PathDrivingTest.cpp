#include <gtest/gtest.h>

#include <cmath>
#include <initializer_list>
#include <numbers>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/resources/ArchiveFile.h"
#include "engine/resources/WideText.h"
#include "engine/scene/Ease.h"
#include "engine/scene/ObjectFactory.h"
#include "engine/scene/Path.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Tags.h"
#include "engine/script/Random.h"
#include "engine/ui/PopupManager.h"
#include "tests/support/BoxStage.h"
#include "tests/support/ImageWriter.h"
#include "tests/support/RecordingRenderer.h"
#include "tests/support/SceneStage.h"
#include "tests/support/SeededDraws.h"
#include "tools/lib/SceneText.h"

namespace {

// The pictures: car 1 is 60 x 30 heading down-left and 50 x 34 heading
// up-left; each bike's four frames are 24 x 20 and 22 x 26, their colour
// naming variant, view and frame.
constexpr int kCarWidth = 60;
constexpr int kCarHeight = 30;
constexpr int kBikeWidth = 24;

std::uint32_t BikeColour(int variant, bool topLeft, int frame) {
  return 0xFF000000u | static_cast<std::uint32_t>(variant << 16 | (topLeft ? 1 : 0) << 8 | frame);
}

ArchiveEntries VehiclePictures() {
  ArchiveEntries entries{{u"scenes\\anim\\cars\\car1_bl.png", SolidPng(kCarWidth, kCarHeight, 0xFF0000FFu)},
                         {u"scenes\\anim\\cars\\car1_tl.png", SolidPng(50, 34, 0xFF00FF00u)},
                         {u"scenes\\anim\\cars\\bus_bl.png", SolidPng(90, 50, 0xFF00FFFFu)},
                         {u"scenes\\anim\\cars\\bus_tl.png", SolidPng(80, 56, 0xFFFF00FFu)}};
  for (int variant = 1; variant <= CPath::kBikeVariants; ++variant) {
    for (int frame = 1; frame <= 4; ++frame) {
      entries.emplace_back(FormatW(u"scenes\\anim\\bikes\\bike%d_bl_%02d.png", variant, frame),
                           SolidPng(kBikeWidth, 20, BikeColour(variant, false, frame)));
      entries.emplace_back(FormatW(u"scenes\\anim\\bikes\\bike%d_tl_%02d.png", variant, frame),
                           SolidPng(22, 26, BikeColour(variant, true, frame)));
    }
  }
  return entries;
}

// The path that a scene reads from "object PATH" with these points.
std::unique_ptr<CPath> ReadPath(const std::string& points) {
  ArchiveFile file(CompileSceneText("object PATH\n  points " + points + "\nend\n"));
  std::uint32_t tag = 0;
  EXPECT_TRUE(file.ReadValue(tag));
  std::unique_ptr<CSceneObject> object = CreateSceneObject(tag);
  object->ReadRecord(file);
  object->SetVisible(true);
  return std::unique_ptr<CPath>(dynamic_cast<CPath*>(object.release()));
}

// Forward for a draw of 0..4, reverse for 5..9; a bike first draws its variant (0..2 for 1..3).
void SeedForward() { SeedForDraws({{10, 0}}); }
void SeedBike(int variant, bool forward) { SeedForDraws({{3, variant - 1}, {10, forward ? 4 : 9}}); }

// Vehicles drive on the stage's pictures, which are drawn to a recording renderer.
class PathDrivingTest : public ::testing::Test {
 protected:
  void SetUp() override { stage_.SetArchives(VehiclePictures()); }

  void Drive(CPath& path, float dt, int frames = 1) {
    for (int i = 0; i < frames; ++i) {
      path.Update(dt);
    }
  }

  // The quads the path draws now: where each goes and its colour.
  std::vector<RecordingRenderer::Call> Drawn(CPath& path) {
    renderer_.calls.clear();
    path.Render();
    return renderer_.calls;
  }

  SceneStage stage_;
  RecordingRenderer renderer_;
  ScopedPlatform platform_{&renderer_, nullptr, 2048};
};

TEST_F(PathDrivingTest, TheFirstDrawDecidesTheWay) {
  for (int draw = 0; draw < 10; ++draw) {
    SCOPED_TRACE(draw);
    const auto path = ReadPath("100,300 200,300 300,300");
    SeedForDraws({{10, draw}});
    path->StartVehicle(CPath::kCar1);
    ASSERT_TRUE(path->active);
    const bool forward = draw < 5;
    EXPECT_EQ(path->CurrentIndex(), forward ? 0 : 2);
    EXPECT_EQ(path->NextIndex(), 1);
    EXPECT_EQ(path->Step(), forward ? 1 : -1);
    EXPECT_EQ(path->EndIndex(), forward ? 2 : 0);
    EXPECT_EQ(path->position.x, forward ? 60.0f : 340.0f);
    EXPECT_EQ(path->segmentEnd.x, 200.0f);
    EXPECT_EQ(path->segmentEnd.y, 300.0f);
    EXPECT_TRUE(path->checkPending);
  }
}

// Along the segment at its speed; the turn comes only once the segment's time
// is strictly past length / speed. Car 1 drives 60 pixels a second.
TEST_F(PathDrivingTest, AVehicleDrivesAlongItsSegmentAndTurnsOnlyOnceItsTimeIsPast) {
  // After the push: (60,300) (120,300) (120,540), so the first segment takes one second.
  const auto path = ReadPath("100,300 120,300 120,500");
  SeedForward();
  path->StartVehicle(CPath::kCar1);
  EXPECT_EQ(path->Speed(), 60.0f);
  EXPECT_FLOAT_EQ(path->SegmentDuration(), 1.0f);
  Drive(*path, 0.25f);
  EXPECT_FLOAT_EQ(path->position.x, 75.0f);
  EXPECT_FLOAT_EQ(path->position.y, 300.0f);
  Drive(*path, 0.25f, 3);
  EXPECT_EQ(path->CurrentIndex(), 0);
  EXPECT_FLOAT_EQ(path->SegmentTime(), 1.0f);
  EXPECT_FLOAT_EQ(path->position.x, 120.0f);
  Drive(*path, 0.25f);
  EXPECT_EQ(path->CurrentIndex(), 1);
  EXPECT_EQ(path->NextIndex(), 2);
  EXPECT_EQ(path->SegmentTime(), 0.0f);
  EXPECT_FLOAT_EQ(path->SegmentDuration(), 4.0f);
  EXPECT_EQ(path->segmentEnd.y, 540.0f);
  // The last segment's end is the path's end: no corner for the traffic to look at.
  EXPECT_FALSE(path->checkPending);
  Drive(*path, 1.0f);
  EXPECT_FLOAT_EQ(path->position.x, 120.0f);
  EXPECT_FLOAT_EQ(path->position.y, 360.0f);
  Drive(*path, 1.0f, 3);
  EXPECT_TRUE(path->active);
  Drive(*path, 0.01f);
  EXPECT_FALSE(path->active);
  EXPECT_TRUE(Drawn(*path).empty());
}

// Bottom-left moving down, top-left otherwise; mirrored moving right, drawn
// offset by the picture's width so the vehicle stays centred on its point.
TEST_F(PathDrivingTest, EachHeadingShowsItsViewMirroredWhenMovingRight) {
  const struct {
    const char* heading;
    const char* points;
    bool bike;
    const char16_t* picture;
    bool mirrored;
    int width, height;
  } kCases[] = {
      {"a bike down and right", "100,100 300,200", true, u"scenes\\anim\\bikes\\bike2_bl_01.png", true, 24, 20},
      {"a bike down and left", "300,100 100,200", true, u"scenes\\anim\\bikes\\bike2_bl_01.png", false, 24, 20},
      {"a car up and left", "300,200 100,100", false, u"scenes\\anim\\cars\\car1_tl.png", false, 50, 34},
      {"a car up and right", "100,200 300,100", false, u"scenes\\anim\\cars\\car1_tl.png", true, 50, 34},
      {"a car straight down", "100,100 100,300", false, u"scenes\\anim\\cars\\car1_bl.png", true, 60, 30},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.heading);
    const auto path = ReadPath(c.points);
    if (c.bike) {
      SeedBike(2, true);
    } else {
      SeedForward();
    }
    path->StartVehicle(c.bike ? CPath::kBike : CPath::kCar1);
    ASSERT_NE(path->CurrentImage(), nullptr);
    EXPECT_EQ(path->CurrentImage()->name, c.picture);
    EXPECT_EQ(path->ViewScale().x, c.mirrored ? -1.0f : 1.0f);
    EXPECT_EQ(path->XOffset(), c.mirrored ? static_cast<float>(c.width) : 0.0f);
    Drive(*path, 0.0f);
    const auto calls = Drawn(*path);
    ASSERT_EQ(calls.size(), 1u);
    // A mirrored picture is drawn leftward from its corner.
    const float left = path->position.x - static_cast<float>(c.width) / 2.0f;
    EXPECT_FLOAT_EQ(calls[0].x1, c.mirrored ? left + static_cast<float>(c.width) : left);
    EXPECT_FLOAT_EQ(calls[0].y1, path->position.y - static_cast<float>(c.height) / 2.0f);
    EXPECT_EQ(calls[0].colour >> 24, 255u);
    EXPECT_EQ(path->CurrentImage()->scale.x, c.mirrored ? -1.0f : 1.0f);
  }
}

// A corner where either sign changes blends the old view into the new over
// half a second; one that keeps both signs shows the new segment at once.
TEST_F(PathDrivingTest, ACornerCrossFadesOnlyWhenASignChanges) {
  const struct {
    const char* corner;
    const char* points;
    bool fades;
  } kCases[] = {
      {"only the horizontal sign changes", "100,100 160,130 100,160", true},
      {"only the vertical sign changes", "100,100 160,130 220,100", true},
      {"both signs change", "100,100 160,130 100,100", true},
      {"both signs stay", "100,100 160,130 300,300", false},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.corner);
    const auto path = ReadPath(c.points);
    SeedForward();
    path->StartVehicle(CPath::kCar1);
    Drive(*path, 0.1f);
    EXPECT_FALSE(path->IsCrossFading());
    while (path->CurrentIndex() == 0) {
      Drive(*path, 0.05f);
    }
    const platform::Vector2 corner{path->position.x, path->position.y};
    EXPECT_EQ(path->IsCrossFading(), c.fades);
    if (!c.fades) {
      EXPECT_EQ(Drawn(*path).size(), 1u);
      continue;
    }
    EXPECT_EQ(path->FadeAlpha(), 0.0f);
    Drive(*path, 0.25f);
    EXPECT_FLOAT_EQ(path->FadeAlpha(), 127.5f);
    const auto calls = Drawn(*path);
    ASSERT_EQ(calls.size(), 2u);
    // The old view stays at the corner, fading out, under the new one driving on.
    EXPECT_EQ(calls[0].colour >> 24, 127u);
    EXPECT_EQ(calls[1].colour >> 24, 127u);
    EXPECT_EQ(calls[0].texture, path->PreviousImage()->Tiles()->textures[0].get());
    EXPECT_FLOAT_EQ(calls[0].y1, corner.y - static_cast<float>(path->PreviousImage()->height) / 2.0f);
    Drive(*path, 0.24f);
    EXPECT_TRUE(path->IsCrossFading());
    Drive(*path, 0.02f);
    EXPECT_FALSE(path->IsCrossFading());
    EXPECT_EQ(Drawn(*path).size(), 1u);
  }
}

// The traffic's stop holds the vehicle where it is; it drives on from the
// segment time at which it stopped.
TEST_F(PathDrivingTest, AStoppedVehicleResumesAtItsSegmentTime) {
  const auto path = ReadPath("100,300 500,300");
  SeedForward();
  path->StartVehicle(CPath::kCar1);
  Drive(*path, 0.5f);
  path->stopped = true;
  Drive(*path, 0.25f, 4);
  EXPECT_FLOAT_EQ(path->stoppedTime, 1.0f);
  EXPECT_FLOAT_EQ(path->SegmentTime(), 0.5f);
  EXPECT_FLOAT_EQ(path->position.x, 90.0f);
  path->stopped = false;
  path->stoppedTime = 0.0f;
  Drive(*path, 0.25f);
  EXPECT_FLOAT_EQ(path->SegmentTime(), 0.75f);
  EXPECT_FLOAT_EQ(path->position.x, 105.0f);
}

// The depth sorts a car by its picture's lower edge and a bike by its centre;
// off the screen it is 0.
TEST_F(PathDrivingTest, TheDepthFollowsTheVehicleAndIsZeroOffTheScreen) {
  const struct {
    const char* what;
    std::int32_t kind;
    float halfHeight;
  } kCases[] = {{"a car", CPath::kCar1, kCarHeight / 2.0f}, {"a bike", CPath::kBike, 0.0f}};
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.what);
    // The first end lies 40 pixels left of the screen.
    const auto path = ReadPath("0,300 1000,300");
    if (c.kind == CPath::kBike) {
      SeedBike(1, true);
    } else {
      SeedForward();
    }
    path->StartVehicle(c.kind);
    Drive(*path, 0.1f);
    EXPECT_LT(path->position.x, 0.0f);
    EXPECT_EQ(path->position.z, 0.0f);
    while (path->position.x < 0.0f) {
      Drive(*path, 0.1f);
    }
    EXPECT_FLOAT_EQ(path->position.z, 300.0f + c.halfHeight);
  }
}

// The extra stop distances of a kind apply by the heading's signs, and are
// taken anew at every segment.
TEST_F(PathDrivingTest, StopDistancesGoByKindAndHeading) {
  const struct {
    std::int32_t kind;
    const char* points;
    float nearFirst, farFirst, nearSecond, farSecond;
  } kCases[] = {
      // Down and right (equal signs), then down and left (opposite signs).
      {CPath::kBus, "100,100 200,150 100,200", 4500, 6000, 3500, 5000},
      {CPath::kRecyclingTruck, "100,100 200,150 100,200", 3500, 5000, 3700, 5200},
      {CPath::kSmartCar2, "100,100 200,150 100,200", 3600, 5100, 3500, 5000},
      // Up and left: equal signs too.
      {CPath::kOldCar1, "200,150 100,100 0,150", 3700, 5200, 3500, 5000},
      {CPath::kCar1, "100,100 200,150 100,200", 3500, 5000, 3500, 5000},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.kind);
    const auto path = ReadPath(c.points);
    SeedForward();
    path->StartVehicle(c.kind);
    EXPECT_EQ(path->nearDistance, c.nearFirst);
    EXPECT_EQ(path->farDistance, c.farFirst);
    while (path->CurrentIndex() == 0) {
      Drive(*path, 0.1f);
    }
    EXPECT_EQ(path->nearDistance, c.nearSecond);
    EXPECT_EQ(path->farDistance, c.farSecond);
  }
}

// A bike pedals at eight frames a second, and its pedals rest while the views blend.
TEST_F(PathDrivingTest, ABikePedalsOutsideItsCrossFades) {
  const auto path = ReadPath("100,100 200,150 100,200");
  SeedBike(3, true);
  path->StartVehicle(CPath::kBike);
  const auto shownColour = [&path] { return path->CurrentImage()->Tiles()->textures[0]->Pixels()[0]; };
  EXPECT_EQ(shownColour(), BikeColour(3, false, 1));
  Drive(*path, 0.125f);
  EXPECT_EQ(shownColour(), BikeColour(3, false, 2));
  while (!path->IsCrossFading()) {
    Drive(*path, 0.125f);
  }
  const std::uint32_t atCorner = shownColour();
  Drive(*path, 0.125f, 3);
  EXPECT_TRUE(path->IsCrossFading());
  EXPECT_EQ(shownColour(), atCorner);
  Drive(*path, 0.125f, 2);
  EXPECT_FALSE(path->IsCrossFading());
  EXPECT_NE(shownColour(), atCorner);
}

// Each start loads the kind's pictures again; one shown before comes from the
// texture cache instead of being cut anew.
TEST_F(PathDrivingTest, EachStartReloadsItsPicturesThroughTheTextureCache) {
  const auto path = ReadPath("100,300 120,300");
  SeedForward();
  path->StartVehicle(CPath::kCar1);
  const int made = renderer_.texturesMade;
  EXPECT_EQ(made, 2);
  while (path->active) {
    Drive(*path, 0.5f);
  }
  SeedForward();
  path->StartVehicle(CPath::kCar1);
  EXPECT_TRUE(path->active);
  EXPECT_EQ(renderer_.texturesMade, made);
  EXPECT_EQ(stage_.Textures().EntryCount(), 2u);
  // A new kind lets the old pictures go.
  while (path->active) {
    Drive(*path, 0.5f);
  }
  SeedForward();
  path->StartVehicle(CPath::kBus);
  EXPECT_EQ(renderer_.texturesMade, made + 2);
  EXPECT_EQ(stage_.Textures().EntryCount(), 2u);
}

// Nothing starts while a vehicle drives, for the "no vehicle" kind or for a
// kind the tables have no row for; none of these takes a draw.
TEST_F(PathDrivingTest, AStartIsRefusedWhileDrivingAndForKindsOutsideTheTable) {
  const auto path = ReadPath("100,300 500,300");
  for (const std::int32_t kind : {CPath::kNoVehicle, -2, CPath::kKindCount, 1000}) {
    SeedRandom(7);
    path->StartVehicle(kind);
    EXPECT_FALSE(path->active) << kind;
    const int next = Random();
    SeedRandom(7);
    EXPECT_EQ(Random(), next) << kind;
  }
  SeedForward();
  path->StartVehicle(CPath::kCar1);
  Drive(*path, 1.0f);
  const float x = path->position.x;
  path->StartVehicle(CPath::kBus);
  EXPECT_EQ(path->Kind(), CPath::kCar1);
  EXPECT_EQ(path->position.x, x);
}

// A segment of two equal points takes no time: the vehicle stands on its end
// and passes on, with no division by its length.
TEST_F(PathDrivingTest, ASegmentOfTwoEqualPointsIsPassedAtOnce) {
  CPath drawn;
  for (const auto& [x, y] : {std::pair{100, 300}, {160, 300}, {160, 300}, {160, 400}}) {
    drawn.AddRegionPoint(static_cast<std::int16_t>(x), static_cast<std::int16_t>(y));
  }
  RecordWriter out;
  drawn.WriteRecord(out);
  ArchiveFile file(out.TakeBytes());
  std::uint32_t tag = 0;
  ASSERT_TRUE(file.ReadValue(tag));
  CPath path;
  path.ReadRecord(file);
  SeedForward();
  path.StartVehicle(CPath::kCar1);
  while (path.CurrentIndex() == 0) {
    Drive(path, 0.25f);
  }
  EXPECT_EQ(path.CurrentIndex(), 1);
  EXPECT_EQ(path.SegmentDuration(), 0.0f);
  Drive(path, 0.1f);
  EXPECT_EQ(path.position.x, 160.0f);
  EXPECT_EQ(path.position.y, 300.0f);
  EXPECT_EQ(path.CurrentIndex(), 2);
  Drive(path, 1.0f);
  EXPECT_FLOAT_EQ(path.position.y, 360.0f);
}

// The scene draws a vehicle among its pictures by its depth.
TEST_F(PathDrivingTest, AVehicleSortsAmongTheScenesPicturesByItsDepth) {
  ArchiveEntries entries = VehiclePictures();
  entries.emplace_back(u"scenes\\street.qvf",
                       CompileSceneText("object 2DOB\n  name scenes\\anim\\cars\\bus_bl.png\n  z 310\nend\n"
                                        "object PATH\n  points 0,300 500,300\nend\n"));
  stage_.SetArchives(entries);
  CScene scene;
  ASSERT_TRUE(scene.Load(u"scenes\\street.qvf"));
  scene.Start();
  auto* path = dynamic_cast<CPath*>(scene.FindObjectByTag(1, kPathTag));
  const TileBlock* picture = static_cast<C2DObject*>(scene.FindObjectByTag(1, k2DObjectTag))->Tiles();
  SeedForward();
  path->StartVehicle(CPath::kCar1);
  const auto drawnTextures = [&] {
    renderer_.calls.clear();
    scene.Render();
    std::vector<const platform::ITexture*> textures;
    for (const auto& call : renderer_.calls) {
      textures.push_back(call.texture);
    }
    return textures;
  };
  // Off the screen at depth 0, behind the picture at 310; then in front of it at 300 + 15.
  const platform::ITexture* pictureTexture = picture->textures[0].get();
  const platform::ITexture* carTexture = path->CurrentImage()->Tiles()->textures[0].get();
  scene.Update(0.1f);
  EXPECT_EQ(path->position.z, 0.0f);
  EXPECT_EQ(drawnTextures(), (std::vector<const platform::ITexture*>{carTexture, pictureTexture}));
  scene.Update(1.0f);
  EXPECT_FLOAT_EQ(path->position.z, 315.0f);
  EXPECT_EQ(drawnTextures(), (std::vector<const platform::ITexture*>{pictureTexture, carTexture}));
}

// A vehicle whose pictures are missing is not seen but drives all the same,
// for the traffic. It drives under a box, and nothing moves under the pause veil.
TEST(PathUnderBoxes, VehiclesDriveUnderABoxAndStandStillUnderThePauseVeil) {
  BoxStage boxes;
  // (60,300) (160,300) (80,434): the corner changes the horizontal sign.
  const auto path = ReadPath("100,300 160,300 100,400");
  SeedForward();
  path->StartVehicle(CPath::kCar1);
  ASSERT_TRUE(path->active);
  EXPECT_FALSE(path->CurrentImage()->HasTiles());
  boxes.ui.renderer.calls.clear();
  path->Render();
  EXPECT_TRUE(boxes.ui.renderer.calls.empty());

  boxes.popups.ShowBox(9, u"hello", false);
  ASSERT_TRUE(PopupBoxActive());
  path->Update(0.5f);
  EXPECT_FLOAT_EQ(path->position.x, 90.0f);
  while (!path->IsCrossFading()) {
    path->Update(0.1f);
  }
  EXPECT_EQ(path->position.z, path->position.y);
  boxes.popups.CloseCurrent();
  boxes.Frame();

  boxes.popups.Pause(false);
  ASSERT_TRUE(IsPauseDimming());
  const platform::Vector3 standing = path->position;
  const float segmentTime = path->SegmentTime();
  path->Update(1.0f);
  EXPECT_EQ(path->position.x, standing.x);
  EXPECT_EQ(path->position.y, standing.y);
  EXPECT_EQ(path->SegmentTime(), segmentTime);
  EXPECT_EQ(path->FadeAlpha(), 0.0f);
  // A stopped vehicle's clock stands still too.
  path->stopped = true;
  path->Update(1.0f);
  EXPECT_EQ(path->stoppedTime, 0.0f);
}

// From 10 by 50 and from 20 by -120.
TEST(Ease, FourKindsOfWayFromStartToEnd) {
  const float quarterTurn = std::numbers::pi_v<float> / 4.0f;
  const struct {
    EaseKind kind;
    float t, duration;
    float f;  // how far along the way
  } kCases[] = {
      {EaseKind::kLinear, 0.5f, 2.0f, 0.25f},
      {EaseKind::kLinear, 3.0f, 2.0f, 1.5f},  // past the end: on along the way
      {EaseKind::kIn, 1.0f, 1.0f, 1.0f},
      {EaseKind::kIn, 0.5f, 1.0f, 1.0f - std::cos(quarterTurn)},
      {EaseKind::kOut, 0.5f, 1.0f, std::sin(quarterTurn)},
      {EaseKind::kInOut, 0.5f, 1.0f, 0.5f},
      {EaseKind::kInOut, 0.0f, 1.0f, 0.0f},
      // No time to take: at the end at once.
      {EaseKind::kLinear, 0.0f, 0.0f, 1.0f},
      {EaseKind::kIn, 5.0f, -1.0f, 1.0f},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(static_cast<int>(c.kind));
    float out1 = 0.0f;
    float out2 = 0.0f;
    Ease(c.kind, c.t, 10.0f, 50.0f, 20.0f, -120.0f, c.duration, out1, out2);
    EXPECT_NEAR(out1, 10.0f + 50.0f * c.f, 1e-4f);
    EXPECT_NEAR(out2, 20.0f - 120.0f * c.f, 1e-4f);
  }
  float out1 = 7.0f;
  float out2 = 8.0f;
  Ease(static_cast<EaseKind>(4), 0.5f, 0.0f, 1.0f, 0.0f, 1.0f, 1.0f, out1, out2);
  Ease(static_cast<EaseKind>(-1), 0.5f, 0.0f, 1.0f, 0.0f, 1.0f, 0.0f, out1, out2);
  EXPECT_EQ(out1, 7.0f);
  EXPECT_EQ(out2, 8.0f);
}

}  // namespace
