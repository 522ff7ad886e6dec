/*
 * Checks how a backslash path is resolved in two steps, first to an archive file in the data
 * folder and then to an entry inside it. The tests put small archives into a temporary directory
 * and ask the manager for paths, which opens archives on demand, so the order of requests matters
 * where two archive names share a prefix. The damaged cases build the bytes by hand: a 32-byte
 * header that starts with the entry count, then 520-byte directory records, then the data.
 */
#include "engine/resources/ArchiveManager.h"

#include <gtest/gtest.h>

#include <fstream>

#include "engine/resources/RecordIo.h"
#include "engine/resources/WideText.h"
#include "tests/support/ArchiveFixture.h"
#include "tests/support/LogCapture.h"

namespace {

// Keeps a failed read apart from an empty entry: no value gives "<missing>", zero bytes give "".
std::string AsText(const std::optional<std::vector<std::uint8_t>>& bytes) {
  return bytes ? std::string(bytes->begin(), bytes->end()) : std::string("<missing>");
}

class ArchiveManagerTest : public ::testing::Test {
 protected:
  // Declared before the manager, whose initializer uses it; members are destroyed in reverse, so
  // the manager goes before the directory.
  TempDir dir;
  std::unique_ptr<CArchiveManager> archives = std::make_unique<CArchiveManager>(dir / "data");
};

TEST_F(ArchiveManagerTest, ReadsEntriesOfTheArchiveNamedByTheFirstFolder) {
  WriteArchive(dir, "text", {{u"text\\interface.txt", Bytes("hello")}, {u"text\\empty.txt", {}}});
  // Constructing the manager also publishes it through this global, which code without a manager
  // argument can use.
  EXPECT_EQ(gArchiveManager, archives.get());
  EXPECT_EQ(AsText(archives->ReadFile(u"TEXT\\Interface.TXT")), "hello");
  const auto empty = archives->ReadFile(u"text\\empty.txt");
  ASSERT_TRUE(empty);
  EXPECT_TRUE(empty->empty());
  EXPECT_TRUE(archives->FileExists(u"text\\empty.txt"));
  EXPECT_FALSE(archives->FileExists(u"text\\other.txt"));
  EXPECT_FALSE(archives->ReadFile(u"text\\other.txt"));
}

// A failed open must not be remembered: the archive is written after two failed requests, and the
// third finds it.
TEST_F(ArchiveManagerTest, MissingArchiveIsTriedAgainAtEveryRequest) {
  EXPECT_FALSE(archives->FileExists(u"scenes\\mainmenu.qvf"));
  EXPECT_FALSE(archives->ReadFile(u"scenes\\mainmenu.qvf"));
  WriteArchive(dir, "scenes", {{u"scenes\\mainmenu.qvf", Bytes("scene")}});
  EXPECT_EQ(AsText(archives->ReadFile(u"scenes\\mainmenu.qvf")), "scene");
}

TEST_F(ArchiveManagerTest, FirstOfTwoEntriesWithOnePathIsServed) {
  // The two paths differ only in case, so they count as one path and directory order decides.
  WriteArchive(dir, "text", {{u"text\\a.txt", Bytes("first")}, {u"TEXT\\A.TXT", Bytes("second")}});
  EXPECT_EQ(AsText(archives->ReadFile(u"text\\a.txt")), "first");
}

TEST_F(ArchiveManagerTest, AnArchiveNamedByTheWholeFolderServesBeforeAPrefix) {
  WriteArchive(dir, "sound", {{u"sound\\music\\theme.mp3", Bytes("theme")}});
  // The "wrong" entry shows which archive answered once both are open and "sound" is also a prefix
  // of "sounds".
  WriteArchive(dir, "sounds", {{u"sounds\\click.wav", Bytes("click")}, {u"sound\\music\\theme.mp3", Bytes("wrong")}});
  // "sound" opens first, yet it does not hide "sounds".
  EXPECT_EQ(AsText(archives->ReadFile(u"sound\\music\\theme.mp3")), "theme");
  EXPECT_EQ(AsText(archives->ReadFile(u"sounds\\click.wav")), "click");
  EXPECT_EQ(AsText(archives->ReadFile(u"sound\\music\\theme.mp3")), "theme");
}

TEST_F(ArchiveManagerTest, PrefixRuleServesWhenNoArchiveHasTheFolderName) {
  // The order of the requests matters: the first leaves "sound" open, and with no "sounds" archive
  // on disk the second falls back to it.
  WriteArchive(dir, "sound", {{u"sound\\x.wav", Bytes("x")}, {u"sounds\\click.wav", Bytes("click")}});
  EXPECT_TRUE(archives->FileExists(u"sound\\x.wav"));  // opens "sound"
  EXPECT_EQ(AsText(archives->ReadFile(u"sounds\\click.wav")), "click");
}

TEST_F(ArchiveManagerTest, PathWithoutBackslashNamesItsArchive) {
  WriteArchive(dir, "readme", {{u"readme", Bytes("top")}});
  EXPECT_EQ(AsText(archives->ReadFile(u"readme")), "top");
}

TEST_F(ArchiveManagerTest, UnsafeArchiveNamesNeverOpenAFile) {
  // Files that a careless lookup would open.
  WriteArchive(dir, "a", {});
  // The folder has to exist so that "a/b" leads to a real archive; a refusal then comes from the
  // name, not from an absent file.
  std::filesystem::create_directories(dir / "data" / "a");
  WriteArchive(dir, "a/b", {{u"a/b\\x", Bytes("nested")}});
  WriteArchive(dir, "..", {{u"..\\x", Bytes("parent")}});
  for (const std::u16string_view path : {u"a/b\\x", u"..\\x", u"\\x", u"c:\\x", u"x..y\\x"}) {
    EXPECT_FALSE(archives->ReadFile(path)) << ToUtf8(path);
  }
  EXPECT_EQ(archives->OpenArchive(u""), nullptr);
  EXPECT_EQ(archives->OpenArchive(u"a/b"), nullptr);
}

TEST_F(ArchiveManagerTest, FindListsMatchingEntriesOfTheSelectedArchive) {
  WriteArchive(dir, "interface",
               {{u"interface\\fonts\\Sans.ttf", {}},
                {u"interface\\cursor01.tga", {}},
                {u"interface\\fonts\\readme.txt", {}},
                {u"interface\\Fonts\\Serif.TTF", {}}});
  std::u16string path = u"untouched";
  // Without a selection FindNext returns false and leaves the output path alone.
  EXPECT_FALSE(archives->FindNext(u"interface\\fonts", path, u".ttf"));  // nothing selected yet
  EXPECT_EQ(path, u"untouched");
  // FindFirst only selects the archive; the entries come from the FindNext calls, in directory
  // order and with their stored spelling. Here cursor01.tga fails on the folder and readme.txt on
  // the extension.
  ASSERT_TRUE(archives->FindFirst(u"interface\\fonts"));
  std::vector<std::u16string> found;
  while (archives->FindNext(u"interface\\fonts", path, u".ttf")) {
    found.push_back(path);
  }
  EXPECT_EQ(found, (std::vector<std::u16string>{u"interface\\fonts\\Sans.ttf", u"interface\\Fonts\\Serif.TTF"}));
  EXPECT_FALSE(archives->FindFirst(u"missing\\x"));
  // After the failed FindFirst even an empty folder and an empty extension find nothing.
  EXPECT_FALSE(archives->FindNext(u"", path, u""));
}

// Archive files damaged in the ways that would make a reader run past the data.
class DamagedArchiveTest : public ArchiveManagerTest {
 protected:
  // Bypasses WriteArchive, so counts, offsets and sizes can contradict the real length of the
  // file.
  void WriteRaw(const std::vector<std::uint8_t>& bytes) { dir.Write("data/text.dat", bytes); }
};

TEST_F(DamagedArchiveTest, DirectoryPastTheEndOfTheFileRefusesTheArchive) {
  RecordWriter out;
  out.WriteUInt32(3);  // three entries announced, one present
  // Fills the header up to 32 bytes after the four-byte count.
  out.WriteBytes(std::vector<std::uint8_t>(28).data(), 28);
  out.WriteWChars(u"text\\a.txt", kArchivePathUnits);
  // The offset itself is valid, 32 + 520 = 552. Only the count is wrong: three records need 32 + 3
  // * 520 = 1592 bytes, and the file ends at 552.
  out.WriteUInt32(552);
  out.WriteUInt32(0);
  WriteRaw(out.Bytes());
  LogCapture log;
  EXPECT_EQ(archives->OpenArchive(u"text"), nullptr);
  EXPECT_FALSE(archives->FileExists(u"text\\a.txt"));
  EXPECT_TRUE(log.Contains("past the end"));
}

TEST_F(DamagedArchiveTest, TooShortForACountRefusesTheArchive) {
  // Two bytes cannot hold the four-byte count.
  WriteRaw({1, 0});
  EXPECT_EQ(archives->OpenArchive(u"text"), nullptr);
}

TEST_F(DamagedArchiveTest, EntryBeyondTheFileReadsAsMissing) {
  RecordWriter out;
  out.WriteUInt32(2);
  out.WriteBytes(std::vector<std::uint8_t>(28).data(), 28);
  // A record is 256 path units of two bytes plus a four-byte offset and a four-byte size, 520
  // bytes, so the data begins at 1072.
  const std::uint32_t dataStart = 32 + 2 * 520;
  out.WriteWChars(u"text\\bad.txt", kArchivePathUnits);
  out.WriteUInt32(dataStart);
  out.WriteUInt32(100);  // only 4 bytes follow
  out.WriteWChars(u"text\\good.txt", kArchivePathUnits);
  out.WriteUInt32(dataStart);
  out.WriteUInt32(4);
  out.WriteBytes("good", 4);
  WriteRaw(out.Bytes());
  // The bad entry would end at 1072 + 100 = 1172 in a file of 1076 bytes. It alone is dropped; its
  // neighbour stays readable.
  EXPECT_FALSE(archives->FileExists(u"text\\bad.txt"));
  EXPECT_FALSE(archives->ReadFile(u"text\\bad.txt"));
  EXPECT_EQ(AsText(archives->ReadFile(u"text\\good.txt")), "good");
}

TEST_F(DamagedArchiveTest, UnterminatedStoredPathEndsAtItsLastUnit) {
  RecordWriter out;
  out.WriteUInt32(1);
  out.WriteBytes(std::vector<std::uint8_t>(28).data(), 28);
  std::u16string longPath = u"text\\" + std::u16string(300, u'x');
  // The path has 305 units, of which the first 256 fill the field completely.
  out.WriteBytes(longPath.data(), kArchivePathUnits * sizeof(char16_t));  // no terminator
  out.WriteUInt32(32 + 520);
  out.WriteUInt32(1);
  out.WriteBytes("!", 1);
  WriteRaw(out.Bytes());
  // The last unit of the field counts as the terminator, so 255 units of the path remain.
  EXPECT_TRUE(archives->FileExists(std::u16string_view(longPath).substr(0, 255)));
}

TEST_F(DamagedArchiveTest, ArchiveTruncatedAfterOpeningFailsTheRead) {
  WriteArchive(dir, "text", {{u"text\\a.txt", Bytes("abcdef")}});
  ASSERT_TRUE(archives->FileExists(u"text\\a.txt"));
  // Leaves two of the six data bytes. The directory was read while the file was whole, so the read
  // itself has to notice the short data.
  std::filesystem::resize_file(dir / "data" / "text.dat", 32 + 520 + 2);
  EXPECT_FALSE(archives->ReadFile(u"text\\a.txt"));
}

TEST(ArchiveMatchesPath, PrefixTest) {
  EXPECT_TRUE(ArchiveMatchesPath(u"sounds\\a.wav", u"sound"));
  // One leading backslash is passed over and case is ignored; below, an empty archive name matches
  // any path.
  EXPECT_TRUE(ArchiveMatchesPath(u"\\Text\\a.txt", u"text"));
  EXPECT_TRUE(ArchiveMatchesPath(u"anything", u""));
  EXPECT_FALSE(ArchiveMatchesPath(u"sound\\a.wav", u"sounds"));
}

}  // namespace
