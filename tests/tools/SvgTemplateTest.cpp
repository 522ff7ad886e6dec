#include "tools/lib/SvgTemplate.h"

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <sstream>
#include <string>

#include "tests/support/ShellCommand.h"
#include "tests/support/TempDir.h"

namespace {

std::string ReadText(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// The placeholders of a text filled from a few values; the error when it cannot be.
std::string Filled(const std::string& text) {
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
  return filled ? *filled : "error: " + error;
}

TEST(SvgTemplate, PlaceholdersTakeValuesAndReckonWithNumbers) {
  const struct {
    const char* text;
    const char* filled;
  } cases[] = {
      {"fill=\"{wall}\"", "fill=\"#c98e6a\""},
      {"{w}", "90"},
      {"{0-w*0.5}", "-45"},
      {"{-w*0.5+8}", "-37"},
      {"{base-w*0.5*2}", "-60"},
      {"{frame%2*30-15}", "15"},
      {"{(frame+3)%6*5}", "0"},
      {"{ w * 2 }", "180"},
      {"a {w} b {base} c", "a 90 b 30 c"},
      {"no placeholder", "no placeholder"},
      {"{height}", "error: no value for \"height\""},
      {"{wall*2}", "error: {wall*2}: \"wall\" is \"#c98e6a\", no number"},
      {"{w", "error: a \"{\" that no \"}\" closes"},
      {"{w w}", "error: {w w}: \"w\" where an operator belongs"},
      {"{w%0}", "error: {w%0}: a remainder of a division by 0"},
      {"{(w+1}", "error: {(w+1}: a \"(\" that no \")\" closes"},
      {"{w*}", "error: {w*}: a name or a number missing"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Filled(c.text), c.filled) << c.text;
  }
}

// The frames of a source: from the first number it gives, each with its place and angle.
TEST(SvgTemplate, TheFramesToolNumbersFromTheFirstAndMovesEachFrame) {
  TempDir dir;
  dir.Write("walk.svg", "<svg data-frames=\"3\" data-first=\"0\" data-turn=\"90\">{frame*10} {angle}</svg>");
  const auto run = RunShellCommand(std::string(QHFRAMES_PATH) + " '" + (dir / "walk.svg").string() + "' '" +
                                   (dir / "walk").string() + "'");
  ASSERT_EQ(run.exitCode, 0) << run.output;
  EXPECT_EQ(ReadText(dir / "walk00.svg"), "<svg data-frames=\"3\" data-first=\"0\" data-turn=\"90\">0 0</svg>");
  EXPECT_EQ(ReadText(dir / "walk02.svg"), "<svg data-frames=\"3\" data-first=\"0\" data-turn=\"90\">20 60</svg>");
  EXPECT_FALSE(std::filesystem::exists(dir / "walk03.svg"));
  const struct {
    const char* source;
  } failures[] = {
      {"<svg data-frames=\"3\">still</svg>"},
      {"<svg data-frames=\"3\">{angle}</svg>"},
      {"<svg data-frames=\"99\" data-first=\"2\">{frame}</svg>"},
      {"<svg>{frame}</svg>"},
  };
  for (const auto& failure : failures) {
    dir.Write("bad.svg", failure.source);
    EXPECT_NE(RunShellCommand(std::string(QHFRAMES_PATH) + " '" + (dir / "bad.svg").string() + "' '" +
                              (dir / "bad").string() + "' 2>&1")
                  .exitCode,
              0)
        << failure.source;
  }
}

// A family's picture takes its row's values, the family's and its variant's;
// a row without that variant, a row that is not there and a part that the
// template lacks are refused.
TEST(SvgTemplate, TheFamilyToolDrawsARowsVariantFromTheTemplate) {
  TempDir dir;
  dir.Write("houses.svg",
            "<svg width=\"{cw}\"><defs><g id=\"plain\"><rect fill=\"{wall}\" x=\"{0-w*0.5}\"/></g>"
            "<g id=\"turning\"><use href=\"#plain\"/><g transform=\"rotate({frame*30})\" fill=\"{panel}\"/></g>"
            "</defs><use href=\"#{variant}\"/></svg>");
  dir.Write("broken.svg", "<svg><defs><g id=\"plain\"><use href=\"#missing-{wall}\"/></g></defs><use href=\"#plain\"/></svg>");
  dir.Write("houses.family",
            "# Two houses.\n"
            "template: houses.svg\n"
            "value: panel #223344\n"
            "variant: plain 0 scenes/{name}.png\n"
            "variant: turning 4 scenes/{name}_##.png panel=#99aabb\n"
            "columns: name cw w wall\n"
            "small 100 60 red plain turning\n"
            "large 200 120 blue plain\n");
  dir.Write("broken.family", "template: broken.svg\nvariant: plain 0 {name}.png\ncolumns: name wall\nsmall red plain\n");
  const auto run = [&dir](const std::string& familyFile, const std::string& arguments) {
    return RunShellCommand(std::string(QHFAMILY_PATH) + " '" + (dir / familyFile).string() + "' " + arguments + " '" +
                           (dir / "out.svg").string() + "' 2>&1");
  };
  const auto family = [&run](const std::string& arguments) { return run("houses.family", arguments); };
  ASSERT_EQ(family("large plain 0").exitCode, 0);
  EXPECT_EQ(ReadText(dir / "out.svg").substr(0, 19), "<svg width=\"200\"><d");
  EXPECT_NE(ReadText(dir / "out.svg").find("<rect fill=\"blue\" x=\"-60\"/>"), std::string::npos);
  EXPECT_NE(ReadText(dir / "out.svg").find("<use href=\"#plain\"/></svg>"), std::string::npos);
  ASSERT_EQ(family("small turning 3").exitCode, 0);
  EXPECT_NE(ReadText(dir / "out.svg").find("rotate(90)\" fill=\"#99aabb\""), std::string::npos);
  for (const char* refused : {"large turning 0", "small turning 4", "medium plain 0", "small painted 0"}) {
    const auto refusal = family(refused);
    EXPECT_NE(refusal.exitCode, 0) << refused;
    EXPECT_NE(refusal.output.find("qhfamily: "), std::string::npos) << refusal.output;
  }
  const auto broken = run("broken.family", "small plain 0");
  EXPECT_NE(broken.exitCode, 0);
  EXPECT_NE(broken.output.find("no part \"missing-red\""), std::string::npos) << broken.output;
}

}  // namespace
