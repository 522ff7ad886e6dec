/*
 * Checks how a template with names in braces and a table of rows become one SVG per row, first
 * through ExpandPictureFamily and then through the command-line tool. The table's heading row
 * names the columns, and the file column gives the name a picture goes by. Good tables are
 * compared by the text they produce. Faulty ones go through ExpectSourceMistake, which is handed
 * the table line and the piece of message to expect.
 */
#include "tools/lib/PictureFamily.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/ShellCommand.h"
#include "tests/support/SourceMistake.h"
#include "tests/support/TempDir.h"

namespace {

// The last two brace groups are not placeholders: a style rule and a name with a hyphen must come
// through as they stand, whereas {fill} without a column of that name is a mistake.
constexpr char kTemplate[] =
    "<svg width=\"{width}\"><text fill=\"{fill}\">{glyph}</text><style>a { fill: red }</style>{unknown-brace}</svg>";

std::string ReadText(const std::filesystem::path& file) {
  const std::vector<std::uint8_t> bytes = ReadFileBytes(file);
  return {bytes.begin(), bytes.end()};
}

TEST(PictureFamily, EachRowFillsTheTemplate) {
  // A # at the start of a line opens a note, yet #fff inside a row is an ordinary value.
  const auto pictures = ExpandPictureFamily(kTemplate,
                                            "# glyphs\n"
                                            "file        glyph   width  fill\n"
                                            "num_0w.png  0       14     #fff\n"
                                            "num_lt.png  \"<&\"  7\n");
  ASSERT_EQ(pictures.size(), 2u);
  EXPECT_EQ(pictures[0].file, "num_0w.png");
  EXPECT_EQ(pictures[0].svg,
            "<svg width=\"14\"><text fill=\"#fff\">0</text><style>a { fill: red }</style>{unknown-brace}</svg>");
  // Values are XML text; a column left off the end is empty.
  EXPECT_EQ(pictures[1].svg,
            "<svg width=\"7\"><text fill=\"\">&lt;&amp;</text><style>a { fill: red }</style>{unknown-brace}</svg>");
}

TEST(PictureFamily, MistakesNameTheTablesLine) {
  const struct {
    const char* table;
    size_t line;
    const char* message;
  } kCases[] = {
      {"name glyph width fill\n", 1, "beginning with \"file\""},
      {"# nothing but a note\n", 1, "beginning with \"file\""},
      {"\nfile glyph width\n", 2, "{fill} names no column"},
      {"file glyph width fill\n\nnum.svg 0 14 #fff\n", 3, "no plain file name"},
      {"file glyph width fill\n../num.png 0 14 #fff\n", 2, "no plain file name"},
      {"file glyph width fill\nsub//num.png 0 14 #fff\n", 2, "no plain file name"},
      {"file glyph width fill\n/num.png 0 14 #fff\n", 2, "no plain file name"},
      {"file glyph width fill\na.png 0 14 #fff\na.png 1 14 #fff\n", 3, "named twice"},
      {"file glyph width fill\na.png 0 14 #fff extra\n", 2, "5 values; the first row names 4 columns"},
      {"file glyph width fill\na.png \"0\n", 2, "no closing quote"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.table);
    ExpectSourceMistake([&c] { ExpandPictureFamily(kTemplate, c.table); }, c.line, c.message);
  }
}

// A family placed by a few sizes: its expressions reckon with the row's
// values, its pictures may stand in folders below the table's, and every
// part a picture refers to must be in it.
TEST(PictureFamily, ExpressionsPlaceThePartsAndEveryPartIsThere) {
  // {w} puts the value in as text, while {=...} works it out: for w 120, 0-w*0.5 gives -60.
  // References are judged with the row's values filled in, so flat leads to the part roof-flat and
  // gable leads to nothing.
  constexpr char kHouses[] =
      "<svg width=\"{w}\"><defs><g id=\"roof-flat\"/><g id=\"house\"><rect x=\"{=0-w*0.5}\"/>"
      "<use href=\"#roof-{roof}\"/></g></defs><use href=\"#house\"/></svg>";
  const auto pictures = ExpandPictureFamily(kHouses,
                                            "file                w   roof\n"
                                            "homes/small.png     60  flat\n"
                                            "shops/large.png     120 flat\n");
  ASSERT_EQ(pictures.size(), 2u);
  EXPECT_EQ(pictures[0].file, "homes/small.png");
  EXPECT_NE(pictures[1].svg.find("<rect x=\"-60\"/><use href=\"#roof-flat\"/>"), std::string::npos);
  const struct {
    const char* table;
    size_t line;
    const char* message;
  } kCases[] = {
      {"file w roof\nhomes/a.png 60 gable\n", 2, "refers to \"#roof-gable\", which it does not hold"},
      {"file w roof\nhomes/a.png wide flat\n", 2, "\"w\" is \"wide\", no number"},
      {"file w\nhomes/a.png 60\n", 1, "{roof} names no column"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.table);
    // kHouses is local to this test, so the lambda has to capture it along with c.
    ExpectSourceMistake([&] { ExpandPictureFamily(kHouses, c.table); }, c.line, c.message);
  }
}

// The tool as the demo's build runs it: one SVG a row, beside nothing else.
TEST(PictureFamily, TheToolWritesOneSvgARow) {
  TempDir dir;
  dir.Write("num.family.svg", "<svg>{glyph}</svg>");
  dir.Write("num.family.table", "file glyph\nnum_1w.png 1\nbig/num_2w.png 2\n");
  // The out folder exists before the run, but big below it does not: the tool has to make that one
  // for the second row.
  std::filesystem::create_directories(dir / "out");
  // Standard error is joined to the output, so the message of the failing run can be searched for
  // in the captured text.
  const std::string command = std::string(QHFAMILY_PATH) + " '" + (dir / "num.family.svg").string() + "' '" +
                              (dir / "num.family.table").string() + "' '" + (dir / "out").string() + "' 2>&1";
  const auto run = RunShellCommand(command);
  ASSERT_EQ(run.exitCode, 0) << run.output;
  EXPECT_EQ(ReadText(dir / "out/num_1w.png.svg"), "<svg>1</svg>");
  EXPECT_EQ(ReadText(dir / "out/big/num_2w.png.svg"), "<svg>2</svg>");

  // The command holds file names, not contents, so the same string runs again on the rewritten
  // table, now with three values under two columns.
  dir.Write("num.family.table", "file glyph\nnum_1w.png 1 2\n");
  const auto broken = RunShellCommand(command);
  EXPECT_EQ(broken.exitCode, 1);
  EXPECT_NE(broken.output.find("num.family.table:2: the row has 3 values"), std::string::npos) << broken.output;
}

}  // namespace
