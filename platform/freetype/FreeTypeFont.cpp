/*
 * Opens one face from font data in memory at a fixed pixel size and renders its characters as
 * 8-bit coverage bitmaps with spacing. Open makes the FreeType face, sets its size and only then
 * reads the cell metrics, which are scaled by that size. RenderGlyph then loads, optionally
 * emboldens, renders and copies a character, placing it by the ascent found earlier. It works in
 * the face's single glyph slot, which the next load overwrites, so the pixels are copied out
 * before it returns.
 */
#include "platform/freetype/FreeTypeFont.h"

#include FT_SYNTHESIS_H
#include FT_TRUETYPE_TABLES_H

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>

#include "platform/Log.h"

namespace platform::freetype {
namespace {

// The slant of a synthesised italic, about 12 degrees, in 16.16 fixed point.
constexpr FT_Fixed kItalicShear = 0x0366A;

// Rounds to the nearest pixel: 1901 units at 16 pixels with 2048 units to the em is 14.85, so 15.
int ScaleFontUnits(long units, int pixels, int unitsPerEm) {
  return static_cast<int>(std::lround(static_cast<double>(units) * pixels / unitsPerEm));
}

}  // namespace

std::unique_ptr<FreeTypeFont> FreeTypeFont::Open(std::shared_ptr<Core> core, const FaceSource& source, int pixels,
                                                 Synthesis synthesis) {
  FT_Face face = nullptr;
  FT_Error error = FT_New_Memory_Face(core->Library(), source.bytes->data(), static_cast<FT_Long>(source.bytes->size()),
                                      source.index, &face);
  if (error != 0) {
    Log("font " + source.family + " could not be opened: " + FreeTypeError(error));
    return nullptr;
  }
  error = FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(pixels));
  if (error != 0) {
    Log("font " + source.family + " has no size " + std::to_string(pixels) + ": " + FreeTypeError(error));
    // No font object owns the face yet, so it is released by hand; after the constructor the
    // destructor does it.
    FT_Done_Face(face);
    return nullptr;
  }
  auto font = std::unique_ptr<FreeTypeFont>(new FreeTypeFont(std::move(core), source.bytes, face, synthesis));
  font->ReadCellMetrics();
  return font;
}

FreeTypeFont::FreeTypeFont(std::shared_ptr<Core> core, std::shared_ptr<const std::vector<std::uint8_t>> bytes,
                           FT_Face face, Synthesis synthesis)
    : core_(std::move(core)), bytes_(std::move(bytes)), face_(face), synthesis_(synthesis) {
  if (synthesis_.shear) {
    // Adds about 0.21 of a point's height to its x, so a point 100 units above the baseline moves
    // 21 to the right. FreeType keeps the transform with the face and applies it at each
    // FT_Load_Char.
    FT_Matrix shear{0x10000, kItalicShear, 0, 0x10000};
    FT_Set_Transform(face_, &shear, nullptr);
  }
}

// FreeType reads the font data in place, so the face must go before bytes_ and core_, which are
// released after this body.
FreeTypeFont::~FreeTypeFont() { FT_Done_Face(face_); }

// The cell is the Windows ascent plus descent of the OS/2 table, as the game's
// layout was made with; hhea where a face has no such table.
void FreeTypeFont::ReadCellMetrics() {
  const int pixels = static_cast<int>(face_->size->metrics.y_ppem);
  const int unitsPerEm = face_->units_per_EM;
  const auto* os2 = static_cast<const TT_OS2*>(FT_Get_Sfnt_Table(face_, FT_SFNT_OS2));
  if (unitsPerEm > 0 && os2 != nullptr && os2->version != 0xFFFF && os2->usWinAscent + os2->usWinDescent > 0) {
    ascent_ = ScaleFontUnits(os2->usWinAscent, pixels, unitsPerEm);
    descent_ = ScaleFontUnits(os2->usWinDescent, pixels, unitsPerEm);
    return;
  }
  const auto* hhea = static_cast<const TT_HoriHeader*>(FT_Get_Sfnt_Table(face_, FT_SFNT_HHEA));
  if (unitsPerEm > 0 && hhea != nullptr) {
    ascent_ = ScaleFontUnits(hhea->Ascender, pixels, unitsPerEm);
    // Descender is negative below the baseline, unlike usWinDescent, hence the sign change.
    descent_ = ScaleFontUnits(-hhea->Descender, pixels, unitsPerEm);
    return;
  }
  // These metrics are in 64ths of a pixel and are rounded up: 912 is 14.25 pixels, and (912 + 63)
  // >> 6 gives 15.
  ascent_ = static_cast<int>((face_->size->metrics.ascender + 63) >> 6);
  descent_ = static_cast<int>((-face_->size->metrics.descender + 63) >> 6);
}

Glyph FreeTypeFont::RenderGlyph(char32_t code) const {
  Glyph glyph;
  // FT_Load_Char takes glyph 0, the missing-glyph shape, for a code the face
  // lacks. Outlines only: embedded bitmaps may be one bit deep.
  FT_Error error = FT_Load_Char(face_, code, FT_LOAD_NO_BITMAP);
  if (error == 0 && synthesis_.embolden) {
    // Thickens the outline, so it has to come after the load and before the render.
    FT_GlyphSlot_Embolden(face_->glyph);
  }
  if (error == 0) {
    error = FT_Render_Glyph(face_->glyph, FT_RENDER_MODE_NORMAL);
  }
  // A glyph without rows, such as a space, has no pixels to copy, so its pixel mode does not
  // matter.
  if (error == 0 && face_->glyph->bitmap.pixel_mode != FT_PIXEL_MODE_GRAY && face_->glyph->bitmap.rows > 0) {
    error = FT_Err_Invalid_Pixel_Size;
  }
  if (error != 0) {
    Log("glyph " + std::to_string(static_cast<unsigned long>(code)) + " not rendered: " + FreeTypeError(error));
    return glyph;
  }
  const FT_GlyphSlot slot = face_->glyph;
  const FT_Bitmap& bitmap = slot->bitmap;
  // Rounded to the nearest pixel from 64ths: 608 is 9.5 pixels and becomes 10.
  const int advance = static_cast<int>((slot->advance.x + 32) >> 6);
  glyph.a = slot->bitmap_left;
  glyph.b = static_cast<int>(bitmap.width);
  // The three widths add up to the advance: with an advance of 10, a = 1 and b = 8 leave c = 1. It
  // is negative when the ink reaches past the advance.
  glyph.c = advance - glyph.a - glyph.b;
  // bitmap_top counts up from the baseline while top counts down from the top of the cell: ascent
  // 15 and bitmap_top 12 give 3.
  glyph.top = ascent_ - slot->bitmap_top;
  glyph.rows = static_cast<int>(bitmap.rows);
  glyph.coverage.resize(static_cast<std::size_t>(bitmap.width) * bitmap.rows);
  // Source rows may be padded, so they are stepped by pitch, while coverage is packed at exactly
  // the bitmap's width.
  const auto pitch = static_cast<std::size_t>(std::abs(bitmap.pitch));
  for (unsigned row = 0; row < bitmap.rows; ++row) {
    // A negative pitch stores the rows bottom-up.
    const unsigned source = bitmap.pitch < 0 ? bitmap.rows - 1 - row : row;
    const unsigned char* from = bitmap.buffer + source * pitch;
    std::copy(from, from + bitmap.width, glyph.coverage.begin() + static_cast<std::ptrdiff_t>(row * bitmap.width));
  }
  return glyph;
}

}  // namespace platform::freetype
