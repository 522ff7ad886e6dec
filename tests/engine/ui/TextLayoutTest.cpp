#include <gtest/gtest.h>

#include "engine/resources/WideText.h"
#include "engine/ui/InterfaceManager.h"
#include "tests/support/InterfaceFixture.h"

namespace {

// A line of text as drawn: the pen at its start and its number of glyph quads.
struct DrawnLine {
  float x;
  float y;
  std::size_t glyphs;
  bool operator==(const DrawnLine&) const = default;
};

std::ostream& operator<<(std::ostream& out, const DrawnLine& line) {
  return out << "(" << line.x << ", " << line.y << ", " << line.glyphs << ")";
}

// 10 pixels a code, 20 a line; colour 0 is half-transparent white.
class Layout : public testing::Test {
 protected:
  InterfaceFixture f{u"header\n128\t255\t255\t255\nFixed\t12\tregular\tnone\n", FixedWidthFaces()};
  const platform::Rect rect{100, 100, 200, 200};

  std::vector<DrawnLine> Lines() const {
    std::vector<DrawnLine> lines;
    for (const auto& call : f.renderer.calls) {
      const auto quads = call.Quads();
      if (!quads.empty()) {
        // The font's A of 1 and the cell's blank column cancel out.
        lines.push_back({quads[0].x0, quads[0].y0, quads.size()});
      }
    }
    return lines;
  }
};

TEST_F(Layout, AlignsAndWrapsByTheFlags) {
  struct Case {
    std::u16string text;
    std::uint32_t flags;
    std::vector<DrawnLine> lines;
  };
  const std::u16string threeLines = u"aaaaaaa bbbbbbb ccccccc";  // 70 each: two never share a line
  const Case cases[] = {
      {u"abcdefghij", 0, {{100, 100, 10}}},  // exactly as wide as the rectangle: one line
      {u"abc", 0x1, {{135, 100, 3}}},
      {u"abc", 0x2, {{170, 100, 3}}},
      {u"abc", 0x3, {{170, 100, 3}}},
      {u"abc", 0x4, {{100, 140, 3}}},
      {u"abc", 0x8, {{100, 180, 3}}},
      {u"abc", 0xC, {{100, 180, 3}}},
      {threeLines, 0, {{100, 100, 7}, {100, 120, 7}, {100, 140, 7}}},
      // Block of 3 x 20 less a quarter line twice: 50 high, centred, lines 15 apart.
      {threeLines, 0x105, {{115, 125, 7}, {115, 140, 7}, {115, 155, 7}}},
      {threeLines, 0xA, {{130, 140, 7}, {130, 160, 7}, {130, 180, 7}}},
      // The first word and a space do not fit: an empty first line, then the
      // word unbroken, then the last word on its own.
      {u"abcdefghij k", 0, {{100, 120, 10}, {100, 140, 1}}},
      {u"abcdefghijklm k", 0x100, {{100, 115, 13}, {100, 130, 1}}},
      // Runs of spaces are one separator, laid out as one space.
      {u"aaaa    bbbb  cccccccc", 0, {{100, 100, 8}, {100, 120, 8}}},
      {u"", 0x4, {}},
  };
  for (const Case& c : cases) {
    f.renderer.calls.clear();
    f.ui->DrawTextInRect(0, rect, 0, c.text, 255, c.flags);
    EXPECT_EQ(Lines(), c.lines) << ToUtf8(c.text) << " flags " << c.flags;
  }
  // "aaaa bbbb": the b's start one space after the a's.
  f.renderer.calls.clear();
  f.ui->DrawTextInRect(0, rect, 0, u"aaaa    bbbb  cccccccc", 255, 0);
  EXPECT_FLOAT_EQ(f.renderer.calls.at(0).Quads().at(4).x0, 100 + 50);
}

TEST_F(Layout, MeasuresTheBlockThatItDraws) {
  struct Case {
    std::u16string text;
    std::uint32_t flags;
    int lines;
    TextSize size;
  };
  const Case cases[] = {
      {u"aaaaaaa bbbbbbb ccccccc", 0, 3, {70, 60}},
      {u"aaaaaaa bbbbbbb ccccccc", 0x105, 3, {70, 50}},
      {u"aaaa bbbb cccc", 0x100, 2, {90, 35}},
      {u"abcdefghij k", 0, 3, {100, 60}},
  };
  for (const Case& c : cases) {
    TextSize size;
    EXPECT_EQ(f.ui->MeasureWrappedText(0, rect, c.text, size, c.flags), c.lines) << ToUtf8(c.text);
    EXPECT_EQ(size.cx, c.size.cx) << ToUtf8(c.text);
    EXPECT_EQ(size.cy, c.size.cy) << ToUtf8(c.text);
  }
}

TEST_F(Layout, AFitTestPast16BitsStillWraps) {
  // "a", a space and a word of 33,000 pixels would seem to fit were the sum cut to 16 bits.
  const std::u16string text = u"a " + std::u16string(3300, u'b');
  const platform::Rect wide{0, 0, 1000, 100};
  TextSize size;
  EXPECT_EQ(f.ui->MeasureWrappedText(0, wide, text, size, 0), 2);
  f.ui->DrawTextInRect(0, wide, 0, text, 255, 0);
  const auto lines = Lines();
  ASSERT_GE(lines.size(), 2u);
  EXPECT_EQ(lines[0], (DrawnLine{0, 0, 1}));
  EXPECT_EQ(lines[1], (DrawnLine{0, 20, 50}));  // the long word, its first batch
}

TEST_F(Layout, RuleGoesThroughTheMiddleOfEachLineInTheStoredColour) {
  f.ui->DrawTextInRect(0, rect, 0, u"abc", 64, kTextRule);
  ASSERT_EQ(f.renderer.calls.size(), 2u);
  EXPECT_EQ(f.renderer.calls[0].Quads().at(0).colour, 0x40FFFFFFu);  // the text fades with the alpha
  const auto& rule = f.renderer.calls[1];
  ASSERT_EQ(rule.kind, RecordingRenderer::Call::Kind::Line);
  EXPECT_EQ(rule.colour, 0x80FFFFFFu);  // the rule does not
  // At y + 20 / 2, drawn one pixel lower as every line is.
  EXPECT_FLOAT_EQ(rule.x1, 100);
  EXPECT_FLOAT_EQ(rule.y1, 111);
  EXPECT_FLOAT_EQ(rule.x2, 130);
  EXPECT_FLOAT_EQ(rule.y2, 111);

  f.renderer.calls.clear();
  f.ui->DrawTextInRect(0, rect, 0, u"abcdefghij k", 255, kTextRule);
  std::vector<float> rules;
  for (const auto& call : f.renderer.calls) {
    if (call.kind == RecordingRenderer::Call::Kind::Line) {
      rules.push_back(call.y1);
    }
  }
  EXPECT_EQ(rules, (std::vector<float>{131, 151}));  // the empty first line is not ruled
}

}  // namespace
