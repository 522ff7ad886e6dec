// The level script's lines as the parser reads them into commands.
#include "town/ScriptGrammar.h"

#include <gtest/gtest.h>

#include <optional>
#include <sstream>
#include <string>

#include "engine/resources/ArchiveFile.h"
#include "engine/resources/WideText.h"
#include "tests/support/ArchiveFixture.h"
#include "town/TokenVocabulary.h"

namespace {

// The fields a command holds that differ from a new command's, in a line.
std::string Describe(const ScriptCommand& command) {
  // Supplies the values that count as unset, so the expected strings need not spell them out. An
  // unset lot is -1, which is why a lot of 0 is printed and a lot of -1 is not.
  const ScriptCommand fresh;
  std::ostringstream text;
  text << "op " << command.opcode;
  const auto number = [&text](const char* name, std::int32_t value, std::int32_t unset) {
    if (value != unset) {
      text << ' ' << name << ' ' << value;
    }
  };
  // Zero is left out, so a missing number and one that reads as 0 look the same: "pause soon"
  // gives a bare "op 0".
  const auto real = [&text](const char* name, float value) {
    if (value != 0.0f) {
      text << ' ' << name << ' ' << value;
    }
  };
  // A set iterates in ascending order, so the ids appear sorted and not as the line had them:
  // "4,2,-1" prints as "-1,2,4".
  const auto list = [&text](const char* name, const std::set<std::int32_t>& ids) {
    if (ids.empty()) {
      return;
    }
    text << ' ' << name;
    const char* separator = " ";
    for (const std::int32_t id : ids) {
      text << separator << id;
      separator = ",";
    }
  };
  // The order of these calls is the order in the expected strings, so a tab is printed after its
  // group even though the script line names the tab first.
  number("event", command.event, fresh.event);
  number("group", command.buttonGroup, fresh.buttonGroup);
  number("tab", command.tab, fresh.tab);
  number("lot", command.lotId, fresh.lotId);
  number("goal", command.goalNumber, fresh.goalNumber);
  number("arrow", command.arrowId, fresh.arrowId);
  number("kind", command.arrowKind, fresh.arrowKind);
  real("x", command.x);
  real("y", command.y);
  real("seconds", command.seconds);
  list("buttons", command.buttons);
  list("lots", command.lots);
  if (!command.text.empty()) {
    text << " text '" << ToUtf8(command.text) << "'";
  }
  return text.str();
}

// Takes a line along the same path as a level file, from UTF-16 bytes through the line reader to
// the parser, so the skipping of lines is tested together with the keywords.
class ScriptGrammarTest : public ::testing::Test {
 protected:
  // The parser turns names such as DISTRICT_TAB into numbers through this map, so it has to be
  // filled before any line is parsed.
  ScriptGrammarTest() { BuildTokenMap(tokens_); }

  // The first line of the text that is not skipped, parsed; "none" when it is no command, "skipped" without one.
  std::string Parse(std::u16string_view text) {
    ArchiveFile file(Utf16TextFile(text));
    char16_t byteOrderMark = 0;
    // Moves past the byte order mark at the start of the text. Left in place, it would become part
    // of the first keyword, which would then match nothing.
    file.ReadValue(byteOrderMark);
    LevelLine line;
    if (!ReadLevelLine(file, line)) {
      return "skipped";
    }
    TokenMapNames names(tokens_);
    const std::optional<ScriptCommand> command = ParseScriptLine(line, names);
    return command ? Describe(*command) : "none";
  }

  TokenMap tokens_;
};

// A missing argument is not treated alike everywhere. "select_lot" alone gives lot 0 and an arrow
// without a kind gives kind 0, while "activate_tab" without a group leaves the group unset.
TEST_F(ScriptGrammarTest, EachKeywordFillsItsFields) {
  const struct {
    std::u16string_view line;
    std::string command;
  } cases[] = {
      {u"pause\t1.5", "op 0 seconds 1.5"},
      {u"enable_player_input", "op 1"},
      {u"disable_player_input\tignored", "op 2"},
      {u"activate_tab\tSTRUCTURE_TAB\tBUTTON_GROUP_BUILD_STRUCTURES", "op 3 group 3 tab 0"},
      {u"activate_tab\tDISTRICT_TAB", "op 3 tab 2"},
      {u"reset_tabs", "op 4"},
      {u"enable_tab\tGREEN_GUIDE_TAB", "op 5 tab 1"},
      {u"disable_tab\tDISTRICT_TAB", "op 6 tab 2"},
      {u"enable_all_tabs", "op 7"},
      {u"disable_all_tabs", "op 8"},
      {u"enable_lot_selection", "op 9"},
      {u"disable_lot_selection", "op 10"},
      {u"disable_lot_selection\tallow_lot\t4,2,-1", "op 10 lots -1,2,4"},
      {u"disable_lot_selection\tALLOW_LOT\t7", "op 10 lots 7"},
      {u"disable_lot_selection\t7", "op 10"},  // a list only after "allow_lot"
      {u"enable_button\tSTRUCTURE_TAB\tBUTTON_STRUCTURE_BUILD,BUTTON_BUILD_RESIDENTIAL", "op 11 tab 0 buttons 3,7"},
      {u"disable_button\tGREEN_GUIDE_TAB\tBUTTON_GREENGUIDE_FACTOID", "op 12 tab 1 buttons 106"},
      {u"enable_all_tab_buttons\tALL_TABS", "op 13 tab 3"},
      {u"disable_all_tab_buttons\tSTRUCTURE_TAB", "op 14 tab 0"},
      {u"spawn_arrow_pointer\t2\t1\t100.5\t-20", "op 15 arrow 2 kind 1 x 100.5 y -20"},
      {u"spawn_arrow_pointer\t3", "op 15 arrow 3 kind 0"},  // missing integers read 0
      {u"remove_arrow_pointer\t2", "op 16 arrow 2"},
      {u"deselect_lot", "op 17"},
      {u"select_lot\t12", "op 18 lot 12"},
      {u"select_lot", "op 18 lot 0"},
      {u"enable_clock", "op 19"},
      {u"stop_clock", "op 20"},
      {u"spawn_event\tdialogue welcome, cluebox tip_1", "op 21 text 'dialogue welcome, cluebox tip_1'"},
      {u"spawn_level_end_event\tfade out, scene district5", "op 22 text 'fade out, scene district5'"},
      {u"SPAWN_EVENT\tsound a.wav", "op 21 text 'sound a.wav'"},  // keywords in any case
      {u"select_lot\t12abc", "op 18 lot 12"},                        // leading digits
      {u"pause\tsoon", "op 0"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Parse(c.line), c.command) << ToUtf8(c.line);
  }
}

// The event decides how the next field is read: as a set of buttons, a tab, a goal number, a
// single lot or a set of lots. A missing tab, goal or single lot reads as 0, a missing set stays
// empty. A single lot of -1 equals the unset value and is not printed, whereas -3 is, and -1
// inside a set of lots is kept as a member.
TEST_F(ScriptGrammarTest, AWaitTakesTheFilterOfItsEvent) {
  const struct {
    std::u16string_view line;
    std::string command;
  } cases[] = {
      {u"wait_for_event\tEVENT_LEVEL_START", "op 24 event 1"},
      {u"wait_for_event\tEVENT_LEVEL_END\tBUTTON_BACK", "op 24 event 2"},  // no filter for the level's end
      {u"wait_for_event\tEVENT_BUTTON_PRESS\tBUTTON_STRUCTURE_BUILD,BUTTON_BACK", "op 24 event 3 buttons 0,3"},
      {u"wait_for_event\tEVENT_BUTTON_PRESS", "op 24 event 3"},
      {u"wait_for_event\tEVENT_TAB_PRESS\tDISTRICT_TAB", "op 24 event 4 tab 2"},
      {u"wait_for_event\tEVENT_TAB_PRESS", "op 24 event 4 tab 0"},
      {u"wait_for_event\tEVENT_DIALOGUE_FINISHED", "op 24 event 6"},
      {u"wait_for_event\tEVENT_GOAL_REACHED\t2", "op 24 event 8 goal 2"},
      {u"wait_for_event\tEVENT_GOAL_REACHED", "op 24 event 8 goal 0"},
      {u"wait_for_event\tEVENT_LOT_CONSTRUCTION_FINISHED\t5", "op 24 event 13 lot 5"},
      {u"wait_for_event\tEVENT_LOT_CONSTRUCTION_FINISHED", "op 24 event 13 lot 0"},
      {u"wait_for_event\tEVENT_LOT_UPGRADE_START\t-1", "op 24 event 16"},
      {u"wait_for_event\tEVENT_LOT_DEMOLISH_START\t-3", "op 24 event 14 lot -3"},
      {u"wait_for_event\tEVENT_LOT_SELECTED\t3,-1", "op 24 event 18 lots -1,3"},
      {u"wait_for_event\tEVENT_LOT_SELECTED", "op 24 event 18"},
      {u"wait_for_event\tEVENT_CLICK", "op 24 event 19"},
      {u"wait_for_event\tNO_SUCH_EVENT", "op 24 event 0"},  // an unknown name reads 0
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Parse(c.line), c.command) << ToUtf8(c.line);
  }
}

TEST_F(ScriptGrammarTest, OtherWordsMakeNoCommandAndCommentsAndEmptyLinesAreSkipped) {
  // Keywords must match as a whole: "wait" is only the beginning of "wait_for_event", and
  // "pause_game" only begins with "pause".
  EXPECT_EQ(Parse(u"wait\t2"), "none");
  EXPECT_EQ(Parse(u"pause_game"), "none");
  EXPECT_EQ(Parse(u"23"), "none");  // the opcode without a keyword
  // The mark makes a comment with or without a space after it, even when a valid keyword follows.
  EXPECT_EQ(Parse(u"# pause\t1"), "skipped");
  EXPECT_EQ(Parse(u"#pause\t1"), "skipped");
  EXPECT_EQ(Parse(u"\t\t"), "skipped");
  // An empty line and one holding just tabs are passed over within a single read, which goes on to
  // the first line with content.
  EXPECT_EQ(Parse(u"\n\t\npause\t2"), "op 0 seconds 2");
}

}  // namespace
