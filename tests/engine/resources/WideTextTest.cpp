/*
 * Checks the UTF-16 string helpers: case folding, tokenizing, unquoting, number parsing,
 * formatting and UTF-8 conversion. The cases concentrate on where the helpers differ from their C
 * library relatives, such as independence from the locale, and on empty, malformed and overflowing
 * input.
 */
#include "engine/resources/WideText.h"

#include <gtest/gtest.h>

#include <clocale>

namespace {

TEST(WideText, FoldsOnlyAToZ) {
  EXPECT_TRUE(EqualsNoCase(u"Text\\Interface.TXT", u"text\\interface.txt"));
  EXPECT_FALSE(EqualsNoCase(u"\u00C9t\u00E9", u"\u00E9t\u00E9"));  // no folding beyond A to Z
  // These two differ by 0x20, just as "A" and "a" do, so folding by that bit without a range check
  // would make them equal.
  EXPECT_FALSE(EqualsNoCase(u"[", u"{"));
  EXPECT_TRUE(ContainsNoCase(u"scenes\\District3.qvf", u"DISTRICT3"));
  EXPECT_TRUE(ContainsNoCase(u"anything", u""));
  EXPECT_FALSE(ContainsNoCase(u"ab", u"abc"));
  EXPECT_EQ(FindNoCase(u"aXbX", u"x"), 1u);
}

TEST(WideText, FileNamePart) {
  EXPECT_EQ(FileNamePart(u"scenes\\menu\\button.png"), u"button.png");
  EXPECT_EQ(FileNamePart(u"button.png"), u"button.png");
  EXPECT_EQ(FileNamePart(u"folder\\"), u"");
}

TEST(WideText, TokenizerCollapsesDelimiterRuns) {
  // Leading delimiters are skipped and quotes are ordinary characters. Once the text is used up,
  // further calls keep returning nothing.
  Tokenizer tokens(u"\t\tkey\t\ttext\t\"q\"\n");
  EXPECT_EQ(tokens.Next(u"\t\n"), u"key");
  EXPECT_EQ(tokens.Next(u"\t\n"), u"text");
  EXPECT_EQ(tokens.Next(u"\t\n"), u"\"q\"");
  EXPECT_FALSE(tokens.Next(u"\t\n"));
  EXPECT_FALSE(tokens.Next(u"\t\n"));
}

TEST(WideText, TokenizerDelimitersMayChangeBetweenCalls) {
  Tokenizer tokens(u"tag a 3,wait 1|x");
  EXPECT_EQ(tokens.Next(u",|"), u"tag a 3");
  // Next has consumed the comma that ended the token, so the rest starts right after it.
  EXPECT_EQ(tokens.Rest(), u"wait 1|x");
  EXPECT_EQ(tokens.Next(u" "), u"wait");
  EXPECT_EQ(tokens.Next(u",|"), u"1");
  EXPECT_EQ(tokens.Next(u",|"), u"x");
}

TEST(WideText, UnquoteField) {
  const struct {
    std::u16string_view source;
    std::u16string_view expected;
  } cases[] = {
      {u"plain", u"plain"},
      {u"\"quoted\"", u"quoted"},
      {u"\"say \"\"hi\"\"\"", u"say \"hi\""},
      {u"\"", u""},
      {u"\"\"", u""},
      {u"a\"\"\"\"b", u"a\"b"},
      {u"\"open", u"\"open"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(UnquoteField(c.source), c.expected) << ToUtf8(c.source);
  }
}

TEST(WideText, SplitFieldsFillsFourThenJoinsTheRest) {
  std::u16string a = u"old", b, c, d, rest;
  SplitFields(u"1\t\t2\t3\t4\t5\t6", u"\t", &a, &b, &c, &d, &rest);
  EXPECT_EQ(a, u"1");
  EXPECT_EQ(b, u"2");
  EXPECT_EQ(c, u"3");
  EXPECT_EQ(d, u"4");
  // The remaining fields are joined without their delimiter, "5" and "6" giving "56".
  EXPECT_EQ(rest, u"56");

  // The outputs still hold values from the first call, so this also shows that those after the
  // null one are emptied.
  SplitFields(u"x\ty\tz", u"\t", &a, &b, nullptr, &d, &rest);
  EXPECT_EQ(a, u"x");
  EXPECT_EQ(b, u"y");
  EXPECT_EQ(d, u"");  // the null output stopped the splitting
  EXPECT_EQ(rest, u"");
}

TEST(WideText, WideToDoubleReadsADotInAnyLocale) {
  const struct {
    std::u16string_view text;
    double expected;
  } cases[] = {
      {u"1.5", 1.5},        {u"  -2.25xyz", -2.25}, {u"+3e2", 300.0}, {u"", 0.0},
      {u"abc", 0.0},        {u"7", 7.0},            {u".5", 0.5},     {u"1,5", 1.0},
      {u"4\u00E95", 4.0},
  };
  const auto readAll = [&cases](const char* locale) {
    for (const auto& c : cases) {
      EXPECT_DOUBLE_EQ(WideToDouble(c.text), c.expected) << locale << ": " << ToUtf8(c.text);
    }
  };
  readAll("C");

  const char* previous = std::setlocale(LC_NUMERIC, nullptr);
  // Copied because a later setlocale call may overwrite the string it returned.
  const std::string saved = previous != nullptr ? previous : "C";
  // A locale with a decimal comma is what would break a plain strtod; CI builds one.
  if (std::setlocale(LC_NUMERIC, "de_DE.UTF-8") == nullptr) {
    // Nothing needs restoring here, since a failed setlocale leaves the locale unchanged.
    GTEST_SKIP() << "no de_DE.UTF-8 locale here; only the C locale was tried";
  }
  readAll("de_DE.UTF-8");
  // The locale belongs to the whole process and would otherwise leak into later tests.
  std::setlocale(LC_NUMERIC, saved.c_str());
}

TEST(WideText, WideToIntReadsLeadingDigits) {
  const struct {
    std::u16string_view text;
    int expected;
  } cases[] = {
      {u"3", 3},   {u"  -12x", -12},          {u"+7", 7},          {u"", 0},
      {u"x5", 0},  {u"\t 4", 4},              {u"- 4", 0},         {u"2.9", 2},
      {u"99999999999", 2147483647},           {u"-99999999999", -2147483647 - 1},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(WideToInt(c.text), c.expected) << ToUtf8(c.text);
  }
}

TEST(WideText, FormatW) {
  EXPECT_EQ(FormatW(u"slot%d.qvf", 3), u"slot3.qvf");
  EXPECT_EQ(FormatW(u"%s\\%s", std::u16string_view(u"a"), std::u16string(u"b")), u"a\\b");
  EXPECT_EQ(FormatW(u"%f:", 1.5), u"1.500000:");
  EXPECT_EQ(FormatW(u"%.2f|%5d|%-4d|%03d|%x|%X|%u", 2.345, 42, 7, 5, 255u, 255u, 9u),
            u"2.35|   42|7   |005|ff|FF|9");
  // A precision turns zero padding off for integers only.
  EXPECT_EQ(FormatW(u"%08.2f|%08.2F|%09.2e|%08.3g|%05.3d", 3.14159, 3.14159, 3.14159, 3.14159, 7),
            u"00003.14|00003.14|03.14e+00|00003.14|  007");
  EXPECT_EQ(FormatW(u"%c%c", u'o', u'k'), u"ok");
  EXPECT_EQ(FormatW(u"100%% %d", -4), u"100% -4");
  EXPECT_EQ(FormatW(u"%ld %hd", 10L, static_cast<short>(3)), u"10 3");
  // Missing and mismatched arguments print nothing; unknown conversions stay literal.
  EXPECT_EQ(FormatW(u"[%d][%s]", 1), u"[1][]");
  EXPECT_EQ(FormatW(u"[%s]", 5), u"[]");
  EXPECT_EQ(FormatW(u"%n%q"), u"%n%q");
  EXPECT_EQ(FormatW(u"%.3s", std::u16string_view(u"abcdef")), u"abc");
}

TEST(WideText, ReplacePlaceholderIsLiteral) {
  // The inserted text is not scanned for conversions, so a "%n" in it stays plain text.
  EXPECT_EQ(ReplacePlaceholder(u"Welcome, %s!", u"%s", u"%n%d"), u"Welcome, %n%d!");
  EXPECT_EQ(ReplacePlaceholder(u"%d of %s", u"%s", u"x"), u"%d of x");
  EXPECT_EQ(ReplacePlaceholder(u"none", u"%s", u"x"), u"none");
}

TEST(WideText, Utf8RoundTrip) {
  const std::u16string text = u"Quillhaven \u00E9\u4E2D \U0001F331";
  EXPECT_EQ(FromUtf8(ToUtf8(text)), text);
  // The literal is split because "b" is a hex digit and would otherwise join the \xFF escape.
  EXPECT_EQ(FromUtf8("a\xFF" "b"), u"a\uFFFD" "b");
  // A cut-off three-byte sequence gives one replacement character for each byte present, here two.
  EXPECT_EQ(FromUtf8("\xE2\x82"), u"\uFFFD\uFFFD");
  // A surrogate without its partner becomes U+FFFD, which is EF BF BD in UTF-8.
  EXPECT_EQ(ToUtf8(std::u16string(1, u'\xD800')), "\xEF\xBF\xBD");
}

}  // namespace
