/*
 * Compiles short scene texts to bytes and checks the binary layout at computed offsets, with TagAt
 * and CountAt reading the numbers. Many offsets are reckoned back from the end, where a closing
 * tag of 4 bytes stands, so a test need not know the size of the records before the one it looks
 * at. Faulty texts must throw with the line and message expected. DescribeObjectFields, the
 * listing of what an object type accepts, is checked beside the writer.
 */
#include "tools/lib/SceneText.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "engine/resources/RecordIo.h"
#include "engine/scene/Tags.h"
#include "tests/support/ProbeLot.h"
#include "tests/support/SourceMistake.h"

namespace {

// Copies the bytes because a tag may stand at an offset that is no multiple of four, such as 526.
// Nothing checks the range: the caller must know that offset + 4 lies within the bytes.
std::uint32_t TagAt(const std::vector<std::uint8_t>& bytes, size_t offset) {
  std::uint32_t tag = 0;
  std::memcpy(&tag, bytes.data() + offset, sizeof tag);
  return tag;
}

// Serves for any two-byte value, not just counts; a signed field is cast back by the caller.
std::uint16_t CountAt(const std::vector<std::uint8_t>& bytes, size_t offset) {
  std::uint16_t count = 0;
  std::memcpy(&count, bytes.data() + offset, sizeof count);
  return count;
}

TEST(SceneText, ChunksAreWrittenInOrderAndDoneCloses) {
  const auto bytes = CompileSceneText("# a comment\n\nscene main\nshow 0\ntag ABCD\npuzzle intro\n");
  // In order: the scene's name (4 + 512), the show flag (4 + 2), the bare tag (4), the puzzle mode
  // (4 + 64) and the closing tag (4). The sums of these parts give the offsets below: 516 for the
  // show flag, 522 for the bare tag and 526 for the mode.
  ASSERT_EQ(bytes.size(), 4 + 512 + 4 + 2 + 4 + 4 + 64 + 4u);
  EXPECT_EQ(TagAt(bytes, 0), kSceneNameTag);
  EXPECT_EQ(bytes[4], 'm');
  EXPECT_EQ(TagAt(bytes, 516), kShowFlagTag);
  EXPECT_EQ(CountAt(bytes, 520), 0);
  EXPECT_EQ(std::string(bytes.begin() + 522, bytes.begin() + 526), "DCBA");  // a tag's bytes stand reversed
  EXPECT_EQ(TagAt(bytes, 526), kGameModeTag);
  EXPECT_EQ(TagAt(bytes, bytes.size() - 4), kSceneDoneTag);
}

TEST(SceneText, RecordsAndSubRecordsCanBeCutOrLeftOut) {
  const auto whole = CompileSceneText("object 2DOB\nend\n");
  EXPECT_EQ(CountAt(whole, 4), 44);
  // "fields 2" keeps the first two fields of the object's own record, 512 bytes each, and "fields
  // SPRT 1" keeps one two-byte field of the sub-record. The first record thus takes 4 + 2 + 1024
  // bytes, which puts the SPRT tag at 1030 and its count at 1034.
  const auto cut = CompileSceneText("object 2DOB\n  fields 2\n  fields SPRT 1\nend\n");
  ASSERT_EQ(cut.size(), 4 + 2 + 512 * 2 + 4 + 2 + 2 + 4u);
  EXPECT_EQ(CountAt(cut, 4), 2);
  EXPECT_EQ(TagAt(cut, 1030), kSpriteRecordTag);
  EXPECT_EQ(CountAt(cut, 1034), 1);
  // A record cut to no fields still writes its tag and a count, 6 bytes, whereas an omitted one
  // writes nothing.
  const auto omitted = CompileSceneText("object 2DOB\n  fields 0\n  omit SPRT\nend\n");
  EXPECT_EQ(omitted.size(), 4 + 2 + 4u);
}

TEST(SceneText, MistakesNameTheirLine) {
  const struct {
    const char* text;
    size_t line;
    const char* message;
  } kCases[] = {
      {"scene a\nlevel 3\n", 2, "unknown statement"},
      {"object 2DOB\n  wobble 1\nend\n", 2, "no field \"wobble\""},
      {"object LOTX\n  yaw 1\nend\n", 2, "no field \"yaw\""},
      {"object 2DOB\n  x ten\nend\n", 2, "not a number"},
      {"object 2DOB\n  soundFrame 70000\nend\n", 2, "not a number"},
      {"object 2DOB\n  events fade in\nend\n", 2, "condition => text"},
      {"object 2DOB\n  polygon 1,2 3\nend\n", 2, "x,y"},
      {"object XXXX\nend\n", 1, "names no object type"},
      {"\n\nobject 2DOB\n  x 1\n", 3, "no \"end\""},
      {"events\n  entry => a\n", 1, "no \"end\""},
      {"puzzle a mode name longer than thirty-one\n", 1, "the field holds 31"},
      {"tag ABCDE\n", 1, "four characters"},
      {"object LOTX\n  flags Empty Castle\nend\n", 2, "no flag \"Castle\""},
      {"object LOTX\n  structure OLD_CASTLE\nend\n", 2, "\"OLD_CASTLE\" names no value"},
      {"object LOTX\n  lotId 4\nend\nobject 2DOB\nend\n\nobject LOTX\n  lotId 4\nend\n", 7,
       "lotId 4 is taken by the object at line 1"},
      // A path needs two points to drive between, and a way on every segment.
      {"\nobject PATH\nend\n", 2, "at least two points; this one has 0"},
      {"object PATH\n  points 1,2\nend\n", 1, "at least two points; this one has 1"},
      {"object PATH\n  points 0,0 10,0\n  points 10,0 20,5\nend\n", 3, "points 2 and 3 of the path are both 10,0"},
      {"object PATH\n  points 0,0 7,7 7,7\n  points 20,5\nend\n", 2, "points 2 and 3"},
      {"object PATH\n  pathType lane\n  points 0,0 7,7\nend\n", 2, "\"lane\" names no value"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.text);
    ExpectSourceMistake([&c] { CompileSceneText(c.text); }, c.line, c.message);
  }
}

// The town's lot writes its record by its own walk: flags by name, the
// structure by its token.
TEST(SceneText, ALotTakesItsFlagsAndStructureByName) {
  const auto lot = CompileSceneText(
      "object LOTX\n  flags occupied Commercial concretelot\n  structure OLD_SHOP_1\n  lotId 4\nend\n");
  // The subtraction below is unsigned and would wrap round on a shorter result, so the size is
  // checked first.
  ASSERT_GE(lot.size(), 4 + 6 + 32 + 8u);
  // The lot record comes last before the closing tag: 6 bytes of tag and count, a block of 32 flag
  // bytes, then the structure and the lotId at 4 bytes each. The structure therefore starts at 6 +
  // 32 = 38.
  const size_t record = lot.size() - 4 - (6 + 32 + 8);
  EXPECT_EQ(TagAt(lot, record), kLotRecordTag);
  EXPECT_EQ(CountAt(lot, record + 4), 3);
  const std::vector<std::uint8_t> block(lot.begin() + static_cast<std::ptrdiff_t>(record + 6),
                                        lot.begin() + static_cast<std::ptrdiff_t>(record + 6 + 32));
  std::vector<std::uint8_t> expected(32, 0);
  // Three names were given, so three bytes are 1 and the other 29 must stay 0.
  expected[1] = expected[3] = expected[7] = 1;
  EXPECT_EQ(block, expected);
  std::int32_t structure = 0;
  std::memcpy(&structure, lot.data() + record + 38, sizeof structure);
  EXPECT_EQ(structure, 23);
  // Numbers still go, for data a test wants bad.
  EXPECT_NO_THROW(CompileSceneText("object LOTX\n  structure 99\nend\n"));
  // The listing gives the names.
  const auto fields = DescribeObjectFields("LOTX");
  const auto flags = std::find_if(fields.begin(), fields.end(), [](const SceneFieldInfo& f) { return f.name == "flags"; });
  ASSERT_NE(flags, fields.end());
  EXPECT_EQ(flags->value.substr(0, 17), "Empty Residential");
}

// A path takes its type by name or number and its points over several lines,
// as drawn: the game pushes the ends when it reads them.
TEST(SceneText, APathTakesItsTypeByNameAndItsPointsOverLines) {
  const struct {
    // Walkway with a capital shows that case does not matter, and 7 that a number is taken even
    // where no name stands for it.
    const char* type;
    std::int16_t number;
  } kTypes[] = {{"road", 0}, {"bike", 1}, {"Walkway", 2}, {"1", 1}, {"7", 7}};
  for (const auto& c : kTypes) {
    const auto bytes = CompileSceneText(std::string("object PATH\n  pathType ") + c.type +
                                        "\n  points 1,2 3,4\n  polygon 5,6\n  points -7,8\nend\n");
    // The polygon, priority, then 'SPRT' (4 + 2 + 22 bytes) and 'PA7H' (4 + 2 + 6) before "DONE".
    const size_t pa7h = bytes.size() - 4 - 12;
    ASSERT_EQ(TagAt(bytes, pa7h), kPathRecordTag) << c.type;
    EXPECT_EQ(CountAt(bytes, pa7h + 4), 3);
    EXPECT_EQ(static_cast<std::int16_t>(CountAt(bytes, pa7h + 6)), c.number) << c.type;
    // Going back from PA7H: 28 bytes of SPRT, 4 of priority, four points of two 4-byte
    // coordinates, then the 2-byte count, 66 bytes in all. Points and polygon statements feed the
    // same list in the order written, which is why 5,6 comes third.
    const size_t polygon = pa7h - 28 - 4 - 4 * 8 - 2;
    EXPECT_EQ(CountAt(bytes, polygon), 4);
    std::int32_t coordinates[8] = {};
    std::memcpy(coordinates, bytes.data() + polygon + 2, sizeof coordinates);
    EXPECT_EQ(std::vector<std::int32_t>(std::begin(coordinates), std::end(coordinates)),
              (std::vector<std::int32_t>{1, 2, 3, 4, 5, 6, -7, 8}));
  }
  const auto fields = DescribeObjectFields("PATH");
  const auto type = std::find_if(fields.begin(), fields.end(), [](const SceneFieldInfo& f) { return f.name == "pathType"; });
  ASSERT_NE(type, fields.end());
  EXPECT_EQ(type->record, "PA7H");
  EXPECT_EQ(type->value, "road (road bike walkway)");
  // A hundred points in all, over any number of lines.
  std::string hundred = "object PATH\n";
  // The points run from 0,0 to 99,0, so no two neighbours are equal and nothing but their number
  // can be at fault. The text is left without its "end" so that both checks below can add to it.
  for (int line = 0; line < 10; ++line) {
    hundred += "  points";
    for (int i = 0; i < 10; ++i) {
      hundred += " " + std::to_string(line * 10 + i) + ",0";
    }
    hundred += "\n";
  }
  EXPECT_NO_THROW(CompileSceneText(hundred + "end\n"));
  // 500,0 differs from the last point, 99,0, so this fails for being the hundred and first.
  EXPECT_THROW(CompileSceneText(hundred + "  points 500,0\nend\n"), SceneTextError);
  // Only a path knows its points by that name.
  EXPECT_THROW(CompileSceneText("object 2DOB\n  points 0,0 1,1\nend\n"), SceneTextError);
}

// Damaged path records are written as asked, for the reader's tests: their points are not checked.
TEST(SceneText, DamagedPathRecordsAreWrittenWhateverTheirPoints) {
  const auto omitted = CompileSceneText("object PATH\n  points 1,2\n  omit PA7H\nend\n");
  // With PA7H left out, the 28 bytes of SPRT are the last record before the closing tag. The
  // single point would be a mistake in a whole path.
  EXPECT_EQ(TagAt(omitted, omitted.size() - 4 - 28), kSpriteRecordTag);
  const auto cut = CompileSceneText("object PATH\n  points 1,2 1,2\n  fields PA7H 1\nend\n");
  // One two-byte field is left, so the record takes 4 + 2 + 2 bytes and its count stands 4 bytes
  // into it. The two equal points pass unchallenged.
  EXPECT_EQ(TagAt(cut, cut.size() - 4 - 8), kPathRecordTag);
  EXPECT_EQ(CountAt(cut, cut.size() - 4 - 4), 1);
  EXPECT_NO_THROW(CompileSceneText("object PATH\n  fields 3\nend\n"));
}

TEST(SceneText, EveryObjectTypeListsUniqueFieldNames) {
  for (const char* type : {"2DOB", "2DAN", "SPOT", "ITEM", "PATH", "PART", "LOTX"}) {
    const auto fields = DescribeObjectFields(type);
    ASSERT_FALSE(fields.empty()) << type;
    // A statement gives a field's name without its record, as pathType does for PA7H, so a name
    // must be unique across all the records of a type and not just within one.
    for (size_t i = 0; i < fields.size(); ++i) {
      for (size_t j = i + 1; j < fields.size(); ++j) {
        EXPECT_NE(fields[i].name, fields[j].name) << type;
      }
    }
  }
  // An unknown type gives an empty list here, though the same mistake in a scene text throws.
  EXPECT_TRUE(DescribeObjectFields("NONE").empty());
  const auto spot = DescribeObjectFields("SPOT");
  EXPECT_EQ(spot.back().record, "HOTS");
  EXPECT_EQ(spot.back().name, "keyName");
}

}  // namespace

namespace {

// The scene writer writes an object by the class the game reads it with: a
// library's class put in place for a tag brings its own fields.
TEST(SceneText, AClassPutInPlaceForATagWritesItsOwnFields) {
  const std::string text = "object LOTX\n  probe 7\nend\n";
  // This has to run before the probes are put in place: it shows that the usual class for LOTX has
  // no such field, so the success below is owed to the replacement.
  EXPECT_THROW(CompileSceneText(text), SceneTextError);
  const ScopedProbeLots probes;
  const auto bytes = CompileSceneText(text);
  // The base record with its position group, then 'LOTS' with its one field.
  ASSERT_GE(bytes.size(), 10u + 4u);
  // The last record is now 4 bytes of tag, 2 of count and 4 for the probe, 10 in all, so the count
  // stands 10 bytes and the value 8 bytes before the end.
  EXPECT_EQ(TagAt(bytes, bytes.size() - 4 - 10), kLotRecordTag);
  EXPECT_EQ(CountAt(bytes, bytes.size() - 4 - 6), 1);
  std::int32_t probe = 0;
  std::memcpy(&probe, bytes.data() + bytes.size() - 4 - 4, sizeof probe);
  EXPECT_EQ(probe, 7);
  const auto fields = DescribeObjectFields("LOTX");
  EXPECT_TRUE(std::any_of(fields.begin(), fields.end(), [](const SceneFieldInfo& f) { return f.name == "probe"; }));
}

}  // namespace
