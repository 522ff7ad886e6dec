/*
 * Renders glyphs from installed DejaVu fonts and checks the metrics that text layout relies on.
 * LibraryWith registers font files from memory, OpenFont then chooses a face for a family, size
 * and style or synthesises the style, and RenderGlyph returns the coverage with its placement.
 * Styles are judged by comparing renderings with each other, not with stored pictures. The DejaVu
 * packages must be installed, or the tests that load these files fail.
 */
#include "platform/Fonts.h"

#include <gtest/gtest.h>

#include "platform/Files.h"
#include "tests/support/LogCapture.h"

namespace {

constexpr const char* kDejaVu = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
constexpr const char* kDejaVuBold = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
constexpr const char* kDejaVuExtraLight = "/usr/share/fonts/truetype/dejavu/DejaVuSans-ExtraLight.ttf";  // fonts-dejavu-extra

// The ASSERT macros need a function that returns void, so an unreadable file is recorded as a
// failure and the loop goes on. The returned library may then lack that face. Each file must add
// exactly one face.
std::unique_ptr<platform::IFontLibrary> LibraryWith(std::initializer_list<const char*> files) {
  auto library = platform::CreateFontLibrary();
  for (const char* file : files) {
    auto bytes = platform::ReadWholeFile(file);
    EXPECT_TRUE(bytes.has_value()) << file << " (fonts-dejavu-core, fonts-dejavu-extra)";
    if (bytes) {
      EXPECT_EQ(library->AddFontMemory(std::move(*bytes)), 1) << file;
    }
  }
  return library;
}

// Counts the columns that hold at least one covered pixel, which measures the drawn width even if
// the box has blank columns. A glyph with an empty box gives 0.
int InkColumns(const platform::Glyph& glyph) {
  int columns = 0;
  for (int x = 0; x < glyph.b; ++x) {
    for (int y = 0; y < glyph.rows; ++y) {
      // Coverage is stored row by row without padding, so row y starts at y * b.
      if (glyph.coverage[static_cast<std::size_t>(y * glyph.b + x)] != 0) {
        ++columns;
        break;
      }
    }
  }
  return columns;
}

TEST(Fonts, CellHeightIsConstantAndGlyphsSitInTheirCell) {
  auto library = LibraryWith({kDejaVu});
  for (const int points : {12, 24}) {
    auto font = library->OpenFont(u"DejaVu Sans", points, false, false);
    ASSERT_TRUE(font);
    EXPECT_GT(font->CellHeight(), 0);
    EXPECT_GT(font->Ascent(), 0);
    EXPECT_LT(font->Ascent(), font->CellHeight());
    for (const char32_t code : {U' ', U'A', U'g', U'W', U'.', U'\u0416', U'\u00E9'}) {
      const platform::Glyph glyph = font->RenderGlyph(code);
      // The advance of a hinted glyph is whole pixels; A + B + C must give it back.
      EXPECT_GT(glyph.a + glyph.b + glyph.c, 0) << static_cast<unsigned>(code);
      EXPECT_EQ(glyph.coverage.size(), static_cast<std::size_t>(glyph.b * glyph.rows));
      // A glyph may reach one pixel beyond the cell at the top and at the bottom.
      EXPECT_GE(glyph.top, -1) << static_cast<unsigned>(code);
      EXPECT_LE(glyph.top + glyph.rows, font->CellHeight() + 1) << static_cast<unsigned>(code);
    }
    // A space has no ink box, yet the loop above requires it to advance.
    EXPECT_EQ(font->RenderGlyph(U' ').b, 0);
    EXPECT_GT(InkColumns(font->RenderGlyph(U'W')), 0);
  }
  // Family names match in any letter case.
  auto small = library->OpenFont(u"dejavu sans", 12, false, false);
  auto large = library->OpenFont(u"DEJAVU SANS", 24, false, false);
  // 12 points are 16 pixels, 24 points 32: the cell doubles, give or take rounding.
  EXPECT_NEAR(large->CellHeight(), 2 * small->CellHeight(), 1);
  EXPECT_EQ(small->CellHeight(), 19);  // DejaVu's Windows ascent and descent at 16 pixels
}

TEST(Fonts, WidthsOfAMonospacedFaceAlwaysAddUpToItsOneAdvance) {
  auto library = LibraryWith({"/usr/share/fonts/truetype/dejavu/DejaVuSansMono.ttf"});
  for (const int points : {12, 24}) {
    auto font = library->OpenFont(u"DejaVu Sans Mono", points, false, false);
    ASSERT_TRUE(font);
    const platform::Glyph reference = font->RenderGlyph(U'M');
    const int advance = reference.a + reference.b + reference.c;
    // Points become pixels by the factor 4 / 3: 12 points are 16 pixels with an advance near 9.6,
    // and 24 points are 32 with one near 19.2. The tolerance leaves room for whole-pixel advances.
    EXPECT_NEAR(advance, points * 4 / 3 * 0.6, 1.0);  // the face's advance is 0.6 em
    for (const char32_t code : {U' ', U'i', U'l', U'W', U'.', U'g', U'\u0416'}) {
      const platform::Glyph glyph = font->RenderGlyph(code);
      EXPECT_EQ(glyph.a + glyph.b + glyph.c, advance) << static_cast<unsigned>(code);
    }
    // The dot's box is narrower than that of M, so the equal sums above do not come from equal
    // boxes.
    EXPECT_LT(font->RenderGlyph(U'.').b, reference.b);
  }
}

TEST(Fonts, MissingCodesDrawTheMissingGlyph) {
  auto library = LibraryWith({kDejaVu});
  auto font = library->OpenFont(u"DejaVu Sans", 12, false, false);
  // U+F0000 is a private use code that the face does not map. It must give a visible placeholder
  // that also advances, not an empty glyph.
  const platform::Glyph missing = font->RenderGlyph(U'\U000F0000');
  EXPECT_GT(missing.b, 0);
  EXPECT_GT(missing.a + missing.b + missing.c, 0);
}

TEST(Fonts, BoldAndItalicAreSynthesisedWhenNoFaceHasThem) {
  auto library = LibraryWith({kDejaVu});
  auto regular = library->OpenFont(u"DejaVu Sans", 24, false, false);
  auto bold = library->OpenFont(u"DejaVu Sans", 24, true, false);
  auto italic = library->OpenFont(u"DejaVu Sans", 24, false, true);
  ASSERT_TRUE(regular && bold && italic);
  // The letter is a single upright stroke in this face, so thickening and slanting show directly
  // in its width.
  const auto plain = regular->RenderGlyph(U'l');
  const auto heavy = bold->RenderGlyph(U'l');
  const auto slanted = italic->RenderGlyph(U'l');
  EXPECT_GT(InkColumns(heavy), InkColumns(plain));
  // Synthetic bold also widens the advance, whereas slanting leaves it alone. Bold keeps the cell
  // height, so mixing it with regular text does not change the line spacing.
  EXPECT_GT(heavy.a + heavy.b + heavy.c, plain.a + plain.b + plain.c);
  EXPECT_GT(slanted.b, plain.b);  // the shear widens an upright stroke
  EXPECT_EQ(slanted.a + slanted.b + slanted.c, plain.a + plain.b + plain.c);
  EXPECT_EQ(bold->CellHeight(), regular->CellHeight());
}

TEST(Fonts, ARealBoldFaceIsUsedWhenRegistered) {
  auto library = LibraryWith({kDejaVu, kDejaVuBold});
  // The temporary library is destroyed at the end of this statement, so the font must itself keep
  // alive whatever it needs to render later.
  auto synthetic = LibraryWith({kDejaVu})->OpenFont(u"DejaVu Sans", 24, true, false);
  auto real = library->OpenFont(u"DejaVu Sans", 24, true, false);
  ASSERT_TRUE(real && synthetic);
  const auto fromFace = real->RenderGlyph(U'M');
  const auto made = synthetic->RenderGlyph(U'M');
  // Equal coverage would mean that the registered bold face was ignored and the regular one
  // thickened.
  EXPECT_NE(fromFace.coverage, made.coverage);
}

TEST(Fonts, TheRegularWeightIsPreferredToALighterFaceOfTheSameStyle) {
  // The lighter face is registered first, so taking the first face of the family would fail here.
  auto both = LibraryWith({kDejaVuExtraLight, kDejaVu});
  auto regularOnly = LibraryWith({kDejaVu});
  auto chosen = both->OpenFont(u"DejaVu Sans", 24, false, false);
  auto regular = regularOnly->OpenFont(u"DejaVu Sans", 24, false, false);
  EXPECT_EQ(chosen->RenderGlyph(U'M').coverage, regular->RenderGlyph(U'M').coverage);
}

TEST(Fonts, UnknownFamilyFallsBackWithALogLine) {
  auto library = LibraryWith({kDejaVu});
  // Only what was registered counts, not the default face it falls back to.
  EXPECT_TRUE(library->HasFamily(u"dejavu SANS"));
  EXPECT_FALSE(library->HasFamily(u"Nonexistent Grotesk"));
  // Families are known per library: a new one has none, whatever another has registered.
  EXPECT_FALSE(platform::CreateFontLibrary()->HasFamily(u"DejaVu Sans"));
  // Capturing starts after the HasFamily calls, so the line found below must come from OpenFont.
  LogCapture log;
  auto font = library->OpenFont(u"Nonexistent Grotesk", 12, false, false);
  ASSERT_TRUE(font);
  EXPECT_TRUE(log.Contains("Nonexistent Grotesk"));
  EXPECT_GT(font->CellHeight(), 0);
  EXPECT_GT(font->RenderGlyph(U'A').b, 0);
}

TEST(Fonts, DataThatIsNotAFontIsRefused) {
  auto library = platform::CreateFontLibrary();
  for (const std::vector<std::uint8_t>& bytes :
       {std::vector<std::uint8_t>{}, std::vector<std::uint8_t>(100, 0x41),
        std::vector<std::uint8_t>{0x00, 0x01, 0x00, 0x00, 0x00, 0x05, 0xFF, 0xFF}}) {
    // A new capture in each round makes every refusal produce its own log line.
    LogCapture log;
    EXPECT_EQ(library->AddFontMemory(bytes), 0);
    EXPECT_TRUE(log.Contains("font data refused"));
  }
  // A font file cut short is refused as well, or at least never crashes a glyph.
  auto bytes = platform::ReadWholeFile(kDejaVu);
  ASSERT_TRUE(bytes);
  bytes->resize(bytes->size() / 3);
  LogCapture log;
  // Either outcome is accepted. If the shortened data still registers, drawing many glyphs reaches
  // outlines that may lie past the cut.
  if (library->AddFontMemory(std::move(*bytes)) > 0) {
    if (auto font = library->OpenFont(u"DejaVu Sans", 12, false, false)) {
      for (char32_t code = 32; code < 300; ++code) {
        font->RenderGlyph(code);
      }
    }
  }
}

}  // namespace
