/*
 * Holds the archive writer to the limits of what the game reads back whole. The longest path goes
 * out through WriteTo and comes back through CArchiveManager with its bytes unchanged. One unit
 * more, or one entry more than the directory takes, makes Build give no value and name the count,
 * and WriteTo must then leave no file behind.
 */
#include "tools/lib/ArchiveWriter.h"

#include <gtest/gtest.h>

#include "engine/resources/ArchiveManager.h"
#include "tests/support/TempDir.h"

namespace {

// A path of the given length under "text\".
std::u16string PathOfUnits(size_t units) { return u"text\\" + std::u16string(units - 5, u'a'); }

TEST(ArchiveWriter, TheLongestPathTheGameReadsWholeIsWrittenAndReadBack) {
  TempDir dir;
  ArchiveWriter writer;
  // One unit below the length that the next test sees refused.
  const std::u16string path = PathOfUnits(kArchivePathUnits - 1);
  writer.Add(path, {1, 2, 3});
  std::filesystem::create_directories(dir / "data");
  std::string problem;
  ASSERT_TRUE(writer.WriteTo(dir / "data" / "text.dat", problem)) << problem;
  CArchiveManager archives(dir / "data");
  EXPECT_EQ(archives.ReadFile(path), (std::vector<std::uint8_t>{1, 2, 3}));
}

// What the game would read otherwise: a cut path, or a directory cut short.
TEST(ArchiveWriter, RefusesWhatTheGameWouldReadWrongly) {
  ArchiveWriter longPath;
  longPath.Add(u"text\\short.txt", {});
  longPath.Add(PathOfUnits(kArchivePathUnits), {});
  ArchiveWriter tooMany;
  ArchiveWriter justEnough;
  for (std::uint32_t i = 0; i < kArchiveMaxEntries; ++i) {
    tooMany.Add(u"text\\" + std::u16string(1, static_cast<char16_t>(u'a' + i % 26)), {});
    // One path throughout: repeated paths are counted as entries and are no reason to refuse.
    justEnough.Add(u"text\\x", {});
  }
  // One entry past kArchiveMaxEntries, hence the 32769 in the message.
  tooMany.Add(u"text\\last", {});

  std::string problem;
  EXPECT_FALSE(longPath.Build(problem).has_value());
  EXPECT_NE(problem.find("256 units"), std::string::npos) << problem;
  problem.clear();
  EXPECT_FALSE(tooMany.Build(problem).has_value());
  EXPECT_NE(problem.find("32769 entries"), std::string::npos) << problem;
  problem.clear();
  EXPECT_TRUE(justEnough.Build(problem).has_value());
  EXPECT_EQ(problem, "");

  TempDir dir;
  EXPECT_FALSE(longPath.WriteTo(dir / "text.dat", problem));
  EXPECT_FALSE(std::filesystem::exists(dir / "text.dat"));
}

}  // namespace
