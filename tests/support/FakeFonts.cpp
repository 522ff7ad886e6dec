/*
 * Makes evenly inked glyphs and a font library that opens faces through the test's own maker,
 * keeping the requests and added bytes to be read back.
 */
#include "tests/support/FakeFonts.h"

platform::Glyph SolidGlyph(int a, int b, int c, int rows, std::uint8_t coverage, int top) {
  platform::Glyph glyph;
  glyph.a = a;
  glyph.b = b;
  glyph.c = c;
  glyph.top = top;
  glyph.rows = rows;
  glyph.coverage.assign(static_cast<std::size_t>(b) * static_cast<std::size_t>(rows), coverage);
  return glyph;
}

std::unique_ptr<FakeFont> FixedWidthFont(int advance, int cellHeight) {
  // An advance of 10 gives 1 + 8 + 1. It must be at least 2, or the ink's width turns negative and
  // the coverage size wraps.
  return std::make_unique<FakeFont>(
      cellHeight, [advance, cellHeight](char32_t) { return SolidGlyph(1, advance - 2, 1, cellHeight, 0xFF); });
}

int FakeFontLibrary::AddFontMemory(std::vector<std::uint8_t> bytes) {
  added_.push_back(std::move(bytes));
  return 1;
}

std::unique_ptr<platform::IFont> FakeFontLibrary::OpenFont(std::u16string_view family, int points, bool bold,
                                                           bool italic) {
  // Recorded before the maker runs, so a refused face is listed too.
  requests_.push_back({std::u16string(family), points, bold, italic});
  return make_(requests_.back());
}
