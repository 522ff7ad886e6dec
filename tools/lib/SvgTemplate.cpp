/*
 * Replaces placeholders in a template text with values that a caller's function supplies.
 * FillPlaceholders walks the braces, copies what lies between placeholders, and hands each
 * expression to a Reckoner, which computes while it reads. A failure comes back as an empty
 * optional, with the reason in the shared error string. PlaceholderNames walks the text without
 * needing values, so a caller can learn which names to supply.
 */
#include "tools/lib/SvgTemplate.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <vector>

namespace {

bool IsNameStart(char c) { return std::isalpha(static_cast<unsigned char>(c)) != 0 || c == '_'; }
bool IsNamePart(char c) { return IsNameStart(c) || std::isdigit(static_cast<unsigned char>(c)) != 0; }

// The text must be a number from end to end: "12px", " 5" and "" give none, while "-5" is taken,
// so a name's value may be negative.
std::optional<double> Number(std::string_view text) {
  double value = 0.0;
  const auto [end, failure] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (failure != std::errc() || end != text.data() + text.size()) {
    return std::nullopt;
  }
  return value;
}

// Reckons an expression of names and numbers left to right: bracketed parts,
// then products and remainders, then sums.
class Reckoner {
 public:
  Reckoner(std::string_view text, const PlaceholderValues& values, std::string& error)
      : text_(text), values_(values), error_(error) {}

  // A leading minus is taken here and not in Factor, so "-2*3" is -6 and "2*(-3)" works, but
  // "2*-3" fails for want of a number.
  std::optional<double> Sum() {
    double sum = 0.0;
    char sign = '+';
    if (Peek() == '-') {
      sign = '-';
      ++at_;
    }
    for (;;) {
      const auto term = Product();
      if (!term) {
        return std::nullopt;
      }
      sum += sign == '+' ? *term : -*term;
      const char next = Peek();
      if (next != '+' && next != '-') {
        break;
      }
      sign = next;
      ++at_;
    }
    return sum;
  }

  // The whole expression: a sum with nothing after it.
  std::optional<double> Whole() {
    const auto sum = Sum();
    if (sum && Peek() != '\0') {
      return Fail("\"" + std::string(text_.substr(at_, 1)) + "\" where an operator belongs");
    }
    return sum;
  }

 private:
  // "*" and "%" rank equally and apply left to right: with frame at 5, (frame+3)%6*4 goes 8, 2, 8.
  // The remainder takes the sign of its left side, so (0-1)%6 is -1, not 5.
  std::optional<double> Product() {
    auto product = Factor();
    while (product && (Peek() == '*' || Peek() == '%')) {
      const char op = text_[at_++];
      const auto factor = Factor();
      if (!factor) {
        return std::nullopt;
      }
      if (op == '*') {
        *product *= *factor;
      } else if (*factor == 0.0) {
        return Fail("a remainder of a division by 0");
      } else {
        *product = std::fmod(*product, *factor);
      }
    }
    return product;
  }

  std::optional<double> Factor() {
    if (Peek() == '(') {
      ++at_;
      const auto inner = Sum();
      // A failed inner sum skips this check, so the reason it left in error_ is not overwritten.
      if (inner && Peek() != ')') {
        return Fail("a \"(\" that no \")\" closes");
      }
      ++at_;
      return inner;
    }
    const size_t start = at_;
    if (at_ < text_.size() && IsNameStart(text_[at_])) {
      while (at_ < text_.size() && IsNamePart(text_[at_])) {
        ++at_;
      }
      const std::string_view name = text_.substr(start, at_ - start);
      const auto value = values_(name);
      if (!value) {
        return Fail("no value for \"" + std::string(name) + "\"");
      }
      const auto number = Number(*value);
      if (!number) {
        return Fail("\"" + std::string(name) + "\" is \"" + *value + "\", no number");
      }
      return number;
    }
    // A literal has no exponent: "1e3" stops after the 1, and Whole then reports the "e". "1.2.3"
    // is gathered in one piece and refused by Number.
    while (at_ < text_.size() && (std::isdigit(static_cast<unsigned char>(text_[at_])) != 0 || text_[at_] == '.')) {
      ++at_;
    }
    const auto number = Number(text_.substr(start, at_ - start));
    if (!number) {
      return Fail("a name or a number missing");
    }
    return number;
  }

  // The next character after spaces; '\0' at the end.
  char Peek() {
    SkipSpaces();
    return at_ < text_.size() ? text_[at_] : '\0';
  }
  void SkipSpaces() {
    while (at_ < text_.size() && text_[at_] == ' ') {
      ++at_;
    }
  }
  std::nullopt_t Fail(const std::string& why) {
    error_ = "{=" + std::string(text_) + "}: " + why;
    return std::nullopt;
  }

  std::string_view text_;
  const PlaceholderValues& values_;
  std::string& error_;
  size_t at_ = 0;
};

bool IsName(std::string_view text) {
  if (text.empty() || !IsNameStart(text.front())) {
    return false;
  }
  for (const char c : text) {
    if (!IsNamePart(c)) {
      return false;
    }
  }
  return true;
}

}  // namespace

std::string PlaceholderNumber(double value) {
  char number[32];
  // Negative zero equals 0.0 and is replaced by plain zero, so the text never reads "-0". "%g"
  // keeps six significant digits: 1234567 becomes 1.23457e+06.
  std::snprintf(number, sizeof number, "%g", value == 0.0 ? 0.0 : value);
  return number;
}

std::optional<std::string> FillPlaceholders(std::string_view text, const PlaceholderValues& values,
                                            std::string& error) {
  std::string filled;
  filled.reserve(text.size());
  // Start of the text not yet copied. A brace that is no placeholder leaves it where it is, so "{a
  // {b}}" with b at 1 becomes "{a 1}".
  size_t at = 0;
  for (size_t open = text.find('{'); open != std::string_view::npos; open = text.find('{', open + 1)) {
    const size_t close = text.find('}', open);
    if (close == std::string_view::npos) {
      // With no closing brace after this one, no later one can be closed either; the rest is
      // copied as it is.
      break;
    }
    const std::string_view inside = text.substr(open + 1, close - open - 1);
    std::optional<std::string> value;
    if (IsName(inside)) {
      value = values(inside);
      if (!value) {
        error = "no value for \"" + std::string(inside) + "\"";
        return std::nullopt;
      }
    } else if (inside.starts_with('=')) {
      const auto number = Reckoner(inside.substr(1), values, error).Whole();
      if (!number) {
        return std::nullopt;
      }
      value = PlaceholderNumber(*number);
    } else {
      // The SVG's own brace.
      continue;
    }
    filled.append(text.substr(at, open - at));
    filled += *value;
    at = close + 1;
    // The search goes on behind the closing brace in the source text, so braces inside a filled-in
    // value are not expanded again.
    open = close;
  }
  filled.append(text.substr(at));
  return filled;
}

std::set<std::string, std::less<>> PlaceholderNames(std::string_view text) {
  std::set<std::string, std::less<>> names;
  for (size_t open = text.find('{'); open != std::string_view::npos; open = text.find('{', open + 1)) {
    const size_t close = text.find('}', open);
    if (close == std::string_view::npos) {
      break;
    }
    const std::string_view inside = text.substr(open + 1, close - open - 1);
    if (IsName(inside)) {
      names.emplace(inside);
    } else if (inside.starts_with('=')) {
      // Starts behind the "=", so inside[at - 1] exists. The expression is scanned, not parsed:
      // "=base-h*0.5" yields base and h, and the "x" of "2x" is no name because a digit stands
      // before it.
      for (size_t at = 1; at < inside.size();) {
        // A name starts where no name or number goes on.
        if (!IsNameStart(inside[at]) || IsNamePart(inside[at - 1])) {
          ++at;
          continue;
        }
        const size_t start = at;
        while (at < inside.size() && IsNamePart(inside[at])) {
          ++at;
        }
        names.emplace(inside.substr(start, at - start));
      }
    }
  }
  return names;
}
