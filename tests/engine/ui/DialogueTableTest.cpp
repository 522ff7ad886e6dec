/*
 * Checks how tab-separated dialogue text becomes conversations, from a single line up to the whole
 * table. ParseDialogueLine splits one line into its fields, ReadConversation gathers the lines of
 * one id, and ForEachDialogueLine hands over each parsed line with its number. The last two take
 * no file argument: they read the one a DialogueStage sets up, so the stage must exist first.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/resources/WideText.h"
#include "engine/ui/DialogueTable.h"
#include "tests/support/DialogueStage.h"

namespace {

TEST(DialogueTable, ALineGivesItsConversationSpeakerAndUnquotedText) {
  struct Case {
    std::u16string_view line;
    std::optional<DialogueTableLine> parsed;
  };
  // Missing fields come back empty and a fourth is dropped. Enclosing quotes go and doubled ones
  // inside become single; a line without any field gives no result.
  const Case cases[] = {
      {u"intro\tclerk\tGood morning.", DialogueTableLine{u"intro", u"clerk", u"Good morning."}},
      {u"intro\tclerk\t\"Say \"\"cheese\"\", please.\"",
       DialogueTableLine{u"intro", u"clerk", u"Say \"cheese\", please."}},
      {u"intro\tclerk", DialogueTableLine{u"intro", u"clerk", u""}},
      {u"intro", DialogueTableLine{u"intro", u"", u""}},
      // Empty fields collapse: the text stands in the speaker's place.
      {u"intro\t\tHello.", DialogueTableLine{u"intro", u"Hello.", u""}},
      {u"intro\tclerk\tHello.\tand more", DialogueTableLine{u"intro", u"clerk", u"Hello."}},
      {u"intro\tclerk\tSpaces  stay,  and so does # this.",
       DialogueTableLine{u"intro", u"clerk", u"Spaces  stay,  and so does # this."}},
      {u"", std::nullopt},
      {u"\t\t", std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(ToUtf8(c.line));
    const auto parsed = ParseDialogueLine(c.line);
    // Must stop the test on a mismatch, since the expected value is dereferenced below.
    ASSERT_EQ(parsed.has_value(), c.parsed.has_value());
    if (parsed) {
      EXPECT_EQ(parsed->conversation, c.parsed->conversation);
      EXPECT_EQ(parsed->speaker, c.parsed->speaker);
      EXPECT_EQ(parsed->text, c.parsed->text);
    }
  }
}

TEST(DialogueTable, AConversationIsItsFirstRunOfLinesReadWhole) {
  // A line far longer than any record of the game had room for.
  std::u16string longText(3000, u'a');
  longText[2999] = u'z';
  const std::u16string file =
      u"first\tann\tOne.\r\n"
      u"\r\n"
      u"talk\tann\tA.\r\n"
      u"TALK\tbob\t" +
      longText +
      u"\r\n"
      u"other\tann\tB.\r\n"
      u"talk\tann\tStands apart.\r\n";
  DialogueStage f(file);
  // Matches both talk and TALK, then ends at the line of other, so the later talk line is left out
  // and two remain.
  const auto talk = ReadConversation(u"Talk");
  ASSERT_TRUE(talk.has_value());
  ASSERT_EQ(talk->size(), 2u);
  EXPECT_EQ((*talk)[0].text, u"A.");
  EXPECT_EQ((*talk)[1].speaker, u"bob");
  EXPECT_EQ((*talk)[1].text, longText);
  // An unknown id gives an empty list, whereas a missing file gives no value at all.
  const auto unknown = ReadConversation(u"nobody");
  ASSERT_TRUE(unknown.has_value());
  EXPECT_TRUE(unknown->empty());

  std::vector<size_t> numbers;
  ForEachDialogueLine([&](const DialogueTableLine&, size_t number) {
    numbers.push_back(number);
    return true;
  });
  // The blank second line is not handed over but still counts, so the numbers are places in the
  // file.
  EXPECT_EQ(numbers, (std::vector<size_t>{1, 3, 4, 5, 6}));
}

TEST(DialogueTable, WithoutTheFileThereIsNoConversation) {
  DialogueStage f(std::nullopt);
  EXPECT_FALSE(ReadConversation(u"first").has_value());
  EXPECT_FALSE(ForEachDialogueLine([](const DialogueTableLine&, size_t) { return true; }));
}

}  // namespace
