#pragma once

#include <cstddef>
#include <string_view>

// The sprite font of the HUD's figures: ten digit images and four sign images
// (dollar, plus, comma, minus) in each of four styles.
inline constexpr std::size_t kDollarSign = 0;
inline constexpr std::size_t kPlusSign = 1;
inline constexpr std::size_t kCommaSign = 2;
inline constexpr std::size_t kMinusSign = 3;
// A blank draws nothing and moves on this many pixels.
inline constexpr float kNumberBlankWidth = 5.0f;

// The desk texts whose first characters are the thousands separator and the
// currency sign of every figure.
inline constexpr std::u16string_view kNumericSeparatorText = u"numeric_separator";
inline constexpr std::u16string_view kDollarSignText = u"dollar_sign";

// What the font draws for one character of a figure.
struct NumberGlyph {
  enum class Kind { kNone, kDigit, kSign, kBlank };
  Kind kind = Kind::kNone;
  // The digit, or the sign.
  std::size_t index = 0;
  // A "k" (thousands) draws the dollar image and hides the character after it.
  bool hidesNext = false;
};

// Any character the font has no image for draws nothing and takes no room.
NumberGlyph NumberGlyphOf(char16_t character);
