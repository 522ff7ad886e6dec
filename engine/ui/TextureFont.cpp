#include "engine/ui/TextureFont.h"

#include <algorithm>
#include <optional>
#include <utility>

#include "engine/core/AppState.h"
#include "engine/core/DebugLog.h"

namespace {

constexpr std::size_t kVerticesPerGlyph = 6;
constexpr int kSpace = 32;  // measured and advanced over, never drawn

// The code a slot is rendered from.
char32_t CodeOfSlot(int slot) {
  return static_cast<char32_t>(slot < 256 ? slot : slot + kFontCodeShift);
}

// The slot that shows a code of a text; nothing for control codes and for
// codes past the last slot. Codes 256..511 address their slots directly.
std::optional<int> SlotOfCode(char16_t unit) {
  int code = unit;
  if (code < kFontFirstSlot) {
    return std::nullopt;
  }
  if (code >= 1000) {
    code -= kFontCodeShift;
  }
  if (code >= kFontSlotCount) {
    DebugLog(u"illegal char - greater than 511");
    return std::nullopt;
  }
  return code;
}

}  // namespace

// Places the cells row by row, one blank texel column between glyphs and one
// blank row between rows.
std::vector<CTextureFont::Cell> CTextureFont::PlaceCells(const std::vector<platform::Glyph>& glyphs, int cellHeight,
                                                         int side) {
  std::vector<Cell> cells;
  cells.reserve(glyphs.size());
  int x = 0;
  int y = 0;
  for (const platform::Glyph& glyph : glyphs) {
    const int b = std::max(0, glyph.b);
    if (x + b > side) {
      y += cellHeight + 1;
      x = 1;
    }
    cells.push_back({x, y, x + b <= side && y + cellHeight <= side});
    x += b + 1;
  }
  return cells;
}

CTextureFont::CTextureFont(std::u16string_view faceName, std::int32_t height, std::uint32_t flags)
    : faceName_(faceName), height_(height), flags_(flags) {}

CTextureFont::~CTextureFont() { ReleaseDeviceObjects(); }

bool CTextureFont::InitDeviceObjects() {
  platform::IRenderer* renderer = gPlatform.renderer;
  if (renderer == nullptr || gPlatform.fonts == nullptr) {
    DebugLog(u"font %s: no renderer or font library", faceName_);
    return false;
  }
  const std::int32_t limit = std::min(gMaxTextureWidth, gMaxTextureHeight);
  if (limit <= 0) {
    return false;
  }
  const auto face = gPlatform.fonts->OpenFont(faceName_, height_, (flags_ & kFontBold) != 0,
                                              (flags_ & kFontItalic) != 0);
  if (!face) {
    DebugLog(u"font %s could not be made", faceName_);
    return false;
  }
  // A cell taller than the device's largest atlas holds no glyph at all, and
  // rendering every glyph of a size the font table got wrong would take
  // minutes and gigabytes.
  if (face->CellHeight() > limit) {
    DebugLog(u"font %s: %d points do not fit an atlas of %d texels", faceName_, height_, limit);
    return false;
  }
  cellHeight_ = std::max(0, face->CellHeight());
  std::vector<platform::Glyph> glyphs;
  glyphs.reserve(kFontSlotCount - kFontFirstSlot);
  for (int index = kFontFirstSlot; index < kFontSlotCount; ++index) {
    glyphs.push_back(face->RenderGlyph(CodeOfSlot(index)));
  }
  // The smallest power of two that holds every cell, so that a small face
  // does not keep a large, mostly empty atlas; a face that fits nowhere takes
  // the device's limit and loses the glyphs that fall outside it. The cells
  // are placed anew for every side tried: there are only 480.
  const auto allInside = [](const std::vector<Cell>& placed) {
    return std::all_of(placed.begin(), placed.end(), [](const Cell& cell) { return cell.inside; });
  };
  std::int32_t side = 1;
  std::vector<Cell> cells = PlaceCells(glyphs, cellHeight_, side);
  while (side < limit && !allInside(cells)) {
    side = std::min(side * 2, limit);
    cells = PlaceCells(glyphs, cellHeight_, side);
  }
  atlasSide_ = side;
  platform::PixelBuffer texels(static_cast<std::size_t>(side) * static_cast<std::size_t>(side));
  std::fill(texels.Pixels().begin(), texels.Pixels().end(), 0u);
  FillSlots(glyphs, cells, texels.Pixels());
  atlas_ = renderer->AdoptTexture(side, side, std::move(texels));
  if (!atlas_) {
    DebugLog(u"font %s: no atlas of %d texels", faceName_, side);
    return false;
  }
  renderer_ = renderer;
  return true;
}

// Each slot's widths and cell, and its ink copied into the cell. Each glyph is
// clipped to its own cell, and a cell that leaves the atlas is not drawn at
// all, so a face too large for the atlas loses glyphs but never writes
// outside it.
void CTextureFont::FillSlots(const std::vector<platform::Glyph>& glyphs, const std::vector<Cell>& cells,
                             std::span<std::uint32_t> texels) {
  const auto side = static_cast<std::size_t>(atlasSide_);
  const float scale = 1.0f / static_cast<float>(atlasSide_);
  for (int index = kFontFirstSlot; index < kFontSlotCount; ++index) {
    const platform::Glyph& glyph = glyphs[static_cast<std::size_t>(index - kFontFirstSlot)];
    const Cell& cell = cells[static_cast<std::size_t>(index - kFontFirstSlot)];
    FontSlot& slot = slots_[static_cast<std::size_t>(index)];
    slot.a = glyph.a;
    slot.b = std::max(0, glyph.b);
    slot.c = glyph.c;
    slot.left = static_cast<float>(cell.x - 1) * scale;
    slot.top = static_cast<float>(cell.y) * scale;
    slot.right = static_cast<float>(cell.x + slot.b) * scale;
    slot.bottom = static_cast<float>(cell.y + cellHeight_) * scale;
    // The space opens the first row at x = 0 and is never drawn.
    slot.drawable = cell.inside && cell.x >= 1;
    if (!slot.drawable) {
      continue;
    }
    const int width = std::min(slot.b, glyph.b);
    for (int row = 0; row < glyph.rows; ++row) {
      const int ty = glyph.top + row;
      if (ty < 0 || ty >= cellHeight_) {
        continue;
      }
      for (int column = 0; column < width; ++column) {
        const auto source = static_cast<std::size_t>(row) * static_cast<std::size_t>(glyph.b) +
                            static_cast<std::size_t>(column);
        const std::uint32_t alpha = source < glyph.coverage.size() ? glyph.coverage[source] : 0u;
        if (alpha != 0) {
          texels[static_cast<std::size_t>(cell.y + ty) * side + static_cast<std::size_t>(cell.x + column)] =
              alpha << 24 | 0x00FFFFFFu;
        }
      }
    }
  }
}

bool CTextureFont::RestoreDeviceObjects() {
  if (!vertexBuffer_) {
    vertexBuffer_ = std::make_unique<std::array<platform::Vertex, kFontVertexBufferSize>>();
  }
  return true;
}

void CTextureFont::InvalidateDeviceObjects() { vertexBuffer_.reset(); }

void CTextureFont::DeleteDeviceObjects() {
  atlas_.reset();
  renderer_ = nullptr;
}

void CTextureFont::ReleaseDeviceObjects() {
  InvalidateDeviceObjects();
  DeleteDeviceObjects();
}

TextSize CTextureFont::GetTextExtent(std::u16string_view text) const {
  std::int32_t row = 0;
  std::int32_t widest = 0;
  std::int32_t height = cellHeight_;
  for (const char16_t unit : text) {
    if (unit == u'\n') {
      row = 0;
      height += cellHeight_;
      continue;
    }
    const auto index = SlotOfCode(unit);
    if (!index) {
      continue;
    }
    const FontSlot& slot = slots_[static_cast<std::size_t>(*index)];
    row += slot.a + slot.b + slot.c;
    widest = std::max(widest, row);
  }
  return {widest, height};
}

bool CTextureFont::DrawText(float x, float y, std::uint32_t colour, std::u16string_view text) {
  if (renderer_ == nullptr || !atlas_) {
    return false;
  }
  if (!vertexBuffer_) {
    return true;  // between a device loss and its reset nothing is drawn
  }
  auto& vertices = *vertexBuffer_;
  std::size_t count = 0;
  float penX = x;
  float penY = y;
  for (const char16_t unit : text) {
    if (unit == u'\n') {
      penX = x;
      penY += static_cast<float>(cellHeight_);
      continue;
    }
    const auto index = SlotOfCode(unit);
    if (!index) {
      continue;
    }
    const FontSlot& slot = slots_[static_cast<std::size_t>(*index)];
    penX += static_cast<float>(slot.a);
    if (*index != kSpace && slot.drawable) {
      // The quad is the whole cell; its blank column goes one pixel left of
      // the pen, so the ink starts at the pen as the widths say and a text's
      // ink stays inside its measured extent. Whole-pixel quads sample texel
      // centres exactly here: no half-pixel shift.
      const float x0 = penX - 1.0f;
      const float y0 = penY;
      const float x1 = penX + static_cast<float>(slot.b);
      const float y1 = penY + static_cast<float>(cellHeight_);
      vertices[count++] = {x0, y0, colour, slot.left, slot.top};
      vertices[count++] = {x1, y0, colour, slot.right, slot.top};
      vertices[count++] = {x1, y1, colour, slot.right, slot.bottom};
      vertices[count++] = {x0, y0, colour, slot.left, slot.top};
      vertices[count++] = {x1, y1, colour, slot.right, slot.bottom};
      vertices[count++] = {x0, y1, colour, slot.left, slot.bottom};
      if (count + kVerticesPerGlyph > kFontVertexBufferSize) {
        Flush(count);
        count = 0;
      }
    }
    penX += static_cast<float>(slot.b + slot.c);
  }
  if (count != 0) {
    Flush(count);
  }
  return true;
}

void CTextureFont::Flush(std::size_t count) {
  renderer_->DrawTriangles(atlas_.get(), std::span<const platform::Vertex>(vertexBuffer_->data(), count),
                           platform::BlendMode::Alpha, platform::Filter::Nearest);
}
