// Figures: their formatting with the desk's separator and currency sign, the
// sprite font that draws them, and the clip rectangle that the desk, its tabs
// and the lots cut their bars with.
#include <algorithm>
#include <cstdint>
#include <string>

#include "engine/core/AppState.h"
#include "engine/core/DebugLog.h"
#include "town/NumberFont.h"
#include "town/Quillhaven.h"

namespace {

// One style's images.
using DigitImages = decltype(CQuillhaven::numberDigits)::value_type;
using SignImages = decltype(CQuillhaven::numberSigns)::value_type;

// The first character of a desk text; nothing when the text is missing or empty.
std::u16string FirstCharacter(const std::u16string& text) { return text.substr(0, 1); }

// Hands each character that takes room to visit, with its image (none for a
// blank) and how far it moves on. A character after a "k" is passed over.
template <typename Visit>
void WalkGlyphs(const DigitImages& digits, const SignImages& signs, std::u16string_view text, Visit visit) {
  for (std::size_t i = 0; i < text.size(); ++i) {
    const NumberGlyph glyph = NumberGlyphOf(text[i]);
    C2DObject* image = nullptr;
    switch (glyph.kind) {
      case NumberGlyph::Kind::kNone:
        continue;
      case NumberGlyph::Kind::kBlank:
        visit(nullptr, kNumberBlankWidth);
        continue;
      case NumberGlyph::Kind::kDigit:
        image = digits[glyph.index].get();
        break;
      case NumberGlyph::Kind::kSign:
        image = signs[glyph.index].get();
        break;
    }
    if (image != nullptr) {
      visit(image, static_cast<float>(image->width));
    }
    if (glyph.hidesNext) {
      ++i;
    }
  }
}

}  // namespace

std::u16string CQuillhaven::FormatNumber(std::int32_t value, bool withCurrencySign, bool withPlusSign) const {
  return FormatFigure(value, withCurrencySign, withPlusSign);
}

std::u16string CQuillhaven::FormatFigure(std::int64_t value, bool withCurrencySign, bool withPlusSign) const {
  const std::u16string separator = FirstCharacter(data.DeskText(kNumericSeparatorText));
  std::u16string text = withCurrencySign ? FirstCharacter(data.DeskText(kDollarSignText)) : std::u16string();
  if (withPlusSign) {
    text += u'+';
  }
  // Negated in 64 bits, so that the smallest 32-bit number has its digits too.
  if (value < 0) {
    text += u'-';
  }
  const std::uint64_t magnitude = value < 0 ? 0 - static_cast<std::uint64_t>(value) : static_cast<std::uint64_t>(value);
  const std::string digits = std::to_string(magnitude);
  const std::size_t first = digits.size() % 3 == 0 ? 3 : digits.size() % 3;
  for (std::size_t i = 0; i < digits.size(); ++i) {
    if (i >= first && (i - first) % 3 == 0) {
      text += separator;
    }
    text += static_cast<char16_t>(digits[i]);
  }
  return text;
}

void CQuillhaven::DrawNumberText(std::int32_t style, std::u16string_view text, float x, float y, std::int32_t alpha) {
  if (style < 0 || static_cast<std::size_t>(style) >= kNumberStyles) {
    DebugLog(u"CQuillhaven::DrawNumberText - no number style %d", style);
    return;
  }
  const auto shown = static_cast<std::uint16_t>(std::clamp(alpha, 0, 255));
  const auto index = static_cast<std::size_t>(style);
  WalkGlyphs(numberDigits[index], numberSigns[index], text, [&x, y, shown](C2DObject* image, float advance) {
    if (image != nullptr) {
      image->RenderAt(x, y, 0.0f, shown);
    }
    x += advance;
  });
}

float CQuillhaven::MeasureNumberText(std::u16string_view text) const {
  float width = 0.0f;
  WalkGlyphs(numberDigits[0], numberSigns[0], text, [&width](C2DObject*, float advance) { width += advance; });
  return width;
}

float CQuillhaven::GetNumberTextHeight() const {
  return numberDigits[0][0] ? static_cast<float>(numberDigits[0][0]->height) : 0.0f;
}

void CQuillhaven::SetDeviceViewport(const std::optional<platform::Rect>& viewport) {
  if (gPlatform.renderer != nullptr) {
    gPlatform.renderer->SetClipRect(viewport);
  }
}
