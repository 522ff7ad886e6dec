/*
 * Maps one character of a figure to its glyph without keeping any state, so acting on hidesNext is
 * left to the caller.
 */
#include "town/NumberFont.h"

NumberGlyph NumberGlyphOf(char16_t character) {
  using Kind = NumberGlyph::Kind;
  if (character >= u'0' && character <= u'9') {
    // The ten digits are contiguous in UTF-16, so '7' gives index 7.
    return {Kind::kDigit, static_cast<std::size_t>(character - u'0'), false};
  }
  switch (character) {
    case u'$':
    case u'\u20AC':
      return {Kind::kSign, kDollarSign, false};
    case u'+':
      return {Kind::kSign, kPlusSign, false};
    case u',':
    case u'.':
      return {Kind::kSign, kCommaSign, false};
    case u'-':
      return {Kind::kSign, kMinusSign, false};
    case u' ':
      return {Kind::kBlank, 0, false};
    case u'k':
      return {Kind::kSign, kDollarSign, true};
    default:
      return {};
  }
}
