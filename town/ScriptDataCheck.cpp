/*
 * Checks a level's script section without running it, reporting what it finds as asset problems
 * tied to the file and, where there is one, the line. CheckLevelScript makes one ScriptChecker per
 * section, hands it the lines in file order and then asks for the closing check. The checker
 * carries the last conversation's length, the last wait and the level's end from line to line, so
 * the order of calls matters.
 */
#include "town/ScriptDataCheck.h"

#include <algorithm>
#include <map>
#include <string>

#include "engine/modes/SceneManager.h"
#include "engine/resources/ArchiveManager.h"
#include "engine/resources/AssetProblems.h"
#include "engine/resources/UnicodeText.h"
#include "engine/resources/WideText.h"
#include "engine/script/EventCommands.h"
#include "engine/script/EventManager.h"
#include "engine/ui/DialogueTable.h"
#include "town/DeskIds.h"
#include "town/GameEvents.h"
#include "town/LevelFile.h"
#include "town/Quillhaven.h"
#include "town/ScriptGrammar.h"

namespace {

using C = ScriptCommand;

void LineProblem(std::u16string_view path, const LevelLine& line, const std::u16string& what) {
  ReportAssetProblem(AssetProblem::kBadLine, what, AssetPlace{path, line.number});
}

// Names of the line, each looked up in its table: one that is not there is reported and reads 0.
class CheckedNames : public ScriptNameReader {
 public:
  // Keeps a reference to the line, so a reader serves for one line and must not outlive it.
  CheckedNames(std::u16string_view path, const LevelLine& line) : path_(path), line_(line) {}
  std::int32_t Read(std::u16string_view name, ScriptName kind) override {
    const auto number = TokenInTable(name, ScriptNameTable(kind));
    // EVENT_NONE is refused as an event even if the table lists it. Returning 0 lets the parse go
    // on, so the line's other names are still looked up.
    if (!number || (kind == ScriptName::kEvent && *number == EVENT_NONE)) {
      LineProblem(path_, line_, FormatW(u"\"%s\" is no token that %s takes", name, line_.Token(0)));
      return 0;
    }
    return *number;
  }

 private:
  std::u16string_view path_;
  const LevelLine& line_;
};

// The dialogue file's conversations and their numbers of lines, by folded id.
std::map<std::u16string, std::size_t> Conversations() {
  // An empty result stands for "nothing to compare with" as well as for an empty file;
  // CheckConversation then stays silent instead of reporting each id as missing.
  std::map<std::u16string, std::size_t> lines;
  if (gArchiveManager == nullptr || !gArchiveManager->FileExists(kDialogueFile)) {
    return lines;
  }
  ForEachDialogueLine([&lines](const DialogueTableLine& line, size_t) {
    // A new id starts at 0 in the map, so a conversation of three lines ends at 3.
    ++lines[FoldAZ(line.conversation)];
    return true;
  });
  return lines;
}

// An inclusive range, so it relies on the lot events being numbered in one run between these two.
bool IsLotEvent(std::int32_t event) { return event >= EVENT_LOT_CONSTRUCTION_START && event <= EVENT_LOT_UPGRADE_FINISHED; }

// What one script section holds that the checks of its later lines and its end need.
class ScriptChecker {
 public:
  // The place is held by reference and must outlive the checker. The dialogue file is read once
  // here, not again for each line.
  explicit ScriptChecker(const LevelScriptPlace& place) : place_(place), conversations_(Conversations()) {}

  // A line that does not parse is reported and leaves the carried state as it was, so later lines
  // are judged as if it were not there.
  void Check(const LevelLine& line) {
    CheckedNames names(place_.path, line);
    const std::optional<C> command = ParseScriptLine(line, names);
    if (!command) {
      LineProblem(place_.path, line, FormatW(u"\"%s\" is no script command", line.Token(0)));
      return;
    }
    CheckTab(line, *command);
    CheckLots(line, *command);
    switch (command->opcode) {
      case C::kSpawnArrowPointer:
        CheckArrow(line, *command);
        break;
      case C::kSpawnEvent:
      case C::kSpawnLevelEndEvent:
        CheckCommandString(line, *command);
        break;
      case C::kWaitForEvent:
        CheckWait(line, *command);
        break;
      default:
        break;
    }
  }

  // Judges the whole section, so it must come after the last Check. It applies to campaign levels
  // alone, since it compares the scene this level ends on with the district of the next one.
  void CheckEnd() const {
    if (!place_.campaignLevel) {
      return;
    }
    if (!levelEndLine_) {
      ReportAssetProblem(AssetProblem::kBadData,
                         std::u16string(place_.path) +
                             u": the script never ends the level (a wait for EVENT_LEVEL_END, then spawn_level_end_event)");
      return;
    }
    // Level 4, for instance, looks for text\level_5.csv.
    const std::u16string next = FormatW(u"text\\level_%d.csv", *place_.campaignLevel + 1);
    const auto file = gArchiveManager != nullptr && gArchiveManager->FileExists(next) ? OpenUnicodeText(next) : nullptr;
    if (file == nullptr) {
      // Leading on to a district, the campaign goes on there: that level must be there to play.
      if (gArchiveManager != nullptr && StartsWithNoCase(levelEndScene_, u"district")) {
        ReportAssetProblem(AssetProblem::kBadLine,
                           FormatW(u"the level's end leads to \"%s\", but the campaign has no %s", levelEndScene_,
                                   next),
                           AssetPlace{place_.path, levelEndLine_});
      }
      return;
    }
    const LevelHeader header = ReadLevelHeader(*file, next);
    // A next level that names no district leaves nothing to compare.
    if (!header.district) {
      return;
    }
    // If the next level gives district 2, the end must lead to "district2", in upper or lower
    // case.
    const std::u16string expected = FormatW(u"district%d", *header.district);
    if (!EqualsNoCase(levelEndScene_, expected)) {
      ReportAssetProblem(AssetProblem::kBadLine,
                         FormatW(u"the level's end leads to \"%s\", not to the next level's %s", levelEndScene_,
                                 expected),
                         AssetPlace{place_.path, levelEndLine_});
    }
  }

 private:
  void CheckTab(const LevelLine& line, const C& command) const {
    const bool singleTab = command.opcode == C::kActivateTab || command.opcode == C::kEnableTab ||
                           command.opcode == C::kDisableTab || command.opcode == C::kEnableButton ||
                           command.opcode == C::kDisableButton;
    if (singleTab && command.tab == kAllTabs) {
      LineProblem(place_.path, line, FormatW(u"%s takes one tab, not ALL_TABS", line.Token(0)));
    }
  }

  void CheckLots(const LevelLine& line, const C& command) const {
    // Without the scene there is no list of lots to hold the ids against.
    if (!place_.sceneRead) {
      return;
    }
    std::vector<std::int32_t> named(command.lots.begin(), command.lots.end());
    // These commands name their lot in lotId, apart from the set that others fill, so it is added
    // to the ids to look up.
    if (command.opcode == C::kSelectLot || (command.opcode == C::kWaitForEvent && IsLotEvent(command.event))) {
      named.push_back(command.lotId);
    }
    for (const std::int32_t id : named) {
      // In a wait a negative id stands for any lot and passes; select_lot with -1 is still
      // reported.
      const bool any = id <= -1 && command.opcode == C::kWaitForEvent;
      if (!any && std::find(place_.lotIds.begin(), place_.lotIds.end(), id) == place_.lotIds.end()) {
        LineProblem(place_.path, line, FormatW(u"the district has no lot %d", id));
      }
    }
  }

  void CheckArrow(const LevelLine& line, const C& command) const {
    // The range is tested first because the picture is looked up by kind; an unset kind of -1
    // stops here too.
    if (command.arrowKind < 0 || command.arrowKind >= CQuillhaven::kArrowKindCount) {
      LineProblem(place_.path, line, FormatW(u"arrow kind %d is none of 0 to 3", command.arrowKind));
      return;
    }
    const std::u16string picture = CQuillhaven::ArrowPicture(command.arrowKind);
    if (gArchiveManager != nullptr && !gArchiveManager->FileExists(picture)) {
      ReportAssetProblem(AssetProblem::kMissingFile, picture, AssetPlace{place_.path, line.number});
    }
  }

  void CheckCommandString(const LevelLine& line, const C& command) {
    if (command.opcode == C::kSpawnLevelEndEvent) {
      // Counts only once a wait for EVENT_LEVEL_END has been seen. An earlier
      // spawn_level_end_event leaves the line at 0, which CheckEnd reads as a level that never
      // ends; of several later ones the last is kept.
      levelEndLine_ = levelEndWaited_ ? line.number : levelEndLine_;
    }
    ForEachCommand(
        command.text, [](std::u16string_view) { return true; },
        [&](std::u16string_view text) {
          // "dialogue intro" gives the word "dialogue" and the argument "intro"; a missing part
          // reads as empty. The argument "clear" names no conversation, so it is not looked up.
          Tokenizer words(text);
          const std::u16string_view word = words.Next(u" ").value_or(u"");
          const std::u16string_view argument = words.Next(u" ").value_or(u"");
          if (!IsCommandWord(word)) {
            LineProblem(place_.path, line, FormatW(u"\"%s\" is no command", word));
          } else if (EqualsNoCase(word, u"dialogue") && !EqualsNoCase(argument, u"clear")) {
            CheckConversation(line, argument);
          } else if (EqualsNoCase(word, u"scene")) {
            if (command.opcode == C::kSpawnLevelEndEvent) {
              levelEndScene_ = argument;
            }
            if (gArchiveManager != nullptr && !gArchiveManager->FileExists(ScenePath(argument))) {
              ReportAssetProblem(AssetProblem::kMissingFile, ScenePath(argument), AssetPlace{place_.path, line.number});
            }
          }
        });
  }

  void CheckConversation(const LevelLine& line, std::u16string_view id) {
    if (conversations_.empty()) {
      return;
    }
    const auto found = conversations_.find(FoldAZ(id));
    if (found == conversations_.end()) {
      ReportAssetProblem(AssetProblem::kMissingConversation, id, AssetPlace{place_.path, line.number});
      // Forgets the length of the conversation before, so a following wait is not judged by the
      // wrong one.
      lastConversationLines_ = 0;
      return;
    }
    lastConversationLines_ = found->second;
  }

  void CheckWait(const LevelLine& line, const C& command) {
    // After a conversation of one line this wait is reported; with two lines, or with 0 for an
    // unknown length, it passes.
    if (command.event == EVENT_DIALOGUE_TEXT_FINISHED && lastConversationLines_ == 1) {
      LineProblem(place_.path, line, u"a conversation of one line never reports EVENT_DIALOGUE_TEXT_FINISHED");
    }
    if ((command.event == EVENT_BUTTON_PRESS && command.buttons.empty()) ||
        (command.event == EVENT_LOT_SELECTED && command.lots.empty())) {
      LineProblem(place_.path, line, u"a wait with an empty list is never met");
    }
    // Commands between the two waits do not matter, since previousWait_ changes at waits alone. It
    // is updated after this test, which needs the earlier value.
    if (command.event == EVENT_CLICK && previousWait_ == EVENT_DIALOGUE_FINISHED) {
      LineProblem(place_.path, line, u"the click that ends the conversation meets this wait too");
    }
    previousWait_ = command.event;
    levelEndWaited_ = levelEndWaited_ || command.event == EVENT_LEVEL_END;
  }

  const LevelScriptPlace& place_;
  std::map<std::u16string, std::size_t> conversations_;
  std::size_t lastConversationLines_ = 0;
  // The event of the last wait so far, none before the first.
  std::int32_t previousWait_ = EVENT_NONE;
  bool levelEndWaited_ = false;
  // The line of the level's end after its wait, 0 for none, and the scene it leads to.
  std::size_t levelEndLine_ = 0;
  std::u16string levelEndScene_;
};

}  // namespace

// Stops at the goals marker or at the end of the file, and the closing check runs either way. The
// marker line is already read by then, so the caller's file stands after it.
void CheckLevelScript(ArchiveFile& file, const LevelScriptPlace& place) {
  ScriptChecker checker(place);
  LevelLine line;
  while (ReadLevelLine(file, line) && !line.Is(kLevelGoalsMarker)) {
    checker.Check(line);
  }
  checker.CheckEnd();
}
