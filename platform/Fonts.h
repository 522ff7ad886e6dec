#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// One rendered glyph with its widths in whole pixels: a is the space before the
// ink, b the ink's width, c the space after, so a + b + c is the advance. The
// coverage bitmap (b x rows, 0..255, antialiased, no gamma) sits with its top
// row `top` pixels below the top of the font's cell (negative above it).
struct Glyph {
  int a = 0;
  int b = 0;
  int c = 0;
  int top = 0;
  int rows = 0;
  std::vector<std::uint8_t> coverage;
};

// A face at one size and style.
class IFont {
 public:
  virtual ~IFont() = default;
  // Ascent plus descent, the same for every glyph.
  virtual int CellHeight() const = 0;
  virtual int Ascent() const = 0;
  // A code the face lacks gives the face's missing-glyph shape.
  virtual Glyph RenderGlyph(char32_t code) const = 0;
};

class IFontLibrary {
 public:
  virtual ~IFontLibrary() = default;
  // Registers every face of a TrueType file by its family name and style; the
  // bytes are kept for the whole run. Returns the number of faces; 0 (and a
  // log line) for data that is not a font.
  virtual int AddFontMemory(std::vector<std::uint8_t> bytes) = 0;
  // The face of that family (A-Z case folded) at round(points x 4 / 3)
  // pixels. A bold or italic style that no face has is made from the regular
  // face; a family that no face has falls back to a default face with a log
  // line. Nothing only when no face at all can be had.
  virtual std::unique_ptr<IFont> OpenFont(std::u16string_view family, int points, bool bold, bool italic) = 0;
  // Whether a registered face has that family (A-Z case folded), so that
  // OpenFont needs no default face for it.
  virtual bool HasFamily(std::u16string_view family) const = 0;
};

// FreeType; the default face is DejaVu Sans from the system's fonts, else the
// first face registered.
std::unique_ptr<IFontLibrary> CreateFontLibrary();

}  // namespace platform
