#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Fonts.h"
#include "platform/Renderer.h"

// Style and effect flags of a font. Shadow and stroke are drawn by the
// interface manager.
inline constexpr std::uint32_t kFontBold = 1;
inline constexpr std::uint32_t kFontItalic = 2;
inline constexpr std::uint32_t kFontShadow = 8;
inline constexpr std::uint32_t kFontStroke = 16;

// Slots 32..255 hold the codes of the same number, slots 256..511 the codes
// 1000..1255 (Greek and Cyrillic).
inline constexpr int kFontFirstSlot = 32;
inline constexpr int kFontSlotCount = 512;
inline constexpr int kFontCodeShift = 744;
// The batch of one draw call: 50 glyphs of two triangles each.
inline constexpr std::size_t kFontVertexBufferSize = 300;

struct TextSize {
  std::int32_t cx = 0;
  std::int32_t cy = 0;
};

// One glyph slot: the widths of its code (a before the ink, b the ink, c
// after) and its cell in the atlas, which starts one texel column left of the
// ink. A slot whose cell does not fit into the atlas keeps its widths but is
// never drawn.
struct FontSlot {
  std::int32_t a = 0;
  std::int32_t b = 0;
  std::int32_t c = 0;
  float left = 0.0f;  // texture coordinates of the cell
  float top = 0.0f;
  float right = 0.0f;
  float bottom = 0.0f;
  bool drawable = false;
};

// One interface font: a face at one size and style, rendered once into a
// square atlas of white ink with the coverage in alpha, as small as holds its
// glyphs, and drawn as one textured quad per glyph.
class CTextureFont {
 public:
  CTextureFont(std::u16string_view faceName, std::int32_t height, std::uint32_t flags);
  ~CTextureFont();
  CTextureFont(const CTextureFont&) = delete;
  CTextureFont& operator=(const CTextureFont&) = delete;

  // Renders the face (from the platform's font library) into the atlas and
  // reads every slot's metrics; false when the face or the atlas cannot be had.
  bool InitDeviceObjects();
  // The vertex batch; the atlas keeps its own pixels through a reset.
  bool RestoreDeviceObjects();
  void InvalidateDeviceObjects();
  // Drops the atlas and forgets the renderer.
  void DeleteDeviceObjects();
  void ReleaseDeviceObjects();

  // Width of the widest line and the height of all lines; never touches the renderer.
  TextSize GetTextExtent(std::u16string_view text) const;
  // (x, y) is the top left of the first line. False without an atlas.
  bool DrawText(float x, float y, std::uint32_t colour, std::u16string_view text);

  const std::u16string& FaceName() const { return faceName_; }
  std::int32_t Height() const { return height_; }
  std::uint32_t Flags() const { return flags_; }
  std::int32_t LineHeight() const { return cellHeight_; }
  std::int32_t AtlasSide() const { return atlasSide_; }
  const FontSlot& Slot(int slot) const { return slots_[static_cast<std::size_t>(slot)]; }
  const platform::ITexture* Atlas() const { return atlas_.get(); }

 private:
  // Where one glyph's cell starts in the atlas (its ink at x), and whether
  // the cell lies inside the atlas.
  struct Cell {
    int x = 0;
    int y = 0;
    bool inside = false;
  };

  static std::vector<Cell> PlaceCells(const std::vector<platform::Glyph>& glyphs, int cellHeight, int side);
  void FillSlots(const std::vector<platform::Glyph>& glyphs, const std::vector<Cell>& cells,
                 std::span<std::uint32_t> texels);
  void Flush(std::size_t count);

  std::u16string faceName_;
  std::int32_t height_;
  std::uint32_t flags_;
  platform::IRenderer* renderer_ = nullptr;  // the program's renderer, not owned
  std::unique_ptr<platform::ITexture> atlas_;
  std::unique_ptr<std::array<platform::Vertex, kFontVertexBufferSize>> vertexBuffer_;
  std::array<FontSlot, kFontSlotCount> slots_{};
  std::int32_t atlasSide_ = 0;
  // The cell height of the face, the same for every slot: the line height.
  std::int32_t cellHeight_ = 0;
};
