/*
 * Fills SVG text in two ways and compares the result. The first test hands placeholder text and a
 * fixed set of values straight to the library, so a wrong sum or message shows up by its text. The
 * second writes a source into a temporary directory, runs the frames tool on it as a shell command
 * and reads back the files it made. Bad sources must end that command with an exit code other than
 * 0.
 */
#include "tools/lib/SvgTemplate.h"

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>

#include "tests/support/ShellCommand.h"
#include "tests/support/TempDir.h"

namespace {

// Read as binary, so the comparison sees the bytes as written, with no line-end translation. A
// file that cannot be opened gives an empty text, which then fails the comparison.
std::string ReadText(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// The placeholders of a text filled from a few values; the error when it cannot be.
std::string Filled(const std::string& text) {
  // The transparent std::less<> lets find take the string_view directly, without building a string
  // for each look-up.
  const std::map<std::string, std::string, std::less<>> values = {
      {"w", "90"}, {"base", "30"}, {"frame", "3"}, {"wall", "#c98e6a"}};
  std::string error;
  const auto filled = FillPlaceholders(
      text,
      [&values](std::string_view name) -> std::optional<std::string> {
        const auto found = values.find(name);
        return found != values.end() ? std::optional<std::string>(found->second) : std::nullopt;
      },
      error);
  // The prefix lets one table of expected texts hold both results and errors.
  return filled ? *filled : "error: " + error;
}

// Remainder and product rank alike and go from left to right: with frame 3, "frame%2*30-15" is
// 1*30-15 = 15, and "(frame+3)%6*5" is 0*5 = 0.
TEST(SvgTemplate, PlaceholdersTakeValuesAndReckonWithNumbers) {
  const struct {
    const char* text;
    const char* filled;
  } cases[] = {
      {"fill=\"{wall}\"", "fill=\"#c98e6a\""},
      {"{w}", "90"},
      {"{=0-w*0.5}", "-45"},
      {"{=-w*0.5+8}", "-37"},
      {"{=base-w*0.5*2}", "-60"},
      {"{=frame%2*30-15}", "15"},
      {"{=(frame+3)%6*5}", "0"},
      {"{= w * 2 }", "180"},
      {"a {w} b {base} c", "a 90 b 30 c"},
      // The SVG's own braces stay as they are.
      {"<style>a { fill: red }</style>{w-2}{", "<style>a { fill: red }</style>{w-2}{"},
      {"{height}", "error: no value for \"height\""},
      {"{=wall*2}", "error: {=wall*2}: \"wall\" is \"#c98e6a\", no number"},
      {"{=w w}", "error: {=w w}: \"w\" where an operator belongs"},
      {"{=w%0}", "error: {=w%0}: a remainder of a division by 0"},
      {"{=(w+1}", "error: {=(w+1}: a \"(\" that no \")\" closes"},
      {"{=w*}", "error: {=w*}: a name or a number missing"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Filled(c.text), c.filled) << c.text;
  }
  // A name used twice counts once, the exponent in 1e2 is no name, and {x-y} is no placeholder
  // because it lacks the "=".
  EXPECT_EQ(PlaceholderNames("{wall} {=0-w*0.5+1e2} {=(frame+3)%6} { fill: red } {x-y}"),
            (std::set<std::string, std::less<>>{"frame", "w", "wall"}));
}

// The frames of a source: from the first number it gives, each with its place, angle and growth.
TEST(SvgTemplate, TheFramesToolNumbersFromTheFirstAndMovesEachFrame) {
  TempDir dir;
  // Three frames over a turn of 90 stand 30 apart, so frame 2 has the angle 60. The growth is the
  // frame's place from 1 over the count: 1/3 for the first, 3/3 for the last.
  dir.Write("walk.svg", "<svg data-frames=\"3\" data-first=\"0\" data-turn=\"90\">{=frame*10} {angle} {grow}</svg>");
  const auto run = RunShellCommand(std::string(QHFRAMES_PATH) + " '" + (dir / "walk.svg").string() + "' '" +
                                   (dir / "walk").string() + "'");
  ASSERT_EQ(run.exitCode, 0) << run.output;
  EXPECT_EQ(ReadText(dir / "walk00.svg"),
            "<svg data-frames=\"3\" data-first=\"0\" data-turn=\"90\">0 0 0.333333</svg>");
  EXPECT_EQ(ReadText(dir / "walk02.svg"), "<svg data-frames=\"3\" data-first=\"0\" data-turn=\"90\">20 60 1</svg>");
  EXPECT_FALSE(std::filesystem::exists(dir / "walk03.svg"));
  // In order: no placeholder at all, an angle without a turn, numbers that would run from 2 to
  // 100, no frame count, and a name without a value.
  for (const char* source : {"<svg data-frames=\"3\">still { fill: red }</svg>", "<svg data-frames=\"3\">{angle}</svg>",
                             "<svg data-frames=\"99\" data-first=\"2\">{frame}</svg>", "<svg>{frame}</svg>",
                             "<svg data-frames=\"2\">{frame}{colour}</svg>"}) {
    dir.Write("bad.svg", source);
    EXPECT_NE(RunShellCommand(std::string(QHFRAMES_PATH) + " '" + (dir / "bad.svg").string() + "' '" +
                              (dir / "bad").string() + "' 2>&1")
                  .exitCode,
              0)
        << source;
  }
}

}  // namespace
