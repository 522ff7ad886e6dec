/*
 * Implements comparison, searching, splitting, number reading and formatting for UTF-16 text. The
 * case-insensitive functions build on one another: FoldAZ folds a unit, StartsWithNoCase compares
 * folded units, and equality and search are expressed through it. Splitting rests on Tokenizer,
 * whose fields are views into the caller's text, so that text must outlive them. Formatting runs
 * from FormatWArgs, which parses the format, through AppendConversion, which picks the argument's
 * type, to the digit and padding helpers, each appending to the same output string.
 */
#include "engine/resources/WideText.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <clocale>
#include <cmath>
#include <cstdlib>
#include <limits>

char16_t FoldAZ(char16_t c) {
  return (c >= u'A' && c <= u'Z') ? static_cast<char16_t>(c - u'A' + u'a') : c;
}

std::u16string FoldAZ(std::u16string_view text) {
  std::u16string folded(text);
  for (char16_t& c : folded) {
    c = FoldAZ(c);
  }
  return folded;
}

// With the lengths already equal, a matching prefix covers the whole text.
bool EqualsNoCase(std::u16string_view a, std::u16string_view b) {
  return a.size() == b.size() && StartsWithNoCase(a, b);
}

bool StartsWithNoCase(std::u16string_view text, std::u16string_view prefix) {
  if (prefix.size() > text.size()) {
    return false;
  }
  for (size_t i = 0; i < prefix.size(); ++i) {
    if (FoldAZ(text[i]) != FoldAZ(prefix[i])) {
      return false;
    }
  }
  return true;
}

// Tries the prefix test at each start where part still fits. An empty part is found at position 0,
// even in an empty text.
std::optional<size_t> FindNoCase(std::u16string_view text, std::u16string_view part) {
  if (part.size() > text.size()) {
    return std::nullopt;
  }
  for (size_t start = 0; start + part.size() <= text.size(); ++start) {
    if (StartsWithNoCase(text.substr(start), part)) {
      return start;
    }
  }
  return std::nullopt;
}

bool ContainsNoCase(std::u16string_view text, std::u16string_view part) {
  return FindNoCase(text, part).has_value();
}

// A path that ends in a backslash gives an empty name. Forward slashes do not separate. The result
// is a view into path.
std::u16string_view FileNamePart(std::u16string_view path) {
  const size_t slash = path.rfind(u'\\');
  return slash == std::u16string_view::npos ? path : path.substr(slash + 1);
}

std::u16string CutToCapacity(std::u16string_view text, size_t capacity) {
  // Without this case capacity - 1 would wrap around to the largest size_t and the whole text
  // would be kept. A capacity of 8 keeps at most 7 units.
  if (capacity == 0) {
    return {};
  }
  return std::u16string(text.substr(0, std::min(text.size(), capacity - 1)));
}

// Skips leading delimiters, then takes units up to the next one. On "a,,b" with "," the first call
// gives "a" and leaves pos_ at 2, the second skips the other comma and gives "b", and the third
// gives nothing. The delimiters are passed per call, so a reader may change them between fields.
std::optional<std::u16string_view> Tokenizer::Next(std::u16string_view delimiters) {
  auto isDelimiter = [&](char16_t c) { return delimiters.find(c) != std::u16string_view::npos; };
  while (pos_ < text_.size() && isDelimiter(text_[pos_])) {
    ++pos_;
  }
  if (pos_ >= text_.size()) {
    return std::nullopt;
  }
  const size_t start = pos_;
  while (pos_ < text_.size() && !isDelimiter(text_[pos_])) {
    ++pos_;
  }
  const std::u16string_view field = text_.substr(start, pos_ - start);
  if (pos_ < text_.size()) {
    ++pos_;  // the delimiter that ended the field goes with it
  }
  return field;
}

std::u16string UnquoteField(std::u16string_view source) {
  std::u16string copy;
  if (!source.empty() && source.front() == u'"' && source.back() == u'"') {
    copy.assign(source.substr(1));
    // A source that is one lone quote passes the test above, because its front and back are the
    // same unit. The copy is then already empty, and pop_back on it would be undefined.
    if (!copy.empty() && copy.back() == u'"') {
      copy.pop_back();
    }
  } else {
    copy.assign(source);
  }
  // Collapse runs of quotes in one pass: the same result as removing the first
  // of two adjacent quotes until none are left.
  std::u16string result;
  result.reserve(copy.size());
  for (char16_t c : copy) {
    // A quote is dropped when the result already ends in one. The field "say ""hi""" with
    // enclosing quotes loses those first, then each doubled quote becomes single, which leaves say
    // "hi".
    if (!(c == u'"' && !result.empty() && result.back() == u'"')) {
      result.push_back(c);
    }
  }
  return result;
}

void SplitFields(std::u16string_view source, std::u16string_view delimiters, std::u16string* field1,
                 std::u16string* field2, std::u16string* field3, std::u16string* field4,
                 std::u16string* rest) {
  // The outputs are cleared before the source is read, so source must not be a view into one of
  // them.
  const std::array<std::u16string*, 5> outputs{field1, field2, field3, field4, rest};
  for (std::u16string* out : outputs) {
    if (out != nullptr) {
      out->clear();
    }
  }
  Tokenizer tokens(source);
  size_t index = 0;
  while (auto field = tokens.Next(delimiters)) {
    // Fields from the fifth on share the last output: splitting "a b c d e f" at blanks leaves
    // "ef" in rest. The first four outputs receive one field each, so appending to them is the
    // same as assigning.
    std::u16string* out = outputs[std::min(index, outputs.size() - 1)];
    // Outputs after the null one stay empty, as cleared above.
    if (out == nullptr) {
      return;
    }
    out->append(*field);
    ++index;
  }
}

double WideToDouble(std::u16string_view text) {
  // Only ASCII can be part of a number; the first other unit ends the text.
  std::string ascii;
  for (char16_t c : text) {
    if (c == 0 || c >= 0x80) {
      break;
    }
    ascii.push_back(static_cast<char>(c));
  }
  // strtod in the C locale, whatever locale the process runs in.
  static const locale_t cLocale = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
  // The locale object is made on the first call and kept for later ones. No end pointer is
  // requested, so the caller cannot tell unreadable text from a real 0.
  return strtod_l(ascii.c_str(), nullptr, cLocale);
}

int WideToInt(std::u16string_view text) {
  size_t i = 0;
  // The range from tab to carriage return also takes in line feed, vertical tab and form feed.
  while (i < text.size() && (text[i] == u' ' || (text[i] >= u'\t' && text[i] <= u'\r'))) {
    ++i;
  }
  bool negative = false;
  if (i < text.size() && (text[i] == u'+' || text[i] == u'-')) {
    negative = text[i] == u'-';
    ++i;
  }
  // One past INT_MAX is the largest magnitude that can still fit (INT_MIN).
  constexpr long long kLimit = static_cast<long long>(std::numeric_limits<int>::max()) + 1;
  long long magnitude = 0;
  for (; i < text.size() && text[i] >= u'0' && text[i] <= u'9'; ++i) {
    // Capping at each digit keeps the product far below the limit of long long, however many
    // digits follow. The loop still runs over the remaining digits.
    magnitude = std::min(magnitude * 10 + (text[i] - u'0'), kLimit);
  }
  const long long value = negative ? -magnitude : magnitude;
  // The cap of 2147483648 becomes 2147483647 when positive, while its negative is exactly the
  // smallest int.
  return static_cast<int>(std::clamp<long long>(value, std::numeric_limits<int>::min(),
                                                std::numeric_limits<int>::max()));
}

namespace {

// One parsed conversion, filled by FormatWArgs from left to right and then read by the helpers
// below.
struct Spec {
  bool left = false;
  bool zero = false;
  bool plus = false;
  bool space = false;
  bool alternate = false;
  size_t width = 0;
  // Absent and zero differ: "%f" prints six decimals, "%.0f" none, and a lone "." counts as zero.
  std::optional<size_t> precision;
  char conversion = 0;
};

bool IsFloatConversion(char conversion) { return std::string_view("fFeEgG").find(conversion) != std::string_view::npos; }

void AppendAscii(std::u16string& out, std::string_view text) {
  for (char c : text) {
    // Going through unsigned char keeps a char of 0x80 or above from being sign-extended into a
    // unit like 0xFFxx.
    out.push_back(static_cast<char16_t>(static_cast<unsigned char>(c)));
  }
}

// Pads body (with its sign or prefix already split off) to the conversion's width.
void AppendPadded(std::u16string& out, const Spec& spec, std::u16string_view prefix, std::u16string_view body,
                  bool numeric) {
  // The prefix is kept apart so that zeros go between it and the digits: "%05d" with -42 has
  // length 3 and pad 2, and gives "-0042". Left alignment wins over the zero flag, and text is
  // padded with blanks whatever the flags.
  const size_t length = prefix.size() + body.size();
  const size_t pad = spec.width > length ? spec.width - length : 0;
  if (spec.left) {
    out.append(prefix).append(body).append(pad, u' ');
  } else if (spec.zero && numeric) {
    out.append(prefix).append(pad, u'0').append(body);
  } else {
    out.append(pad, u' ').append(prefix).append(body);
  }
}

// The buffer holds any 64-bit value in the bases used here, 10 and 16. Precision is a minimum
// digit count: "%.3d" with 7 gives "007", and a precision of 0 prints no digits for the value 0.
std::string IntegerDigits(unsigned long long magnitude, int base, bool upper, const Spec& spec) {
  std::array<char, 32> buffer{};
  auto [end, ec] = std::to_chars(buffer.data(), buffer.data() + buffer.size(), magnitude, base);
  std::string digits(buffer.data(), end);
  if (upper) {
    std::transform(digits.begin(), digits.end(), digits.begin(),
                   [](char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; });
  }
  if (spec.precision) {
    if (*spec.precision == 0 && magnitude == 0) {
      digits.clear();
    } else if (digits.size() < *spec.precision) {
      digits.insert(0, *spec.precision - digits.size(), '0');
    }
  }
  return digits;
}

// Expects the sign to be split off already. The precision defaults to 6 and is capped at 60, so
// the longest fixed result, 309 integer digits, a point and 60 decimals, fits the buffer of 400.
std::string FloatDigits(double magnitude, const Spec& spec) {
  if (std::isnan(magnitude)) {
    return "nan";
  }
  if (std::isinf(magnitude)) {
    return "inf";
  }
  const int precision = static_cast<int>(std::min<size_t>(spec.precision.value_or(6), 60));
  std::chars_format format = std::chars_format::fixed;
  if (spec.conversion == 'e' || spec.conversion == 'E') {
    format = std::chars_format::scientific;
  } else if (spec.conversion == 'g' || spec.conversion == 'G') {
    format = std::chars_format::general;
  }
  std::array<char, 400> buffer{};
  // The general format counts significant digits, of which there must be at least one, so a
  // precision of 0 is raised to 1 as in printf.
  auto [end, ec] = std::to_chars(buffer.data(), buffer.data() + buffer.size(), magnitude, format,
                                 format == std::chars_format::general ? std::max(precision, 1) : precision);
  if (ec != std::errc()) {
    return "inf";
  }
  std::string digits(buffer.data(), end);
  if (spec.conversion == 'E' || spec.conversion == 'G') {
    std::transform(digits.begin(), digits.end(), digits.begin(),
                   [](char c) { return c == 'e' ? 'E' : c; });
  }
  return digits;
}

void AppendNumber(std::u16string& out, const Spec& spec, bool negative, std::string_view digits,
                  std::string_view basePrefix) {
  std::u16string prefix;
  if (negative) {
    prefix = u"-";
  } else if (spec.plus) {
    prefix = u"+";
  } else if (spec.space) {
    prefix = u" ";
  }
  AppendAscii(prefix, basePrefix);
  std::u16string body;
  AppendAscii(body, digits);
  // A precision on an integer turns zero padding off, as in printf.
  Spec padding = spec;
  // "%05.3d" with 7 therefore gives two blanks and "007". For the floating conversions the
  // precision means decimals or significant digits, and zero padding stays on.
  if (spec.precision && !IsFloatConversion(spec.conversion)) {
    padding.zero = false;
  }
  AppendPadded(out, padding, prefix, body, true);
}

// A missing argument or one of an unsuitable type appends nothing at all, not even the padding of
// the width.
void AppendConversion(std::u16string& out, const Spec& spec, const FormatArg* arg) {
  if (arg == nullptr) {
    return;
  }
  switch (spec.conversion) {
    case 'd':
    case 'i': {
      long long value = 0;
      if (const auto* s = std::get_if<long long>(arg)) {
        value = *s;
      } else if (const auto* u = std::get_if<unsigned long long>(arg)) {
        value = static_cast<long long>(*u);
      } else {
        return;
      }
      // The subtraction is done unsigned because negating the smallest long long would overflow.
      // It gives the right magnitude, 9223372036854775808, for that value too.
      const unsigned long long magnitude =
          value < 0 ? 0ULL - static_cast<unsigned long long>(value) : static_cast<unsigned long long>(value);
      AppendNumber(out, spec, value < 0, IntegerDigits(magnitude, 10, false, spec), "");
      return;
    }
    case 'u':
    case 'x':
    case 'X': {
      unsigned long long value = 0;
      if (const auto* u = std::get_if<unsigned long long>(arg)) {
        value = *u;
      } else if (const auto* s = std::get_if<long long>(arg)) {
        // Signed arguments arrive widened to 64 bits, so -1 under "%x" prints sixteen f digits.
        value = static_cast<unsigned long long>(*s);
      } else {
        return;
      }
      const int base = spec.conversion == 'u' ? 10 : 16;
      const bool upper = spec.conversion == 'X';
      const std::string_view prefix =
          (spec.alternate && base == 16 && value != 0) ? (upper ? "0X" : "0x") : "";
      // Sign flags have no meaning for an unsigned conversion, so they are cleared in a copy
      // before AppendNumber sees them.
      Spec unsignedSpec = spec;
      unsignedSpec.plus = false;
      unsignedSpec.space = false;
      AppendNumber(out, unsignedSpec, false, IntegerDigits(value, base, upper, spec), prefix);
      return;
    }
    case 'c': {
      char16_t unit = 0;
      if (const auto* u = std::get_if<unsigned long long>(arg)) {
        unit = static_cast<char16_t>(*u);
      } else if (const auto* s = std::get_if<long long>(arg)) {
        unit = static_cast<char16_t>(*s);
      } else {
        return;
      }
      AppendPadded(out, spec, u"", std::u16string_view(&unit, 1), false);
      return;
    }
    case 'f':
    case 'F':
    case 'e':
    case 'E':
    case 'g':
    case 'G': {
      double value = 0.0;
      if (const auto* d = std::get_if<double>(arg)) {
        value = *d;
      } else if (const auto* s = std::get_if<long long>(arg)) {
        value = static_cast<double>(*s);
      } else {
        return;
      }
      // signbit, unlike a comparison with zero, also sees the sign of -0.0, which prints as
      // "-0.000000" under "%f".
      AppendNumber(out, spec, std::signbit(value), FloatDigits(std::fabs(value), spec), "");
      return;
    }
    case 's': {
      const auto* text = std::get_if<std::u16string_view>(arg);
      if (text == nullptr) {
        return;
      }
      std::u16string_view shown = *text;
      if (spec.precision) {
        shown = shown.substr(0, std::min(shown.size(), *spec.precision));
      }
      AppendPadded(out, spec, u"", shown, false);
      return;
    }
    default:
      return;
  }
}

}  // namespace

// Copies plain text and hands each recognised conversion to AppendConversion with the next
// argument in turn. "%%" gives one percent sign and uses no argument.
std::u16string FormatWArgs(std::u16string_view format, const std::vector<FormatArg>& args) {
  std::u16string out;
  size_t nextArg = 0;
  size_t i = 0;
  while (i < format.size()) {
    const char16_t c = format[i];
    if (c != u'%') {
      out.push_back(c);
      ++i;
      continue;
    }
    const size_t start = i++;
    if (i < format.size() && format[i] == u'%') {
      out.push_back(u'%');
      ++i;
      continue;
    }
    Spec spec;
    // Flags may come in any order and repeat. A leading 0 is taken here as a flag, so "%08d"
    // reaches the width with only the 8 left.
    for (bool more = true; more && i < format.size(); ) {
      switch (format[i]) {
        case u'-': spec.left = true; ++i; break;
        case u'0': spec.zero = true; ++i; break;
        case u'+': spec.plus = true; ++i; break;
        case u' ': spec.space = true; ++i; break;
        case u'#': spec.alternate = true; ++i; break;
        default: more = false; break;
      }
    }
    auto readNumber = [&]() {
      size_t value = 0;
      while (i < format.size() && format[i] >= u'0' && format[i] <= u'9') {
        // The cap is applied at each digit, so the value cannot overflow and a width cannot ask
        // for more than 4096 units.
        value = std::min<size_t>(value * 10 + static_cast<size_t>(format[i] - u'0'), 4096);
        ++i;
      }
      return value;
    };
    spec.width = readNumber();
    if (i < format.size() && format[i] == u'.') {
      ++i;
      spec.precision = readNumber();
    }
    // Length modifiers are skipped because the arguments carry their own type: "%ld" and "%d"
    // behave alike.
    while (i < format.size() && (format[i] == u'l' || format[i] == u'h' || format[i] == u'L')) {
      ++i;
    }
    static constexpr std::u16string_view kConversions = u"diuxXcfFeEgGs";
    // For "%5q" the "%5" is copied here and the q follows as plain text in the next round. No
    // argument is used up, and i is already past the percent sign, so the loop moves on.
    if (i >= format.size() || kConversions.find(format[i]) == std::u16string_view::npos) {
      // Not a conversion we know: keep it as written.
      out.append(format.substr(start, i - start));
      continue;
    }
    spec.conversion = static_cast<char>(format[i]);
    ++i;
    AppendConversion(out, spec, nextArg < args.size() ? &args[nextArg] : nullptr);
    // The argument counts as used even when its type did not fit, which keeps later conversions
    // matched with their own arguments.
    ++nextArg;
  }
  return out;
}

std::u16string ReplacePlaceholder(std::u16string_view text, std::u16string_view placeholder,
                                  std::u16string_view value) {
  std::u16string result(text);
  // An empty placeholder would be found at position 0 and put the value in front of the text.
  if (placeholder.empty()) {
    return result;
  }
  const size_t at = result.find(placeholder);
  if (at != std::u16string::npos) {
    result.replace(at, placeholder.size(), value);
  }
  return result;
}
