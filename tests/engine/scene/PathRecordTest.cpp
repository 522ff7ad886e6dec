#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <memory>
#include <string>
#include <vector>

#include "engine/resources/ArchiveFile.h"
#include "engine/resources/RecordIo.h"
#include "engine/scene/ObjectFactory.h"
#include "engine/scene/Path.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Tags.h"
#include "engine/script/Random.h"
#include "tests/support/SceneStage.h"
#include "tools/lib/SceneText.h"

namespace {

using Points = std::vector<RegionPoint>;

// The bytes of a path record with exactly these points, as the game would
// write it: no check of the points, so records the scene tool refuses can be made.
std::vector<std::uint8_t> PathRecordOf(const Points& points) {
  CPath path;
  for (const RegionPoint& point : points) {
    path.AddRegionPoint(static_cast<std::int16_t>(point.x), static_cast<std::int16_t>(point.y));
  }
  RecordWriter out;
  path.WriteRecord(out);
  out.WriteUInt32(kSceneDoneTag);
  return out.TakeBytes();
}

// The path that the scene reads from the first record of the bytes; the file
// then stands behind it.
std::unique_ptr<CPath> ReadPath(ArchiveFile& file) {
  std::uint32_t tag = 0;
  EXPECT_TRUE(file.ReadValue(tag));
  EXPECT_EQ(tag, kPathTag);
  std::unique_ptr<CSceneObject> object = CreateSceneObject(tag);
  object->ReadRecord(file);
  return std::unique_ptr<CPath>(dynamic_cast<CPath*>(object.release()));
}

Points PointsOf(const CPath& path) {
  Points points;
  for (size_t i = 0; i < path.PointCount(); ++i) {
    points.push_back(path.PathPoint(i));
  }
  return points;
}

TEST(PathRecord, ANewPathStandsInTheMiddleAndIsIdle) {
  const auto object = CreateSceneObject(kPathTag);
  const auto* path = dynamic_cast<const CPath*>(object.get());
  ASSERT_NE(path, nullptr);
  EXPECT_EQ(path->position.x, 400.0f);
  EXPECT_EQ(path->position.y, 300.0f);
  EXPECT_EQ(path->position.z, 5000.0f);
  EXPECT_EQ(path->pathType, CPath::kRoadPath);
  EXPECT_EQ(path->topDepth, 0);
  EXPECT_EQ(path->bottomDepth, 1000);
  EXPECT_FALSE(path->active);
  EXPECT_EQ(path->Kind(), CPath::kNoVehicle);
  EXPECT_EQ(path->PointCount(), 0u);
  EXPECT_EQ(path->Tiles(), nullptr);
}

// The count decides which of the three fields are read; a count of 0 reads
// them all. Whatever the count, the record behind it reads on.
TEST(PathRecord, TheFieldCountDecidesWhatIsRead) {
  const struct {
    int count;
    std::int16_t type, top, bottom;
  } kCases[] = {{0, 2, 5, 9}, {1, 2, 0, 1000}, {2, 2, 5, 1000}, {3, 2, 5, 9}};
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.count);
    const std::string cut = c.count == 0 ? "" : "  fields PA7H " + std::to_string(c.count) + "\n";
    auto bytes = CompileSceneText("object PATH\n  pathType walkway\n  topDepth 5\n  bottomDepth 9\n"
                                  "  points 100,300 200,300\n" +
                                  cut + "end\nobject 2DOB\n  name after\nend\n");
    if (c.count == 0) {
      // The whole record, with its count made 0 (the tag's bytes stand reversed).
      const std::string tag = "H7AP";
      const auto at = std::search(bytes.begin(), bytes.end(), tag.begin(), tag.end());
      ASSERT_NE(at, bytes.end());
      ASSERT_EQ(at[4], 3);
      at[4] = 0;
    }
    ArchiveFile file(bytes);
    const auto path = ReadPath(file);
    EXPECT_EQ(path->pathType, c.type);
    EXPECT_EQ(path->topDepth, c.top);
    EXPECT_EQ(path->bottomDepth, c.bottom);
    EXPECT_EQ(PointsOf(*path), (Points{{60, 300}, {240, 300}}));
    std::uint32_t next = 0;
    ASSERT_TRUE(file.ReadValue(next));
    EXPECT_EQ(next, k2DObjectTag);
    const auto after = CreateSceneObject(next);
    after->ReadRecord(file);
    EXPECT_EQ(after->name, u"after");
    EXPECT_FALSE(file.HadShortRead());
  }
}

// Without 'PA7H' the path has no points and its polygon stays as drawn; the
// record behind it reads, and no vehicle starts on it.
TEST(PathRecord, WithoutItsRecordAPathHasNoPointsAndDrivesNothing) {
  SceneStage stage;
  stage.SetArchives({{u"scenes\\streets.qvf",
                      CompileSceneText("object PATH\n  points 100,300 200,300\n  omit PA7H\nend\n"
                                       "object 2DOB\n  name after\nend\n")}});
  CScene scene;
  ASSERT_TRUE(scene.Load(u"scenes\\streets.qvf"));
  ASSERT_EQ(scene.Objects().Count(), 2u);
  auto* path = dynamic_cast<CPath*>(scene.FindObjectByTag(1, kPathTag));
  ASSERT_NE(path, nullptr);
  EXPECT_EQ(path->PointCount(), 0u);
  EXPECT_EQ(path->Points(), (Points{{100, 300}, {200, 300}}));
  EXPECT_EQ(scene.FindObjectByTag(1, k2DObjectTag)->name, u"after");
  SeedRandom(3);
  path->StartVehicle(CPath::kCar1);
  EXPECT_FALSE(path->active);
  EXPECT_EQ(path->Kind(), CPath::kNoVehicle);
}

// Both ends move 40 pixels away from their neighbours, in the polygon itself;
// the points between stay.
TEST(PathRecord, ReadingPushesBothEndsOutward) {
  const struct {
    const char* what;
    Points drawn;
    Points read;
  } kCases[] = {
      {"horizontal, rightward", {{100, 300}, {200, 300}}, {{60, 300}, {240, 300}}},
      {"horizontal, leftward", {{200, 300}, {100, 300}}, {{240, 300}, {60, 300}}},
      {"vertical, downward", {{100, 100}, {100, 200}}, {{100, 60}, {100, 240}}},
      {"vertical, upward", {{100, 200}, {100, 100}}, {{100, 240}, {100, 60}}},
      // 40 x (10, 20) / |(10, 20)| = (17.9, 35.8): each component truncated.
      {"diagonal", {{0, 0}, {10, 20}}, {{-17, -35}, {27, 55}}},
      {"diagonal, up and right", {{500, 100}, {300, 200}}, {{535, 83}, {265, 217}}},
      {"three points", {{100, 100}, {200, 150}, {100, 200}}, {{65, 83}, {200, 150}, {65, 217}}},
      // Two equal first points count as vertical: the first moves up.
      {"equal first points", {{50, 50}, {50, 50}, {80, 90}}, {{50, 10}, {50, 50}, {104, 122}}},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.what);
    const auto bytes = PathRecordOf(c.drawn);
    ArchiveFile file(bytes);
    const auto path = ReadPath(file);
    EXPECT_EQ(PointsOf(*path), c.read);
    EXPECT_EQ(path->Points(), c.read);
  }
}

// A point at the edge of what a point holds stays there instead of overflowing.
TEST(PathRecord, AnEndAtTheLimitOfItsNumberStaysThere) {
  const auto bytes =
      CompileSceneText("object PATH\n  points 2147483647,0 2147483600,0 2147483600,-2147483648\nend\n");
  ArchiveFile file(bytes);
  const auto path = ReadPath(file);
  EXPECT_EQ(PointsOf(*path), (Points{{INT_MAX, 0}, {2147483600, 0}, {2147483600, INT_MIN}}));
}

// One point has nothing to be pushed away from: it stays, and nothing drives.
TEST(PathRecord, APathOfOnePointMovesNoEndAndDrivesNothing) {
  const auto bytes = PathRecordOf({{70, 80}});
  ArchiveFile file(bytes);
  const auto path = ReadPath(file);
  EXPECT_EQ(path->PointCount(), 1u);
  EXPECT_EQ(path->Points(), (Points{{70, 80}}));
  SeedRandom(11);
  path->StartVehicle(CPath::kBike);
  EXPECT_FALSE(path->active);
  // No draw was taken for it.
  const int next = Random();
  SeedRandom(11);
  EXPECT_EQ(Random(), next);
}

// The editor's copy takes the record's values.
TEST(PathRecord, ACopyTakesTheRecordValues) {
  CPath source;
  source.pathType = CPath::kBikePath;
  source.topDepth = 3;
  source.bottomDepth = 4;
  CPath copy;
  copy.CopyFrom(source);
  EXPECT_EQ(copy.pathType, CPath::kBikePath);
  EXPECT_EQ(copy.topDepth, 3);
  EXPECT_EQ(copy.bottomDepth, 4);
}

TEST(PathRecord, VehiclePicturesAreNamedByKindAndView) {
  EXPECT_EQ(CPath::VehicleImagePath(CPath::kBus, VehicleView::kBottomLeft, 0), u"scenes\\anim\\cars\\bus_bl.png");
  EXPECT_EQ(CPath::VehicleImagePath(CPath::kSuv3, VehicleView::kTopLeft, 0), u"scenes\\anim\\cars\\suv3_tl.png");
  EXPECT_EQ(CPath::VehicleImagePath(CPath::kRecyclingTruck, VehicleView::kTopLeft, 0),
            u"scenes\\anim\\cars\\rectruck_tl.png");
  EXPECT_EQ(CPath::VehicleImagePath(CPath::kScooter2, VehicleView::kBottomLeft, 0),
            u"scenes\\anim\\scooters\\scooter2_bl.png");
  EXPECT_EQ(CPath::VehicleImagePath(CPath::kBike, VehicleView::kTopLeft, 3), u"scenes\\anim\\bikes\\bike3_tl_01.png");
  const auto files = VehicleImageFiles();
  EXPECT_EQ(files.size(), 2u * (15u + 3u));
  EXPECT_EQ(std::count(files.begin(), files.end(), u"scenes\\anim\\bikes\\bike2_bl_01.png"), 1);
  EXPECT_EQ(std::count(files.begin(), files.end(), u"scenes\\anim\\cars\\pickup1_tl.png"), 1);
}

}  // namespace
