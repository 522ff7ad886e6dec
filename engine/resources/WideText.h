#pragma once

// The game's UTF-16 text helpers. Every comparison folds A to Z only, as the
// data files were written for; no locale is ever consulted.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>
#include <vector>

#include "platform/Utf.h"

using platform::FromUtf8;
using platform::ToUtf8;

char16_t FoldAZ(char16_t c);
// The text with A to Z folded: a key under which every letter case of a name
// is found at once.
std::u16string FoldAZ(std::u16string_view text);
bool EqualsNoCase(std::u16string_view a, std::u16string_view b);
bool StartsWithNoCase(std::u16string_view text, std::u16string_view prefix);
// Position of the first occurrence of part in text, A to Z folded.
std::optional<size_t> FindNoCase(std::u16string_view text, std::u16string_view part);
bool ContainsNoCase(std::u16string_view text, std::u16string_view part);

// The text after the last backslash, or the whole path when it has none.
std::u16string_view FileNamePart(std::u16string_view path);

// Keeps at most capacity - 1 units, as a fixed record field of that many units would.
std::u16string CutToCapacity(std::u16string_view text, size_t capacity);

// The collapsing tokenizer of the text files: runs of delimiters count as one,
// so empty fields vanish. Each reader owns its own state.
class Tokenizer {
 public:
  explicit Tokenizer(std::u16string_view text) : text_(text) {}
  // The next field, or nothing when only delimiters remain. The delimiter that
  // ends a field is consumed with it.
  std::optional<std::u16string_view> Next(std::u16string_view delimiters);
  // What has not been consumed yet.
  std::u16string_view Rest() const { return text_.substr(pos_); }

 private:
  std::u16string_view text_;
  size_t pos_ = 0;
};

// Removes a field's enclosing quotes, then collapses every run of double quotes
// to a single one.
std::u16string UnquoteField(std::u16string_view source);

// Sets every given output empty, then fills the first four with the first four
// fields and the rest with every further field joined without separator. A null
// output stops the splitting there.
void SplitFields(std::u16string_view source, std::u16string_view delimiters, std::u16string* field1,
                 std::u16string* field2, std::u16string* field3, std::u16string* field4,
                 std::u16string* rest);

// Decimal reading with "." whatever the locale: leading blanks, a sign, digits,
// a fraction and an exponent; stops at the first unfitting character; 0 when
// nothing is readable.
double WideToDouble(std::u16string_view text);

// Integer reading as the scripts expect it: leading blanks, a sign, decimal
// digits up to the first other character; 0 when there are none. Values beyond
// int saturate.
int WideToInt(std::u16string_view text);

// An argument of FormatW.
using FormatArg = std::variant<long long, unsigned long long, double, std::u16string_view>;

std::u16string FormatWArgs(std::u16string_view format, const std::vector<FormatArg>& args);

namespace wide_text_detail {
template <typename T>
FormatArg ToFormatArg(const T& value) {
  if constexpr (std::is_same_v<T, char16_t>) {
    return static_cast<unsigned long long>(value);
  } else if constexpr (std::is_same_v<T, bool>) {
    return static_cast<long long>(value ? 1 : 0);
  } else if constexpr (std::is_integral_v<T> && std::is_signed_v<T>) {
    return static_cast<long long>(value);
  } else if constexpr (std::is_integral_v<T> || std::is_enum_v<T>) {
    return static_cast<unsigned long long>(value);
  } else if constexpr (std::is_floating_point_v<T>) {
    return static_cast<double>(value);
  } else {
    return std::u16string_view(value);
  }
}
}  // namespace wide_text_detail

// printf-style formatting for the program's own formats: %d %i %u %x %X %c %f
// %e %g %s %% with flags, width and precision; %s takes UTF-16 text. Arguments
// are typed, so a missing or mismatched one prints nothing rather than reading
// stray memory. A format that comes from data is never passed here: use
// ReplacePlaceholder.
template <typename... Args>
std::u16string FormatW(std::u16string_view format, const Args&... args) {
  return FormatWArgs(format, {wide_text_detail::ToFormatArg(args)...});
}

// Replaces the first occurrence of placeholder in text by value, leaving every
// other "%" literal: the safe way to fill a text that comes from data.
std::u16string ReplacePlaceholder(std::u16string_view text, std::u16string_view placeholder,
                                  std::u16string_view value);
