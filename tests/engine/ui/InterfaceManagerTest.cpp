/*
 * Builds an interface manager from small font and text tables and checks what it stored, drew and
 * reported. InterfaceFixture hands the tables over; its fake font library records the faces asked
 * for and its renderer records the draw calls, so the tests read those records instead of pixels.
 * HeardAssetProblems has to be created before the fixture, because the tables are read, and their
 * problems reported, while the fixture is built. The drawing tests share the colours and fonts of
 * the Effects fixture and compare the recorded calls in drawing order.
 */
#include "engine/ui/InterfaceManager.h"

#include <gtest/gtest.h>

#include "engine/resources/WideText.h"
#include "tests/support/HeardAssetProblems.h"
#include "tests/support/InterfaceFixture.h"
#include "tests/support/LogCapture.h"

namespace {

// Counting starts at 4 because the calling table already has four fonts in slots 0 to 3, so FaceN
// lands in slot N. Face12 fills slot 12, the last one, and "Fourteenth" is one font too many.
std::u16string ThirteenFontsAndOneMore() {
  std::u16string lines;
  for (int i = 4; i <= 12; ++i) {
    lines += u"Face" + FromUtf8(std::to_string(i)) + u"\t10\tregular\tnone\r\n";
  }
  return lines + u"Fourteenth\t10\tbold\tshadow\r\n";
}

// Colour and font lines are mixed on purpose: each kind counts its own slots, so a font between
// two colours leaves no gap in either list.
TEST(FontTable, ColourAndFontLinesFillTheirSlotsInOrder) {
  LogCapture log;
  HeardAssetProblems heard;
  InterfaceFixture f(u"name\tsize\tstyle\teffect\r\n"
                     u"255\t255\t255\t255\r\n"
                     u"128\t300\t-1\t16\r\n"
                     u"Body\t14\tBOLD\tshadow\r\n"
                     u"255\t0\t0\t0\r\n"
                     u"Title\t20\tbold italic\tStroke and shadow\r\n"
                     u"Plain\t\t12\t\tstroke\r\n"  // empty fields collapse: "stroke" is its style
                     u"Slanted\t16\tsemi-italic\toutstroked\r\n"
                     u"  +7\t1\t2\t3\r\n"
                     u"10\t0\t0\t1\r\n"
                     u"20\t0\t0\t2\r\n"
                     u"30\t0\t0\t3\r\n" +
                         ThirteenFontsAndOneMore(),
                     FixedWidthFaces());
  // The four numbers are alpha, red, green and blue, each cut to its low byte: 128, 300, -1, 16
  // gives 80, 2C (300 - 256 = 44), FF, 10. The line with "  +7" shows that leading blanks and a
  // plus sign still make a number.
  const std::uint32_t colours[] = {0xFFFFFFFF, 0x802CFF10, 0xFF000000, 0x07010203,
                                   0x0A000001, 0x14000002, 0x1E000003};
  for (int i = 0; i < kInterfaceColourCount; ++i) {
    EXPECT_EQ(f.ui->Colour(i), colours[i]) << i;
  }
  // One past the last colour gives 0 instead of reading beyond the slots.
  EXPECT_EQ(f.ui->Colour(7), 0u);

  struct Expected {
    std::u16string family;
    int points;
    std::uint32_t flags;
  };
  // Style and effect are searched for words regardless of case, so one field can set two flags,
  // "semi-italic" counts as italic and "outstroked" as stroke. Plain gets no flag, since "stroke"
  // has slid into its style field, where it means nothing.
  const Expected fonts[] = {{u"Body", 14, kFontBold | kFontShadow},
                            {u"Title", 20, kFontBold | kFontItalic | kFontShadow | kFontStroke},
                            {u"Plain", 12, 0},
                            {u"Slanted", 16, kFontItalic | kFontStroke}};
  for (int i = 0; i < 4; ++i) {
    const CTextureFont* font = f.ui->Font(i);
    ASSERT_NE(font, nullptr) << i;
    EXPECT_EQ(font->FaceName(), fonts[i].family);
    EXPECT_EQ(font->Height(), fonts[i].points);
    EXPECT_EQ(font->Flags(), fonts[i].flags) << i;
  }
  EXPECT_EQ(f.ui->Font(12)->FaceName(), u"Face12");
  EXPECT_EQ(f.ui->Font(13), nullptr);
  // Each of the 13 fonts asked for its face once, with its style; the 14th line was never read into a font.
  ASSERT_EQ(f.library.Requests().size(), 13u);
  // Requests come in slot order, so index 1 is Title and index 3 is Slanted.
  EXPECT_EQ(f.library.Requests()[1].family, u"Title");
  EXPECT_TRUE(f.library.Requests()[1].bold);
  EXPECT_TRUE(f.library.Requests()[1].italic);
  EXPECT_FALSE(f.library.Requests()[3].bold);
  EXPECT_TRUE(f.library.Requests()[3].italic);
  EXPECT_TRUE(log.Contains("Fourteenth"));
  EXPECT_EQ(heard.PlacedIn("text\\font.txt"),
            std::vector<std::string>{"text\\font.txt:22: a font beyond the 13th is skipped"});
}

TEST(FontTable, AnEighthColourEndsTheWholeTable) {
  std::u16string table = u"header\r\n";
  for (int i = 1; i <= 8; ++i) {
    table += FromUtf8(std::to_string(i)) + u"\t0\t0\t0\r\n";
  }
  table += u"Body\t14\tbold\tshadow\r\n";
  HeardAssetProblems heard;
  InterfaceFixture f(table, FixedWidthFaces());
  EXPECT_EQ(heard.PlacedIn("text\\font.txt"),
            std::vector<std::string>{"text\\font.txt:9: an eighth colour ends the table: no line from here is read"});
  // The seventh colour, read before the stop, is kept.
  EXPECT_EQ(f.ui->Colour(6), 0x07000000u);
  EXPECT_EQ(f.ui->Font(0), nullptr);
  EXPECT_TRUE(f.library.Requests().empty());
}

TEST(FontTable, AShortLineEndsTheTableAndAFaceThatCannotBeMadeLeavesItsSlotEmpty) {
  HeardAssetProblems heard;
  InterfaceFixture f(u"header\nBody\t14\nBroken\t14\nTail\t14\nabcd\nLate\t14\n",
                     [](const FakeFontLibrary::Request& request) -> std::unique_ptr<platform::IFont> {
                       // A failed face still uses up its slot: Tail stays at index 2 and does not
                       // move down to 1, so font numbers keep matching the table's lines.
                       if (request.family == u"Broken") {
                         return nullptr;
                       }
                       return FixedWidthFont(10, 20);
                     });
  EXPECT_NE(f.ui->Font(0), nullptr);
  EXPECT_EQ(f.ui->Font(1), nullptr);
  ASSERT_NE(f.ui->Font(2), nullptr);
  EXPECT_EQ(f.ui->Font(2)->FaceName(), u"Tail");
  EXPECT_EQ(f.ui->Font(3), nullptr);
  EXPECT_EQ(f.ui->GetTextExtent(1, u"abc").cx, 0);  // an empty slot measures nothing
  // Three characters of the 10 wide fixed font.
  EXPECT_EQ(f.ui->GetTextExtent(2, u"abc").cx, 30);
  EXPECT_EQ(heard.PlacedIn("text\\font.txt"), std::vector<std::string>{
                               "text\\font.txt:5: 4 characters or fewer end the table; lines after it not read: 1"});
}

TEST(FontTable, MissingTableLeavesNoFontsAndNoColours) {
  TempDir dir;
  RecordingRenderer renderer;
  FakeFontLibrary library(FixedWidthFaces());
  // The fake platform is set up before the manager and, being declared earlier, outlives it.
  ScopedPlatform platform(&renderer, &library, 2048);
  CArchiveManager archives(dir / "data");
  CInterfaceManager ui;
  for (int i = 0; i < kInterfaceFontCount; ++i) {
    EXPECT_EQ(ui.Font(i), nullptr);
  }
  EXPECT_EQ(ui.Colour(0), 0u);
  // Font 0 is empty here, so both ways of drawing must return without a single renderer call.
  ui.DrawText(0, 0, 0, 0, u"abc", 255);
  ui.DrawTextInRect(0, {0, 0, 10, 10}, 0, u"a long text", 255, kTextCentre);
  EXPECT_TRUE(renderer.calls.empty());
}

TEST(InterfaceFonts, EveryTrueTypeFileUnderInterfaceFontsIsInstalled) {
  // A file counts when it lies under interface\fonts and ends in .ttf, whatever the case of its
  // path. The text file fails on its ending, cursor01.ttf on its folder.
  InterfaceFixture f(u"header\n", FixedWidthFaces(), {},
                     {{u"interface\\fonts\\one.ttf", Bytes("ONE")},
                      {u"interface\\fonts\\notes.txt", Bytes("NOTES")},
                      {u"interface\\cursor01.ttf", Bytes("ELSEWHERE")},
                      {u"INTERFACE\\FONTS\\THREE.TTF", Bytes("THREE")}});
  ASSERT_EQ(f.library.Added().size(), 2u);
  EXPECT_EQ(f.library.Added()[0], Bytes("ONE"));
  EXPECT_EQ(f.library.Added()[1], Bytes("THREE"));
}

// A key, text or override longer than its field is cut, and reported at its line.
TEST(InterfaceText, AFieldLongerThanItHoldsIsCutAndReported) {
  HeardAssetProblems heard;
  InterfaceFixture f(u"header\n", FixedWidthFaces(),
                     u"key\ttext\toverride\n" + std::u16string(32, u'k') + u"\tText\t0\n" + u"long\t" +
                         std::u16string(256, u'x') + u"\t0\n" + u"over\tPlain\t" + std::u16string(300, u'o') + u"\n");
  std::u16string text;
  // The key is stored cut, so it is found under its first 31 characters.
  EXPECT_TRUE(f.ui->GetInterfaceText(std::u16string(31, u'k'), text));
  EXPECT_EQ(text, u"Text");
  EXPECT_TRUE(f.ui->GetInterfaceText(u"long", text));
  EXPECT_EQ(text, std::u16string(255, u'x'));
  // An override other than "0" takes the place of the text: "Plain" never shows.
  EXPECT_TRUE(f.ui->GetInterfaceText(u"over", text));
  EXPECT_EQ(text, std::u16string(255, u'o'));
  const auto cut = [](int line, const char* field, const std::string& kept) {
    return "text\\interface.txt:" + std::to_string(line) + ": the " + field + " \"" + kept + "\" is longer than " +
           std::to_string(kept.size()) + " characters: the rest is cut";
  };
  // The whole list of problems is compared, so one report too many fails as well.
  EXPECT_EQ(heard.Lines(), (std::vector<std::string>{cut(2, "key", std::string(31, 'k')),
                                                     cut(3, "text", std::string(255, 'x')),
                                                     cut(4, "override", std::string(255, 'o'))}));
}

TEST(InterfaceText, LookupGivesTheWholeTextOrTheNotFoundText) {
  const std::u16string longText(255, u'x');
  // These lines have no override column and are still accepted; 255 characters is the longest text
  // that fits uncut.
  InterfaceFixture f(u"header\n", FixedWidthFaces(),
                     u"key\ttext\r\nloading\tLoading...\r\nlong\t" + longText + u"\r\n");
  // Starts filled to show that a failed lookup overwrites the string instead of leaving the old
  // text in it.
  std::u16string text = u"previous";
  EXPECT_TRUE(f.ui->GetInterfaceText(u"LOADING", text));
  EXPECT_EQ(text, u"Loading...");
  EXPECT_TRUE(f.ui->GetInterfaceText(u"long", text));
  EXPECT_EQ(text, longText);
  EXPECT_FALSE(f.ui->GetInterfaceText(u"welcome", text));
  EXPECT_EQ(text, u"Interface Text Not Found");

  // Without any text table a lookup fails in the same way as for an unknown key.
  InterfaceFixture none(u"header\n", FixedWidthFaces());
  EXPECT_FALSE(none.ui->GetInterfaceText(u"loading", text));
  EXPECT_EQ(text, u"Interface Text Not Found");
}

TEST(InterfaceManager, GlobalPointerFollowsTheObject) {
  {
    InterfaceFixture f(u"header\n", FixedWidthFaces());
    EXPECT_EQ(gInterfaceManager, f.ui.get());
  }
  EXPECT_EQ(gInterfaceManager, nullptr);
}

// What one text drawing made: one triangle call per copy, at its pen.
struct Copy {
  float x;
  float y;
  std::uint32_t colour;
  // Exact float comparison works here because the expected pens are whole pixels.
  bool operator==(const Copy&) const = default;
};

// Takes just the first quad of each call, which is enough for the one-letter texts drawn below,
// and skips calls without quads.
std::vector<Copy> CopiesOf(const RecordingRenderer& renderer) {
  std::vector<Copy> copies;
  for (const auto& call : renderer.calls) {
    const auto quads = call.Quads();
    if (!quads.empty()) {
      // The fixed font's A of 1 and the cell's blank column cancel out.
      copies.push_back({quads[0].x0, quads[0].y0, quads[0].colour});
    }
  }
  return copies;
}

class Effects : public testing::Test {
 protected:
  // Colour 0 is opaque and colour 1 has an alpha of 64, which the fading test relies on. The fonts
  // land in slots 0 to 3 in the order written.
  InterfaceFixture f{u"header\n"
                     u"255\t17\t34\t51\n"
                     u"64\t255\t255\t255\n"
                     u"255\t0\t0\t0\n"
                     u"Shadow\t12\tregular\tshadow\n"
                     u"Both\t12\tregular\tstroke shadow\n"
                     u"Stroke\t12\tregular\tstroke\n"
                     u"Plain\t12\n",
                     FixedWidthFaces()};
};

// The text itself must be drawn last, or its effect copies would cover it. A shadow is three
// copies to the right, below and diagonal; a stroke is four at the corners.
TEST_F(Effects, ShadowAndStrokeCopiesComeFirstInTheEffectColour) {
  constexpr std::uint32_t kText = 0xFF112233;
  constexpr std::uint32_t kEffect = 0xFF000000;
  const std::vector<Copy> shadow = {{11, 20, kEffect}, {10, 21, kEffect}, {11, 21, kEffect}, {10, 20, kText}};
  const std::vector<Copy> stroke = {{9, 19, kEffect}, {9, 21, kEffect}, {11, 19, kEffect}, {11, 21, kEffect},
                                    {10, 20, kText}};
  struct Case {
    int font;
    std::vector<Copy> copies;
  };
  // Font 1 asks for both effects and gets only the shadow.
  const Case cases[] = {{0, shadow}, {1, shadow}, {2, stroke}, {3, {{10, 20, kText}}}};
  for (const Case& c : cases) {
    f.renderer.calls.clear();
    f.ui->DrawText(c.font, 10, 20, 0, u"a", 255);
    EXPECT_EQ(CopiesOf(f.renderer), c.copies) << c.font;
  }
}

// The drawn alpha is the smaller of the colour's own and the one passed in: 255 with 128 gives 80,
// but 64 with 128 or 255 stays 40. Below 255 the effect copies are dropped, so fonts 0 and 1 make
// one copy each.
TEST_F(Effects, AFadingTextHasNoEffectAndNeverGainsAlpha) {
  f.ui->DrawText(0, 10, 20, 0, u"a", 128);
  f.ui->DrawText(1, 10, 20, 1, u"a", 128);
  f.ui->DrawText(3, 10, 20, 1, u"a", 255);
  const std::vector<Copy> expected = {{10, 20, 0x80112233}, {10, 20, 0x40FFFFFF}, {10, 20, 0x40FFFFFF}};
  EXPECT_EQ(CopiesOf(f.renderer), expected);
}

// Between loss and reset a text draws nothing, and repeating either call must not upset the other.
TEST_F(Effects, DeviceLossPairMayRunTwice) {
  f.ui->OnLostDevice();
  f.ui->OnLostDevice();
  f.ui->DrawText(3, 10, 20, 0, u"a", 255);
  EXPECT_TRUE(f.renderer.calls.empty());
  f.ui->OnResetDevice();
  f.ui->OnResetDevice();
  f.ui->DrawText(3, 10, 20, 0, u"a", 255);
  EXPECT_EQ(f.renderer.calls.size(), 1u);
}

TEST_F(Effects, VeilCoversTheScreenAndLinesLandOnePixelLower) {
  // A veil of alpha 0 makes no call at all, so the two calls counted below are the veil of 128 and
  // the line.
  f.ui->DrawFadeRect(0);
  EXPECT_TRUE(f.renderer.calls.empty());
  f.ui->DrawFadeRect(128);
  f.ui->DrawLine(10, 20, 30, 40, 0xFF00FF00);
  ASSERT_EQ(f.renderer.calls.size(), 2u);
  const auto& veil = f.renderer.calls[0];
  EXPECT_EQ(veil.kind, RecordingRenderer::Call::Kind::Fill);
  // The veil reaches past a 1024 x 768 screen on all four sides, so no edge stays uncovered.
  EXPECT_FLOAT_EQ(veil.x1, -1);
  EXPECT_FLOAT_EQ(veil.y1, -1);
  EXPECT_FLOAT_EQ(veil.x2, 1026);
  EXPECT_FLOAT_EQ(veil.y2, 770);
  EXPECT_EQ(veil.colour, 0x80000000u);
  EXPECT_EQ(veil.blend, platform::BlendMode::Alpha);
  const auto& line = f.renderer.calls[1];
  EXPECT_EQ(line.kind, RecordingRenderer::Call::Kind::Line);
  EXPECT_FLOAT_EQ(line.x1, 10);
  EXPECT_FLOAT_EQ(line.y1, 21);
  EXPECT_FLOAT_EQ(line.x2, 30);
  EXPECT_FLOAT_EQ(line.y2, 41);
  EXPECT_EQ(line.colour, 0xFF00FF00u);
}

}  // namespace
