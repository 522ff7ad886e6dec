#include "engine/ui/InterfaceManager.h"

#include <algorithm>

#include "engine/resources/Numeric.h"
#include "engine/resources/WideText.h"

namespace {

// Greedy wrapping at spaces. A word joins the line while the line so far, one
// space and the word fit the width; the space counts even on an empty line.
// Each line that a word does not fit onto is handed on (the first may be
// empty: a first word too wide starts on the second line), and the last line
// when it holds a word. Runs of spaces are one separator; words never break.
template <typename LineDone>
void WrapWords(const CTextureFont& font, std::u16string_view text, std::int32_t width, LineDone lineDone) {
  const std::int64_t space = font.GetTextExtent(u" ").cx;
  std::u16string line;
  Tokenizer words(text);
  while (const auto word = words.Next(u" ")) {
    // Full integers, so that a long line never wraps round and seems to fit.
    const std::int64_t needed = font.GetTextExtent(line).cx + space + font.GetTextExtent(*word).cx;
    if (needed <= width) {
      if (!line.empty()) {
        line += u' ';
      }
      line += *word;
    } else {
      lineDone(std::u16string_view(line));
      line.assign(*word);
    }
  }
  if (!line.empty()) {
    lineDone(std::u16string_view(line));
  }
}

// Where a span of that size starts between low and high: at the far end, in
// the middle (halving toward zero) or at low.
std::int32_t Align(std::int32_t low, std::int32_t high, std::int32_t size, bool toEnd, bool centred) {
  if (toEnd) {
    return high - size;
  }
  return centred ? low + (high - low - size) / 2 : low;
}

std::int32_t AlignX(const platform::Rect& rect, std::int32_t width, std::uint32_t flags) {
  return Align(rect.left, rect.right, width, (flags & kTextRight) != 0, (flags & kTextCentre) != 0);
}

std::int32_t AlignY(const platform::Rect& rect, std::int32_t height, std::uint32_t flags) {
  return Align(rect.top, rect.bottom, height, (flags & kTextBottom) != 0, (flags & kTextMiddle) != 0);
}

// One line of the layout at (x, y), ruled through its middle when asked.
void DrawLaidOutLine(CInterfaceManager& ui, int font, std::int32_t x, std::int32_t y, TextSize size, int colour,
                     std::u16string_view text, int alpha, std::uint32_t flags) {
  ui.DrawText(font, static_cast<float>(x), static_cast<float>(y), colour, text, alpha);
  if ((flags & kTextRule) != 0) {
    ui.DrawLine(x, y + size.cy / 2, x + size.cx, y + size.cy / 2, ui.Colour(colour));
  }
}

}  // namespace

void CInterfaceManager::DrawTextInRect(int font, const platform::Rect& rect, int colour, std::u16string_view text,
                                       int alpha, std::uint32_t flags) {
  const TextSize whole = GetTextExtent(font, text);
  const std::int32_t width = rect.right - rect.left;
  if (whole.cx <= width) {
    DrawLaidOutLine(*this, font, AlignX(rect, whole.cx, flags), AlignY(rect, whole.cy, flags), whole, colour, text,
                    alpha, flags);
    return;
  }
  const CTextureFont* face = Font(font);
  if (face == nullptr) {
    return;
  }
  TextSize block;
  MeasureWrappedText(font, rect, text, block, flags);
  std::int32_t y = AlignY(rect, block.cy, flags);
  WrapWords(*face, text, width, [&](std::u16string_view line) {
    const TextSize size = face->GetTextExtent(line);
    if (!line.empty()) {
      DrawLaidOutLine(*this, font, AlignX(rect, size.cx, flags), y, size, colour, line, alpha, flags);
    }
    y = (flags & kTextTight) != 0 ? TruncateTo<std::int32_t>(y + 0.75 * size.cy) : y + size.cy;
  });
}

int CInterfaceManager::MeasureWrappedText(int font, const platform::Rect& rect, std::u16string_view text,
                                          TextSize& size, std::uint32_t flags) const {
  size = {};
  const CTextureFont* face = Font(font);
  if (face == nullptr) {
    return 1;
  }
  int lines = 0;
  WrapWords(*face, text, rect.right - rect.left, [&](std::u16string_view line) {
    ++lines;
    size.cx = std::max(size.cx, face->GetTextExtent(line).cx);
  });
  lines = std::max(lines, 1);
  // Every line is as high as the whole text measured unwrapped.
  const double height = face->GetTextExtent(text).cy;
  double block = lines * height;
  if ((flags & kTextTight) != 0 && lines >= 2) {
    block -= height * 0.25 * (lines - 1);
  }
  size.cy = TruncateTo<std::int32_t>(block);
  return lines;
}
