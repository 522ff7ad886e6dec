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

std::uint32_t TagAt(const std::vector<std::uint8_t>& bytes, size_t offset) {
  std::uint32_t tag = 0;
  std::memcpy(&tag, bytes.data() + offset, sizeof tag);
  return tag;
}

std::uint16_t CountAt(const std::vector<std::uint8_t>& bytes, size_t offset) {
  std::uint16_t count = 0;
  std::memcpy(&count, bytes.data() + offset, sizeof count);
  return count;
}

TEST(SceneText, ChunksAreWrittenInOrderAndDoneCloses) {
  const auto bytes = CompileSceneText("# a comment\n\nscene main\nshow 0\ntag ABCD\npuzzle intro\n");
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
  const auto cut = CompileSceneText("object 2DOB\n  fields 2\n  fields SPRT 1\nend\n");
  ASSERT_EQ(cut.size(), 4 + 2 + 512 * 2 + 4 + 2 + 2 + 4u);
  EXPECT_EQ(CountAt(cut, 4), 2);
  EXPECT_EQ(TagAt(cut, 1030), kSpriteRecordTag);
  EXPECT_EQ(CountAt(cut, 1034), 1);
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
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.text);
    ExpectSourceMistake([&c] { CompileSceneText(c.text); }, c.line, c.message);
  }
}

TEST(SceneText, EveryObjectTypeListsUniqueFieldNames) {
  for (const char* type : {"2DOB", "2DAN", "SPOT", "ITEM", "PATH", "PART", "LOTX"}) {
    const auto fields = DescribeObjectFields(type);
    ASSERT_FALSE(fields.empty()) << type;
    for (size_t i = 0; i < fields.size(); ++i) {
      for (size_t j = i + 1; j < fields.size(); ++j) {
        EXPECT_NE(fields[i].name, fields[j].name) << type;
      }
    }
  }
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
  EXPECT_THROW(CompileSceneText(text), SceneTextError);
  const ScopedProbeLots probes;
  const auto bytes = CompileSceneText(text);
  // The base record with its position group, then 'LOTS' with its one field.
  ASSERT_GE(bytes.size(), 10u + 4u);
  EXPECT_EQ(TagAt(bytes, bytes.size() - 4 - 10), kLotRecordTag);
  EXPECT_EQ(CountAt(bytes, bytes.size() - 4 - 6), 1);
  std::int32_t probe = 0;
  std::memcpy(&probe, bytes.data() + bytes.size() - 4 - 4, sizeof probe);
  EXPECT_EQ(probe, 7);
  const auto fields = DescribeObjectFields("LOTX");
  EXPECT_TRUE(std::any_of(fields.begin(), fields.end(), [](const SceneFieldInfo& f) { return f.name == "probe"; }));
}

}  // namespace
