// The text module on text from data: the collapsing tokenizer, unquoting,
// field splitting, number reading, the case-blind comparisons, the bounded
// printf with data as its argument (and as its format, which it must bear as
// well), the placeholder fill and the UTF-8 edge.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/resources/WideText.h"
#include "fuzz/support/FuzzSupport.h"

namespace {

constexpr std::u16string_view kDelimiterSets[] = {u"\t\n", u"\t", u":", u",", u",|", u"(", u" "};

void Tokenize(std::u16string_view text) {
  for (const std::u16string_view delimiters : kDelimiterSets) {
    Tokenizer tokens(text);
    std::size_t consumed = 0;
    while (const auto field = tokens.Next(delimiters)) {
      FuzzCheck(!field->empty(), "a field is never empty");
      FuzzCheck(field->find_first_of(delimiters) == std::u16string_view::npos, "a field holds no delimiter");
      FuzzCheck(tokens.Rest().size() < text.size() - consumed, "each field consumes text");
      consumed = text.size() - tokens.Rest().size();
    }
    std::u16string fields[5];
    SplitFields(text, delimiters, &fields[0], &fields[1], &fields[2], &fields[3], &fields[4]);
    SplitFields(text, delimiters, &fields[0], &fields[1], nullptr, &fields[3], &fields[4]);
    FuzzCheck(fields[3].empty() && fields[4].empty(), "a null output stops the splitting");
  }
}

void Numbers(std::u16string_view text) {
  const double real = WideToDouble(text);
  const int whole = WideToInt(text);
  FormatW(u"%d %5.2f %e %g %x %s", whole, real, real, real, whole, text);
  FormatW(u"%-12s|%.3s|%c", text, text, text.empty() ? char16_t{0} : text.front());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::u16string text = UnitsOf(InputOf(data, size));
  Tokenize(text);
  Numbers(text);

  const std::u16string unquoted = UnquoteField(text);
  FuzzCheck(unquoted.find(u"\"\"") == std::u16string::npos, "no run of quotes is left");
  FuzzCheck(UnquoteField(unquoted) == unquoted || (!unquoted.empty() && unquoted.front() == u'"' && unquoted.back() == u'"'),
            "unquoting an unquoted field changes nothing");

  const std::u16string folded = FoldAZ(text);
  FuzzCheck(EqualsNoCase(folded, text), "a text equals its folded self");
  const std::u16string_view half = std::u16string_view(text).substr(text.size() / 2);
  FuzzCheck(ContainsNoCase(text, half) && FindNoCase(folded, half).has_value(), "a text contains its own tail");
  FileNamePart(text);
  FuzzCheck(CutToCapacity(text, 64).size() <= 63, "a cut keeps capacity - 1 units");

  // A data text as a format: the typed arguments keep it from reading anything else.
  FormatWArgs(text, {FormatArg{1LL}, FormatArg{2.5}, FormatArg{std::u16string_view(u"x")}});
  ReplacePlaceholder(text, u"%d", u"12");
  ReplacePlaceholder(u"You have %s coins", u"%s", text);

  const std::string utf8 = ToUtf8(text);
  FuzzCheck(ToUtf8(FromUtf8(utf8)) == utf8, "UTF-8 made from text reads back the same");
  const std::string_view raw(reinterpret_cast<const char*>(data), size);
  FromUtf8(raw);
  return 0;
}
