#include "engine/ui/TextureFont.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>

#include "engine/resources/WideText.h"
#include "tests/support/FakeFonts.h"
#include "tests/support/LogCapture.h"
#include "tests/support/RecordingRenderer.h"
#include "tests/support/ScopedPlatform.h"

namespace {

struct Widths {
  int a;
  int b;
  int c;
};

// Every code's ink has its own coverage, so the atlas shows which glyph went where.
std::uint8_t CoverageOf(char32_t code) { return static_cast<std::uint8_t>(code % 251 + 1); }
std::uint32_t TexelOf(char32_t code) { return std::uint32_t{CoverageOf(code)} << 24 | 0x00FFFFFFu; }

// A face of a table of widths (others 1, 5, 1) whose ink fills the cell.
FakeFontLibrary LibraryOf(int cellHeight, std::map<char32_t, Widths> table, std::vector<char32_t>* rendered = nullptr) {
  return FakeFontLibrary([=](const FakeFontLibrary::Request&) {
    return std::make_unique<FakeFont>(cellHeight, [=](char32_t code) {
      if (rendered != nullptr) {
        rendered->push_back(code);
      }
      const auto found = table.find(code);
      const Widths w = found != table.end() ? found->second : Widths{1, 5, 1};
      return SolidGlyph(w.a, w.b, w.c, cellHeight, CoverageOf(code));
    });
  });
}

// The widths of the measuring and drawing tests, in a large atlas.
const std::map<char32_t, Widths> kTextWidths = {
    {U' ', {0, 0, 4}}, {U'a', {1, 5, 1}}, {U'b', {0, 6, 2}},    {U'c', {2, 4, 0}},
    {U'd', {1, 6, 1}}, {U'e', {1, 5, 1}}, {U'\u03E8', {2, 9, 3}},
};

class TextFont : public testing::Test {
 protected:
  RecordingRenderer renderer;
  FakeFontLibrary library = LibraryOf(10, kTextWidths);
  ScopedPlatform platform{&renderer, &library, 2048};
  CTextureFont font{u"Fake", 12, 0};

  void SetUp() override {
    ASSERT_TRUE(font.InitDeviceObjects());
    ASSERT_TRUE(font.RestoreDeviceObjects());
  }
};

TEST(TextureFontAtlas, PacksCellsInRowsAndClipsEachGlyphToItsCell) {
  RecordingRenderer renderer;
  std::vector<char32_t> rendered;
  // Cells 7 high in a 64-texel atlas; '!' reaches two rows above and below its cell.
  FakeFontLibrary library(
      [&](const FakeFontLibrary::Request&) {
        return std::make_unique<FakeFont>(7, [&](char32_t code) {
          rendered.push_back(code);
          if (code == U' ') {
            return SolidGlyph(0, 0, 4, 0, 0);
          }
          if (code == U'!') {
            return SolidGlyph(1, 5, 1, 11, CoverageOf(code), -2);
          }
          return SolidGlyph(1, 5, 1, 7, CoverageOf(code));
        });
      });
  ScopedPlatform platform(&renderer, &library, 64);
  CTextureFont font(u"Fake", 12, kFontBold | kFontItalic);
  ASSERT_TRUE(font.InitDeviceObjects());
  ASSERT_EQ(library.Requests().size(), 1u);
  EXPECT_EQ(library.Requests()[0].family, u"Fake");
  EXPECT_EQ(library.Requests()[0].points, 12);
  EXPECT_TRUE(library.Requests()[0].bold);
  EXPECT_TRUE(library.Requests()[0].italic);

  // Slots 32..255 from their own codes, 256..511 from the codes 744 higher.
  ASSERT_EQ(rendered.size(), 480u);
  EXPECT_EQ(rendered.front(), U' ');
  EXPECT_EQ(rendered[255 - 32], U'\u00FF');
  EXPECT_EQ(rendered[256 - 32], U'\u03E8');
  EXPECT_EQ(rendered.back(), U'\u04E7');

  EXPECT_EQ(font.AtlasSide(), 64);
  EXPECT_EQ(font.LineHeight(), 7);
  struct Expected {
    int slot;
    float left, top, right;  // in texels; the cell is 7 high
    bool drawable;
  };
  // Row 0: the space at 0, then 10 glyphs 6 apart; slot 43 no longer fits and
  // opens row 1 at x = 1, one blank row lower. Eight rows fit; slot 113 would
  // start a ninth below the atlas.
  const Expected cases[] = {
      {32, -1, 0, 0, false}, {33, 0, 0, 6, true},   {34, 6, 0, 12, true},   {42, 54, 0, 60, true},
      {43, 0, 8, 6, true},   {52, 54, 8, 60, true}, {53, 0, 16, 6, true},   {112, 54, 56, 60, true},
      {113, 0, 64, 6, false}, {511, 48, 47 * 8, 54, false},
  };
  for (const Expected& e : cases) {
    const FontSlot& slot = font.Slot(e.slot);
    EXPECT_FLOAT_EQ(slot.left, e.left / 64.0f) << e.slot;
    EXPECT_FLOAT_EQ(slot.top, e.top / 64.0f) << e.slot;
    EXPECT_FLOAT_EQ(slot.right, e.right / 64.0f) << e.slot;
    EXPECT_FLOAT_EQ(slot.bottom, (e.top + 7) / 64.0f) << e.slot;
    EXPECT_EQ(slot.drawable, e.drawable) << e.slot;
  }
  // A slot outside the atlas keeps its widths, so text measures the same.
  EXPECT_EQ(font.Slot(300).a, 1);
  EXPECT_EQ(font.Slot(300).b, 5);
  EXPECT_EQ(font.Slot(300).c, 1);
  EXPECT_EQ(font.Slot(32).c, 4);

  const platform::ITexture* atlas = font.Atlas();
  ASSERT_NE(atlas, nullptr);
  ASSERT_EQ(atlas->Width(), 64);
  ASSERT_EQ(atlas->Height(), 64);
  auto texel = [&](int x, int y) { return atlas->Pixels()[static_cast<std::size_t>(y * 64 + x)]; };
  EXPECT_EQ(texel(0, 0), 0u);              // blank column left of the first glyph
  EXPECT_EQ(texel(1, 0), TexelOf(U'!'));   // ink starts at the cell's second column
  EXPECT_EQ(texel(5, 6), TexelOf(U'!'));
  EXPECT_EQ(texel(6, 3), 0u);              // blank column between glyphs
  EXPECT_EQ(texel(7, 3), TexelOf(U'"'));
  EXPECT_EQ(texel(1, 7), 0u);              // '!' reaches below its cell: clipped
  EXPECT_EQ(texel(1, 8), TexelOf(U'+'));   // slot 43 opens row 1
  EXPECT_EQ(texel(59, 62), TexelOf(U'p'));  // slot 112, the last that fits
  // Nothing but the 80 glyphs that fit, each 5 x 7: no ink outside a cell.
  const auto inked = std::count_if(atlas->Pixels().begin(), atlas->Pixels().end(),
                                   [](std::uint32_t t) { return t != 0; });
  EXPECT_EQ(inked, 80 * 5 * 7);
}

TEST(TextureFontAtlas, SideIsTheSmallestPowerOfTwoThatHoldsEveryCellUpToTheDeviceLimit) {
  struct Case {
    int ink;  // every glyph's width
    int cellHeight;
    int limit;
    int side;
    bool lastDrawn;
  };
  // 480 cells, each a blank column wider than its ink, in rows one texel apart.
  const Case cases[] = {
      {5, 10, 2048, 256, true},    // 42 cells a row, 12 rows: 131 texels high
      {5, 10, 256, 256, true},
      {5, 10, 128, 128, false},    // would need 256: the limit, and glyphs lost
      {5, 10, 200, 200, true},     // a limit that is no power of two is taken as it is
      {5, 40, 2048, 512, true},    // 12 rows of 41 are too high for 256
      {40, 60, 2048, 2048, true},  // 20 rows of 25 cells are too high for 1024
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.ink) + " " + std::to_string(c.cellHeight) + " " + std::to_string(c.limit));
    RecordingRenderer renderer;
    FakeFontLibrary library([&](const FakeFontLibrary::Request&) { return FixedWidthFont(c.ink + 2, c.cellHeight); });
    ScopedPlatform platform(&renderer, &library, c.limit);
    CTextureFont font(u"Fake", 12, 0);
    ASSERT_TRUE(font.InitDeviceObjects());
    EXPECT_EQ(font.AtlasSide(), c.side);
    EXPECT_EQ(font.Atlas()->Width(), c.side);
    EXPECT_EQ(font.Atlas()->Height(), c.side);
    EXPECT_EQ(font.Slot(511).drawable, c.lastDrawn);
  }
}

TEST(TextureFontAtlas, FailsWithoutAFaceOrAnAtlas) {
  RecordingRenderer small(32);  // refuses the 64-texel atlas
  FakeFontLibrary library = LibraryOf(10, {});
  FakeFontLibrary none([](const FakeFontLibrary::Request&) { return nullptr; });
  {
    ScopedPlatform platform(&small, &library, 64);
    CTextureFont font(u"Fake", 12, 0);
    EXPECT_FALSE(font.InitDeviceObjects());
    EXPECT_FALSE(font.DrawText(0, 0, 0xFFFFFFFF, u"a"));
  }
  RecordingRenderer renderer;
  ScopedPlatform platform(&renderer, &none, 64);
  CTextureFont font(u"Fake", 12, 0);
  EXPECT_FALSE(font.InitDeviceObjects());
}

// The font table's size from data: at 10000 points a real face took half a
// second and 120 MB for each of its 480 glyphs, none of which fits the atlas.
TEST(TextureFontAtlas, RefusesACellTallerThanTheAtlasWithoutRenderingIt) {
  for (const auto& [cellHeight, fits] : {std::pair{64, true}, {65, false}, {15520, false}}) {
    RecordingRenderer renderer;
    std::vector<char32_t> rendered;
    FakeFontLibrary library = LibraryOf(cellHeight, {}, &rendered);
    ScopedPlatform platform(&renderer, &library, 64);
    CTextureFont font(u"Fake", 10000, 0);
    EXPECT_EQ(font.InitDeviceObjects(), fits) << cellHeight;
    EXPECT_EQ(rendered.empty(), !fits) << cellHeight;
    EXPECT_EQ(font.Atlas() != nullptr, fits) << cellHeight;
  }
}

TEST_F(TextFont, ExtentIsTheWidestRowByTheNumberOfRows) {
  struct Case {
    std::u16string text;
    TextSize size;
  };
  const Case cases[] = {
      {u"", {0, 10}},
      {u"a b", {7 + 4 + 8, 10}},
      {u"ab\ncde", {6 + 8 + 7, 20}},  // the wider second row
      {u"ab\n", {15, 20}},
      {u"a\u0258b", {15, 10}},  // code 600: no slot
      {u"a\u0514b", {15, 10}},  // code 1300 is 556 less 744: no slot
      {u"\ta\rb\x01", {15, 10}},
      {u"\u03E8", {14, 10}},  // code 1000 from slot 256
      {u"\u0100", {14, 10}},  // code 256 addresses slot 256 directly
  };
  for (const Case& c : cases) {
    const TextSize size = font.GetTextExtent(c.text);
    EXPECT_EQ(size.cx, c.size.cx) << ToUtf8(c.text);
    EXPECT_EQ(size.cy, c.size.cy) << ToUtf8(c.text);
  }
}

TEST_F(TextFont, CodesPastTheLastSlotAreTracedAndSkipped) {
  LogCapture log;
  EXPECT_EQ(font.GetTextExtent(u"\u0258").cx, 0);
  EXPECT_TRUE(log.Contains("illegal char - greater than 511"));
}

TEST_F(TextFont, DrawsOneQuadPerVisibleGlyphAtItsPen) {
  ASSERT_TRUE(font.DrawText(100, 50, 0xFF123456, u"a b"));
  ASSERT_EQ(renderer.calls.size(), 1u);
  const RecordingRenderer::Call& call = renderer.calls[0];
  EXPECT_EQ(call.texture, font.Atlas());
  EXPECT_EQ(call.blend, platform::BlendMode::Alpha);
  const auto quads = call.Quads();
  ASSERT_EQ(quads.size(), 2u);  // the space only advances
  // 'a' (1, 5, 1): the cell, 6 wide, its blank column left of pen + A, so
  // that the ink covers 101..105.
  EXPECT_FLOAT_EQ(quads[0].x0, 100);
  EXPECT_FLOAT_EQ(quads[0].x1, 106);
  EXPECT_FLOAT_EQ(quads[0].y0, 50);
  EXPECT_FLOAT_EQ(quads[0].y1, 60);
  EXPECT_EQ(quads[0].colour, 0xFF123456u);
  const FontSlot& a = font.Slot('a');
  EXPECT_FLOAT_EQ(quads[0].u0, a.left);
  EXPECT_FLOAT_EQ(quads[0].v0, a.top);
  EXPECT_FLOAT_EQ(quads[0].u1, a.right);
  EXPECT_FLOAT_EQ(quads[0].v1, a.bottom);
  // 'b' (0, 6, 2) after a's 7 and the space's 4.
  EXPECT_FLOAT_EQ(quads[1].x0, 110);
  EXPECT_FLOAT_EQ(quads[1].x1, 117);
  EXPECT_FLOAT_EQ(quads[1].u0, font.Slot('b').left);

  renderer.calls.clear();
  font.DrawText(100, 50, 0xFFFFFFFF, u"a\nb\u0258\t");
  const auto lines = renderer.calls.at(0).Quads();
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_FLOAT_EQ(lines[1].x0, 99);  // back to the left edge, one line lower
  EXPECT_FLOAT_EQ(lines[1].y0, 60);

  renderer.calls.clear();
  font.DrawText(0, 0, 0xFFFFFFFF, u"\u03E8\u0100");
  const auto same = renderer.calls.at(0).Quads();
  ASSERT_EQ(same.size(), 2u);
  EXPECT_FLOAT_EQ(same[0].u0, same[1].u0);
  EXPECT_FLOAT_EQ(same[0].v0, same[1].v0);
}

TEST_F(TextFont, DrawsFiftyGlyphsPerBatch) {
  font.DrawText(0, 0, 0xFFFFFFFF, std::u16string(51, u'a'));
  ASSERT_EQ(renderer.calls.size(), 2u);
  EXPECT_EQ(renderer.calls[0].vertices.size(), 300u);
  EXPECT_EQ(renderer.calls[1].vertices.size(), 6u);
  EXPECT_FLOAT_EQ(renderer.calls[1].Quads()[0].x0, 50 * 7);

  renderer.calls.clear();
  EXPECT_TRUE(font.DrawText(0, 0, 0xFFFFFFFF, u""));
  EXPECT_TRUE(font.DrawText(0, 0, 0xFFFFFFFF, u"   "));
  EXPECT_TRUE(renderer.calls.empty());
}

TEST_F(TextFont, DeviceLossPairMayRunTwiceAndKeepsTheAtlas) {
  const platform::ITexture* atlas = font.Atlas();
  font.InvalidateDeviceObjects();
  font.InvalidateDeviceObjects();
  EXPECT_TRUE(font.DrawText(0, 0, 0xFFFFFFFF, u"a"));  // no batch: nothing drawn
  EXPECT_TRUE(renderer.calls.empty());
  EXPECT_TRUE(font.RestoreDeviceObjects());
  EXPECT_TRUE(font.RestoreDeviceObjects());
  EXPECT_TRUE(font.DrawText(0, 0, 0xFFFFFFFF, u"a"));
  EXPECT_EQ(renderer.calls.size(), 1u);
  EXPECT_EQ(font.Atlas(), atlas);
  EXPECT_EQ(renderer.texturesMade, 1);

  font.ReleaseDeviceObjects();
  font.ReleaseDeviceObjects();
  EXPECT_EQ(font.Atlas(), nullptr);
  EXPECT_FALSE(font.DrawText(0, 0, 0xFFFFFFFF, u"a"));
  EXPECT_EQ(font.GetTextExtent(u"ab").cx, 15);  // measuring needs no device
}

}  // namespace
