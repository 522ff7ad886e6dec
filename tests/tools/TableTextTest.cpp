/*
 * Compiles table texts and reads the resulting bytes back with the game's own line reader and
 * tokenizer, so the tests judge what the game would see and not the layout of the bytes. Mistakes
 * in a text are expected with their line, and mistakes in rows made by hand with their row. The
 * last test runs the built table tool and pack tool one after the other, then opens the archive
 * through the game's archive manager.
 */
#include "tools/lib/TableText.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "engine/resources/ArchiveFile.h"
#include "engine/resources/ArchiveManager.h"
#include "engine/resources/UnicodeText.h"
#include "engine/resources/WideText.h"
#include "tests/support/ShellCommand.h"
#include "tests/support/SourceMistake.h"
#include "tests/support/TempDir.h"

namespace {

using Lines = std::vector<std::u16string>;
using Rows = std::vector<TableRow>;

// The file's lines as the game's reader gives them back, after the byte-order mark.
Lines ReadBack(std::vector<std::uint8_t> bytes) {
  // The reader takes the bytes over and keeps its own position, so the mark has to be read before
  // the first line.
  ArchiveFile file(std::move(bytes));
  char16_t mark = 0;
  // An EXPECT is used because the ASSERT macros return without a value and would not compile in a
  // function that returns lines.
  EXPECT_TRUE(file.ReadValue(mark));
  EXPECT_EQ(mark, 0xFEFF);
  Lines lines;
  std::u16string line;
  while (ReadLine(line, 4096, file)) {
    lines.push_back(line);
  }
  return lines;
}

// Each line's fields as the collapsing tokenizer of the game's readers splits them.
Rows Fields(const Lines& lines) {
  Rows rows;
  for (const std::u16string& line : lines) {
    TableRow row;
    // A collapsing tokenizer takes a run of tabs as one separator, so an empty field in the middle
    // of a line would vanish here and shift the fields after it.
    Tokenizer fields(line);
    while (const auto field = fields.Next(u"\t")) {
      row.emplace_back(*field);
    }
    rows.push_back(row);
  }
  return rows;
}

// The text mixes rows on one line with blocks of "column: value" lines. Fields left empty at the
// end of a row leave no tabs behind, a doubled quote inside quotes becomes one quote, and blanks
// after a block's value are dropped. Quotes around "#kept" keep it from being a comment, and a
// lone pair of quotes makes an empty line.
TEST(TableText, RowsOnOneLineAndInBlocksBecomeTheLinesTheGameReads) {
  const auto bytes = CompileTableText(
      "# The desk's texts: a comment of the text, not of the file.\n"
      "columns: key text note\n"
      "\n"
      "cur_level   \"Level %d\"\n"
      "dollar_sign $\n"
      "quoted      \"\"\"Hi\"\", she said\"  x\n"
      "\"#kept\"   \"\"\n"
      "\"\"\n"
      "key:  continue\n"
      "  # a comment inside a block\n"
      "text: Click to go on   \n"
      "\n"
      "text: Columns in any order\n"
      "key: later\n"
      "done\n");
  // LF alone ends every line, the last one too.
  const std::u16string all(reinterpret_cast<const char16_t*>(bytes.data() + 2), (bytes.size() - 2) / 2);
  // The text behind the two bytes of the mark is searched as it stands, because the line reader
  // would hide which line end was used.
  EXPECT_EQ(all.find(u'\r'), std::u16string::npos);
  EXPECT_EQ(all.back(), u'\n');
  EXPECT_EQ(ReadBack(bytes), (Lines{u"cur_level\tLevel %d", u"dollar_sign\t$", u"quoted\t\"Hi\", she said\tx",
                                    u"#kept", u"", u"continue\tClick to go on",
                                    u"later\tColumns in any order", u"done"}));
}

// With no "columns:" line the rows may differ in length. Commas do not split a field, so "3,5,12"
// stays one, and the quotes keep the blanks of the dialogue command inside a single field.
TEST(TableText, ALevelFileIsRowsLikeAnyOther) {
  const auto bytes = CompileTableText(R"(level 7
district URBAN_DISTRICT

@level_parameters
lock_lot        3,5,12
start_money     5000

@level_script
wait_for_event  EVENT_LEVEL_START
spawn_event     "dialogue intro1, wait 1"

@level_goals
build_structure OLD_HOME_1  2  GOAL_TEXT_1  USE_VAR_1
)");
  EXPECT_EQ(Fields(ReadBack(bytes)),
            (Rows{{u"level", u"7"},
                  {u"district", u"URBAN_DISTRICT"},
                  {u"@level_parameters"},
                  {u"lock_lot", u"3,5,12"},
                  {u"start_money", u"5000"},
                  {u"@level_script"},
                  {u"wait_for_event", u"EVENT_LEVEL_START"},
                  {u"spawn_event", u"dialogue intro1, wait 1"},
                  {u"@level_goals"},
                  {u"build_structure", u"OLD_HOME_1", u"2", u"GOAL_TEXT_1", u"USE_VAR_1"}}));
}

TEST(TableText, TextOutsideAsciiBecomesUtf16) {
  // The bytes C3 A9 become the one unit U+00E9, and E2 82 AC the one unit U+20AC.
  EXPECT_EQ(ReadBack(CompileTableText("name \"Caf\xC3\xA9 \xE2\x82\xAC\"\n")), (Lines{u"name\tCaf\u00E9 \u20AC"}));
}

TEST(TableText, MistakesNameTheirLine) {
  // For a block the line named depends on the mistake: an unknown column or a tab names its own
  // line, while an empty leading column or a row that is too long names the block's first line. In
  // the last case "1234", a tab and "567" make 4+1+3 = 8 units, one more than a limit of 8 lets
  // the game read.
  const struct {
    const char* text;
    size_t line;
    const char* message;
  } kCases[] = {
      {"a \"open\n", 1, "no closing quote"},
      {"a \"closed\"b\n", 1, "put a blank behind it"},
      {"a \"\" c\n", 1, "field 2 is empty before a filled field"},
      {"note: x\n", 1, "no \"columns:\" line"},
      {"columns: a b\n\na: 1\nc: 2\n", 4, "no column \"c\""},
      {"columns: a b\na: 1\na: 2\n", 3, "given twice"},
      {"columns: a b\n\nb: filled\n\n", 3, "column \"a\" is empty before a filled field"},
      {"columns: a b\n\na: 1\nb: tab\there\n", 4, "column \"b\" holds a tab"},
      {"columns: a b\nx y z\n", 2, "3 fields; the table has 2 columns"},
      {"columns: a a\n", 1, "cannot name a column twice"},
      {"columns: a\ncolumns: b\n", 2, "named once"},
      {"columns: a.b\n", 1, "letters, digits"},
      {"x\nlimit: 64\n", 2, "comes before the first row"},
      {"limit: 1\n", 1, "2 or more"},
      {"limit: many\n", 1, "line capacity"},
      {"limit: 8\n\n1234567\n12345678\n", 4, "the line has 8 units; the game reads 7"},
      {"limit: 8\ncolumns: a b\n\na: 1234\nb: 567\n", 4, "the line has 8 units"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.text);
    ExpectSourceMistake([&c] { CompileTableText(c.text); }, c.line, c.message);
  }
}

// The rows as read, for a tool that takes the text's rows itself, each with its line.
TEST(TableText, TheParsedRowsKeepTheirLines) {
  const TableSource source = ParseTableText("# note\na b\n\n\"c d\"\n");
  EXPECT_EQ(source.rows, (Rows{{u"a", u"b"}, {u"c d"}}));
  EXPECT_EQ(source.lines, (std::vector<size_t>{2, 4}));
  const TableSource blocks = ParseTableText("limit: 64\ncolumns: a b\n\nb: 2\na: 1\n\nx y\n");
  EXPECT_EQ(blocks.rows, (Rows{{u"1", u"2"}, {u"x", u"y"}}));
  EXPECT_EQ(blocks.lines, (std::vector<size_t>{4, 7}));
  EXPECT_EQ(blocks.lineLimit, 64u);
}

TEST(TableText, RowsMadeInATestAreCheckedAsTheTextIs) {
  // The longest line the reader keeps whole is one unit short of its capacity.
  const std::u16string longest(7, u'x');
  // Empty fields at the end are dropped, a row without fields becomes an empty line, and 7 units
  // just fit a capacity of 8.
  EXPECT_EQ(ReadBack(WriteTableFile({{u"a", u"b", u"", u""}, {}, {longest}}, 8)), (Lines{u"a\tb", u"", longest}));
  // Rows made by hand have no text lines, so a mistake names the row instead, counted from 1.
  const struct {
    Rows rows;
    size_t row;
    const char* message;
  } kCases[] = {
      {{{u"a"}, {u"", u"b"}}, 2, "field 1 is empty"},
      {{{u"a\tb"}}, 1, "holds a tab"},
      {{{u"a\nb"}}, 1, "line break"},
      {{{std::u16string(8, u'x')}}, 1, "the line has 8 units"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.message);
    ExpectSourceMistake([&c] { WriteTableFile(c.rows, 8); }, c.row, c.message);
  }
}

// The tool as the demo's build runs it: its file packed as it is, its
// mistakes named by file and line.
TEST(TableText, TheToolWritesTheFileThatThePackerKeeps) {
  TempDir dir;
  // The same name in two rows is no mistake: both rows must reach the archive, in this order.
  dir.Write("parameters.csv.table", "columns: name value\nlot_build_time 5\nlot_build_time 7\n");
  const std::string table = std::string(QHTABLE_PATH) + " '" + (dir / "parameters.csv.table").string() + "' '" +
                            (dir / "src/text/quillhaven_parameters.csv").string() + "'";
  std::filesystem::create_directories(dir / "src/text");
  // An ASSERT, because packing and reading make no sense without the file this command writes.
  ASSERT_EQ(std::system(table.c_str()), 0) << table;
  const std::string pack =
      std::string(QHPACK_PATH) + " '" + (dir / "data").string() + "' '" + (dir / "src").string() + "'";
  ASSERT_EQ(std::system(pack.c_str()), 0) << pack;
  CArchiveManager archives(dir / "data");
  // The archive knows the file by its path below the packed directory, written with a backslash.
  const auto packed = archives.ReadFile(u"text\\quillhaven_parameters.csv");
  ASSERT_TRUE(packed);
  // The bytes must match exactly; the check after it shows that they also read as the intended
  // rows, without the "columns:" line.
  EXPECT_EQ(*packed, ReadFileBytes(dir / "src/text/quillhaven_parameters.csv"));
  EXPECT_EQ(ReadBack(*packed), (Lines{u"lot_build_time\t5", u"lot_build_time\t7"}));

  dir.Write("broken.csv.table", "columns: name value\nlot_build_time 5 extra\n");
  // The 2>&1 joins the error stream to the captured output, where the message is looked for.
  const auto run = RunShellCommand(std::string(QHTABLE_PATH) + " '" + (dir / "broken.csv.table").string() + "' '" +
                                   (dir / "broken.csv").string() + "' 2>&1");
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_NE(run.output.find("broken.csv.table:2: the row has 3 fields"), std::string::npos) << run.output;
  // A failed run must not leave an output file that a later build step could take for a good one.
  EXPECT_FALSE(std::filesystem::exists(dir / "broken.csv"));
}

}  // namespace
