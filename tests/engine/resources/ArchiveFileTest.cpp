/*
 * Checks how ArchiveFile and the helpers built on it read bytes, lines, tables and fixed-width
 * text fields. Simple cases build a file from bytes in memory; those that need a path or a
 * reported problem write an archive to a temporary folder, and its manager must exist before
 * anything is opened by path. Text is read in two steps: the leading mark is consumed first, then
 * lines are taken until the file ends. The capturing objects are created before the reads whose
 * reports they collect.
 */
#include "engine/resources/ArchiveFile.h"

#include <gtest/gtest.h>

#include "engine/resources/ArchiveManager.h"
#include "engine/resources/RecordIo.h"
#include "engine/resources/UnicodeText.h"
#include "engine/resources/WideText.h"
#include "tests/support/ArchiveFixture.h"
#include "tests/support/HeardAssetProblems.h"
#include "tests/support/LogCapture.h"

namespace {

TEST(ArchiveFile, ReadsThatDoNotFitCopyNothing) {
  ArchiveFile file({1, 2, 3, 4, 5});
  std::uint8_t two[2] = {9, 9};
  EXPECT_EQ(file.Read(two, 1, 2), 2u);
  EXPECT_EQ(two[1], 2);
  std::uint32_t four = 7;
  // Three bytes remain after the first read, so a four-byte item does not fit: neither the target
  // nor the position changes.
  EXPECT_EQ(file.Read(&four, 4, 1), 0u);
  EXPECT_EQ(four, 7u);
  EXPECT_EQ(file.Tell(), 2u);
  EXPECT_EQ(file.Read(two, 0, 5), 0u);
  // With 64-bit sizes the product wraps to 2^64 - 2, and adding the position 2 wraps to 0, which a
  // plain end check would accept.
  EXPECT_EQ(file.Read(two, SIZE_MAX, 2), 0u);  // no overflow in the size
  // A position past the end counts as nothing remaining, not as a wrapped difference, and seeking
  // back makes the file readable again.
  file.Seek(1000);
  EXPECT_EQ(file.Read(two, 1, 1), 0u);
  EXPECT_EQ(file.Remaining(), 0u);
  file.Seek(4);
  EXPECT_EQ(file.Read(two, 1, 1), 1u);
  EXPECT_EQ(two[0], 5);
}

TEST(ArchiveFile, OpenNeedsAPathAndAnEntry) {
  TempDir dir;
  WriteArchive(dir, "text", {{u"text\\a.txt", Bytes("abc")}});
  CArchiveManager archives(dir / "data");
  EXPECT_EQ(ArchiveFile::Open(u""), nullptr);
  EXPECT_EQ(ArchiveFile::Open(u"text\\b.txt"), nullptr);
  auto file = ArchiveFile::Open(u"text\\a.txt");
  ASSERT_NE(file, nullptr);
  EXPECT_EQ(file->Size(), 3u);
}

// The file starts at its mark, which the caller has to consume before reading lines.
std::unique_ptr<ArchiveFile> TextFile(std::u16string_view text) {
  return std::make_unique<ArchiveFile>(Utf16TextFile(text));
}

// The capacity includes a terminator, so 5 keeps at most 4 units of a line. A last line without a
// line end still counts.
std::vector<std::u16string> AllLines(ArchiveFile& file, size_t capacity) {
  std::vector<std::u16string> lines;
  std::u16string line;
  while (ReadLine(line, capacity, file)) {
    lines.push_back(line);
  }
  return lines;
}

// Only one CR directly before the LF belongs to the line end; an earlier CR stays in the text.
TEST(ReadLine, LineEndsAndCapacities) {
  const struct {
    std::u16string_view text;
    size_t capacity;
    std::vector<std::u16string> lines;
  } cases[] = {
      {u"one\ntwo\r\nthree", 512, {u"one", u"two", u"three"}},
      {u"\n\r\nx\n", 512, {u"", u"", u"x"}},
      // exactly capacity - 1 units before the LF: the LF is dropped, the next line follows
      {u"abcd\nnext", 5, {u"abcd", u"next"}},
      // longer lines are cut and their rest skipped
      {u"abcdefgh\nij\r\n", 5, {u"abcd", u"ij"}},
      {u"abc\r\r\n", 512, {u"abc\r"}},
      {u"", 512, {}},
  };
  for (const auto& c : cases) {
    auto file = TextFile(c.text);
    char16_t mark = 0;
    // Left unread, the mark would become part of the first line, and the empty text would yield a
    // line.
    ASSERT_TRUE(file->ReadValue(mark));
    EXPECT_EQ(AllLines(*file, c.capacity), c.lines) << ToUtf8(c.text);
  }
}

// A line that loses more than its line end to the capacity is reported at
// its place; the longest line kept whole, with LF or CR LF, is not.
TEST(ReadLine, ACutLineIsReportedWhereItStands) {
  TempDir dir;
  WriteArchive(dir, "text", {{u"text\\lines.txt", Utf16TextFile(u"abcd\nabcdefgh\nabcd\r\nabcde\r\nx")}});
  CArchiveManager archives(dir / "data");
  HeardAssetProblems heard;
  auto file = OpenUnicodeText(u"text\\lines.txt");
  ASSERT_NE(file, nullptr);
  EXPECT_EQ(AllLines(*file, 5), (std::vector<std::u16string>{u"abcd", u"abcd", u"abcd", u"abcd", u"x"}));
  // The count follows lines of the file, so the skipped rest of a cut line adds nothing.
  EXPECT_EQ(file->LineNumber(), 5u);
  EXPECT_EQ(heard.Lines(), (std::vector<std::string>{"text\\lines.txt:2: longer than 4 characters: the rest is cut",
                                                      "text\\lines.txt:4: longer than 4 characters: the rest is cut"}));
}

// A line of 4 units or fewer ends a table; it is reported when lines that
// are not empty follow, with their count, and the rows before it are read.
TEST(ForEachTableLine, AnEarlyEndIsReportedWhenLinesAreLost) {
  const struct {
    std::u16string_view text;
    std::vector<std::u16string> rows;
    std::vector<std::string> heard;
  } cases[] = {
      {u"header\nfirst\trow\nab\nlost\trow\n\r\nlost\tagain\n", {u"first\trow"},
       {"text\\table.txt:3: 4 characters or fewer end the table; lines after it not read: 2"}},
      {u"header\nfirst\trow\n\n\r\n", {u"first\trow"}, {}},
      {u"header\nfirst\trow\nsecond\trow", {u"first\trow", u"second\trow"}, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(ToUtf8(c.text));
    TempDir dir;
    WriteArchive(dir, "text", {{u"text\\table.txt", Utf16TextFile(c.text)}});
    CArchiveManager archives(dir / "data");
    HeardAssetProblems heard;
    auto file = OpenUnicodeText(u"text\\table.txt");
    ASSERT_NE(file, nullptr);
    std::vector<std::u16string> rows;
    ForEachTableLine(*file, 512, [&rows](std::u16string_view line) {
      rows.emplace_back(line);
      // Returning true asks for the next row.
      return true;
    });
    EXPECT_EQ(rows, c.rows);
    EXPECT_EQ(heard.Lines(), c.heard);
  }
}

TEST(ReadLine, OddLastByteIsNotAUnit) {
  ArchiveFile file({'a', 0, '\n', 0, 'b'});
  EXPECT_EQ(AllLines(file, 16), std::vector<std::u16string>{u"a"});
}

TEST(ArchiveFileGetLine, KeepsTheLineEnd) {
  // The explicit length of 8 is needed because the literal contains zero bytes, at the first of
  // which the string would otherwise end.
  ArchiveFile file(Bytes(std::string("a\0\r\0\n\0b\0", 8)));
  std::u16string line;
  ASSERT_TRUE(file.GetLine(line, 16));
  EXPECT_EQ(line, u"a\r\n");
  ASSERT_TRUE(file.GetLine(line, 16));
  EXPECT_EQ(line, u"b");
  EXPECT_FALSE(file.GetLine(line, 16));
}

TEST(OpenUnicodeText, ConsumesTheMarkOrTheFirstUnit) {
  TempDir dir;
  std::vector<std::uint8_t> noMark = {'x', 0, 'y', 0, '\n', 0, 'z', 0};
  WriteArchive(dir, "text", {{u"text\\marked.txt", Utf16TextFile(u"first\nsecond")}, {u"text\\plain.txt", noMark}});
  CArchiveManager archives(dir / "data");
  LogCapture log;
  auto marked = OpenUnicodeText(u"text\\marked.txt");
  ASSERT_NE(marked, nullptr);
  EXPECT_EQ(AllLines(*marked, 512), (std::vector<std::u16string>{u"first", u"second"}));
  EXPECT_TRUE(log.Lines().empty());
  auto plain = OpenUnicodeText(u"text\\plain.txt");
  ASSERT_NE(plain, nullptr);
  // Without a mark the first unit is consumed all the same, so "x" is lost; the error is logged
  // but the file stays usable.
  EXPECT_EQ(AllLines(*plain, 512), (std::vector<std::u16string>{u"y", u"z"}));
  EXPECT_TRUE(log.Contains("ERROR - Non-Unicode file (text\\plain.txt)"));
  EXPECT_EQ(OpenUnicodeText(u"text\\none.txt"), nullptr);
}

TEST(RecordIo, TextFieldsArePaddedAndTerminated) {
  RecordWriter out;
  out.WriteWChars(u"ab", 4);
  // A field of 3 units holds 2 units of text and the terminating zero.
  out.WriteWChars(u"toolong", 3);
  EXPECT_EQ(out.Bytes(), (std::vector<std::uint8_t>{'a', 0, 'b', 0, 0, 0, 0, 0, 't', 0, 'o', 0, 0, 0}));

  ArchiveFile file(out.TakeBytes());
  std::u16string text;
  bool terminated = false;
  ASSERT_TRUE(ReadWChars(text, 4, file, &terminated));
  EXPECT_EQ(text, u"ab");
  EXPECT_TRUE(terminated);

  ArchiveFile full({'x', 0, 'y', 0, 'z', 0});
  // A field without a zero still reads successfully, but its last unit gives way to the
  // terminator; only the flag tells.
  ASSERT_TRUE(ReadWChars(text, 3, full, &terminated));
  EXPECT_EQ(text, u"xy");  // cut at the field's last unit
  EXPECT_FALSE(terminated);
  // The three units are used up, so the read fails and clears the earlier text.
  EXPECT_FALSE(ReadWChars(text, 1, full));
  EXPECT_TRUE(text.empty());
}

TEST(RecordIo, TagsStandReversedInFiles) {
  RecordWriter out;
  out.WriteUInt32(MakeTag("NAME"));
  // The first letter takes the highest byte (N is 0x4E), and the low byte is written first, so the
  // file shows the letters backwards.
  EXPECT_EQ(MakeTag("NAME"), 0x4E414D45u);
  EXPECT_EQ(std::string(out.Bytes().begin(), out.Bytes().end()), "EMAN");
}

}  // namespace
