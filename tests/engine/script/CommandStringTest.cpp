#include <gtest/gtest.h>

#include <cstddef>
#include <string>
#include <vector>

#include "engine/resources/ArchiveManager.h"
#include "engine/resources/WideText.h"
#include "engine/script/EventManager.h"
#include "engine/script/VariableStore.h"
#include "tests/support/ArchiveFixture.h"
#include "tests/support/EventQueueText.h"
#include "tests/support/LogCapture.h"

namespace {

using Commands = std::vector<std::u16string>;

// Tag "a" is set, tag "b" is not.
class CommandStringTest : public ::testing::Test {
 protected:
  CommandStringTest() { store_.SetTag(u"a", 1); }
  Commands Queue(std::u16string_view text) {
    events_.Clear();
    events_.RunCommands(text, nullptr);
    return QueuedCommands(events_);
  }
  CVariableStore store_;
  CEventManager events_;
};

TEST_F(CommandStringTest, QueueContents) {
  const struct {
    std::u16string_view text;
    Commands queued;
  } cases[] = {
      {u"fade out, killbox, scene mainmenu, fade in",
       {u"fade|out|||", u"killbox||||", u"scene|mainmenu|||", u"fade|in|||"}},
      {u"one two three four five six", {u"one|two|three|four|fivesix"}},
      {u"  wait   1.5  ,,, ,", {u"wait|1.5|||"}},
      {u"", {}},
      // a condition gates every later command until the next one
      {u"(tag a), first, (!tag a), second", {u"first||||"}},
      {u"(tag b), first, (!tag b), second", {u"second||||"}},
      {u"(0), x, y, (1), z", {u"z||||"}},
      {u"before, (0), after", {u"before||||"}},
      // a condition split by its commas is joined again before it is decided
      {u"(tag a, tag b), x", {}},
      {u"(tag a, !tag b), x", {u"x||||"}},
      {u"(tag b | tag a), x", {u"x||||"}},
      // text around the parentheses is ignored
      {u"skipped(tag a)skipped too, x", {u"x||||"}},
      // a condition holding a group: the group ends at its ")", the condition at the next
      {u"(tag a, (tag b | tag a)), x", {u"x||||"}},
      // an unclosed condition swallows the rest of the string
      {u"x, (tag a, y, z", {u"x||||"}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Queue(c.text), c.queued) << ToUtf8(c.text);
  }
}

TEST_F(CommandStringTest, LongTextsAreCutAtTheirLimits) {
  const std::u16string word(300, u'w');
  events_.AddCommand(word + u" " + word + u" " + word + u" " + word + u" " + word + u" " + word);
  ASSERT_EQ(events_.Queue().size(), 1u);
  const EventRecord& record = *events_.Queue().front();
  EXPECT_EQ(record.command.size(), 63u);
  EXPECT_EQ(record.arg1.size(), 255u);
  EXPECT_EQ(record.arg2.size(), 63u);
  EXPECT_EQ(record.arg3.size(), 63u);
  EXPECT_EQ(record.rest.size(), 63u);
  // A command string is read up to 511 units.
  const std::u16string filler(507, u' ');
  EXPECT_EQ(Queue(filler + u"a, bcd"), (Commands{u"a||||", u"b||||"}));
}

TEST_F(CommandStringTest, OwnerIsRecordedAndForgotten) {
  static std::max_align_t objects[2];
  auto* first = reinterpret_cast<CSceneObject*>(&objects[0]);
  auto* second = reinterpret_cast<CSceneObject*>(&objects[1]);
  events_.RunCommands(u"", first);
  EXPECT_EQ(events_.Owner(), first);
  events_.ForgetOwner(second);
  EXPECT_EQ(events_.Owner(), first);
  events_.ForgetOwner(first);
  EXPECT_EQ(events_.Owner(), nullptr);
  events_.RunCommands(u"wait 5", second);
  events_.Clear();
  EXPECT_EQ(events_.Owner(), second) << "a clear keeps the owner";
  events_.RunCommands(u"x", nullptr);
  EXPECT_EQ(events_.Owner(), nullptr);
  // A completed "scene" lets go of the owner.
  events_.Clear();
  events_.RunCommands(u"scene somewhere", second);
  events_.Update(0.1f);
  EXPECT_FALSE(events_.IsBusy());
  EXPECT_EQ(events_.Owner(), nullptr);
}

class ScriptTest : public ::testing::Test {
 protected:
  void WriteScripts(const ArchiveEntries& scripts) {
    WriteArchive(dir_, "text", scripts);
    archives_ = std::make_unique<CArchiveManager>(dir_ / "data");
  }
  static ArchiveEntries::value_type Script(std::u16string_view name, std::u16string_view lines) {
    return {u"text\\scripts\\" + std::u16string(name) + u".txt", Utf16TextFile(lines)};
  }
  TempDir dir_;
  std::unique_ptr<CArchiveManager> archives_;
  CEventManager events_;
};

TEST_F(ScriptTest, IncludedScriptsKeepTheirOrder) {
  WriteScripts({
      Script(u"outer", u"first a\r\nSCRIPT inner\n\n   \nlast, with (comma)\n"),
      Script(u"inner", u"in1\nscript deepest\nin2 x y\n"),
      Script(u"deepest", u"deep"),
  });
  events_.RunCommands(u"before, script outer, script missing, after", nullptr);
  EXPECT_EQ(QueuedCommands(events_), (Commands{
                                         u"before||||",
                                         u"first|a|||",
                                         u"in1||||",
                                         u"deep||||",
                                         u"in2|x|y||",
                                         u"last,|with|(comma)||",
                                         u"after||||",
                                     }));
  events_.Clear();
  events_.LoadScript(u"inner");
  EXPECT_EQ(events_.Queue().size(), 3u);
}

TEST_F(ScriptTest, LongLinesAreCut) {
  WriteScripts({Script(u"long", u"tag " + std::u16string(400, u'n') + u" 5\nnext")});
  events_.LoadScript(u"long");
  ASSERT_EQ(events_.Queue().size(), 2u);
  EXPECT_EQ(events_.Queue()[0]->arg1, std::u16string(251, u'n'));  // 255 units of line, "tag " first
  EXPECT_EQ(events_.Queue()[0]->arg2, u"");
  EXPECT_EQ(events_.Queue()[1]->command, u"next");
}

TEST_F(ScriptTest, ScriptsThatIncludeThemselvesStop) {
  WriteScripts({
      Script(u"self", u"a\nscript self\n"),
      Script(u"ping", u"p\nscript pong\n"),
      Script(u"pong", u"script ping\n"),
  });
  LogCapture log;
  events_.LoadScript(u"self");
  EXPECT_EQ(events_.Queue().size(), static_cast<size_t>(kMaxScriptDepth));
  EXPECT_TRUE(log.Contains("stopped"));
  events_.Clear();
  events_.RunCommands(u"script ping, after", nullptr);
  EXPECT_EQ(events_.Queue().size(), static_cast<size_t>(kMaxScriptDepth / 2) + 1);
  EXPECT_EQ(events_.Queue().back()->command, u"after");
}

// Found by the scripts fuzz target: a script that includes itself twice read
// 2^16 copies of itself before the depth stopped it (three times: 3^16, for
// good). What a script reads with its includes has a limit of its own.
TEST_F(ScriptTest, AScriptThatIncludesItselfTwiceStopsAtTheLineLimit) {
  WriteScripts({
      Script(u"twice", u"script twice\nscript twice\nx\n"),
      Script(u"plain", u"y\n"),
  });
  LogCapture log;
  events_.RunCommands(u"script twice, script plain", nullptr);
  EXPECT_GT(events_.Queue().size(), 1u);
  EXPECT_LT(events_.Queue().size(), static_cast<size_t>(kMaxScriptLines));
  EXPECT_TRUE(log.Contains("the rest left out"));
  // The next script has the whole limit again.
  EXPECT_EQ(events_.Queue().back()->command, u"y");
}

}  // namespace
