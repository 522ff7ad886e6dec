/*
 * Checks how the tab-separated text file inside the "text" archive becomes a table of keys and
 * texts, and how a key is looked up in it. The reader takes no arguments and goes through the
 * global manager, so each test needs a live CArchiveManager while it reads.
 */
#include "engine/resources/InterfaceTextTable.h"

#include <gtest/gtest.h>

#include "engine/resources/ArchiveManager.h"
#include "tests/support/ArchiveFixture.h"

namespace {

std::vector<InterfaceTextEntry> TableOf(std::u16string_view text) {
  // The directory and the manager end with this call; the returned entries are used after both are
  // gone.
  TempDir dir;
  WriteArchive(dir, "text", {{u"text\\interface.txt", Utf16TextFile(text)}});
  CArchiveManager archives(dir / "data");
  return ReadInterfaceTextTable();
}

std::u16string TextOf(const std::vector<InterfaceTextEntry>& table, std::u16string_view key) {
  const InterfaceTextEntry* entry = FindInterfaceText(table, key);
  return entry != nullptr ? entry->text : u"<none>";
}

TEST(InterfaceTextTable, FieldsOverridesAndFirstKeyWins) {
  const auto table = TableOf(
      u"key\ttext\toverride\r\n"
      u"title\tQuillhaven\t0\r\n"
      u"quoted\t\"Say \"\"hi\"\"\"\r\n"
      u"one\tplain\tx\r\n"
      u"two\tplain\txy\r\n"
      u"zero\tplain\t0\r\n"
      u"gap\t\t\tcollapsed\r\n"
      u"Title\tSecond\r\n"
      u"longer\t" + std::u16string(300, u'a') + u"\r\n");
  // "Title" further down is the same key without regard to case, and the earlier line wins.
  EXPECT_EQ(TextOf(table, u"TITLE"), u"Quillhaven");
  EXPECT_EQ(TextOf(table, u"quoted"), u"Say \"hi\"");
  EXPECT_EQ(TextOf(table, u"one"), u"plain");  // a one-character override does not count
  EXPECT_EQ(TextOf(table, u"two"), u"xy");
  EXPECT_EQ(TextOf(table, u"zero"), u"plain");
  EXPECT_EQ(TextOf(table, u"gap"), u"collapsed");  // empty fields vanish
  // The text of 300 units is cut to 255.
  EXPECT_EQ(TextOf(table, u"longer").size(), 255u);
  EXPECT_EQ(TextOf(table, u"missing"), u"<none>");
}

TEST(InterfaceTextTable, HeaderIsSkippedAndAShortLineEndsTheTable) {
  // The first line is dropped whatever it holds, and "abcd" stops the reading, so "later" is never
  // reached.
  const auto table = TableOf(u"title\theader\nfirst\tone\nabcd\nlater\ttwo\n");
  EXPECT_EQ(TextOf(table, u"title"), u"<none>");
  EXPECT_EQ(TextOf(table, u"first"), u"one");
  EXPECT_EQ(TextOf(table, u"later"), u"<none>");
}

TEST(InterfaceTextTable, MissingFileGivesAnEmptyTable) {
  TempDir dir;
  // Looks unused, but its constructor sets the global manager that the reader asks.
  CArchiveManager archives(dir / "data");
  EXPECT_TRUE(ReadInterfaceTextTable().empty());
}

}  // namespace
