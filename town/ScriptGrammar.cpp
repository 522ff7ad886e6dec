/*
 * Turns one line of a level script into a ScriptCommand by table. The line's first token picks a
 * row of kKeywords, and the row's fields are then read in order, each taking its tokens from one
 * shared cursor, so the order of fields in a row is the order of tokens on the line. Names become
 * numbers through the ScriptNameReader that the caller passes in, which lets the game and the data
 * check share the same parsing. A line is refused only for its keyword; tokens that are missing
 * read as empty.
 */
#include "town/ScriptGrammar.h"

#include <algorithm>
#include <array>

#include "engine/resources/WideText.h"
#include "town/GameEvents.h"

namespace {

using F = ScriptField;
using C = ScriptCommand;

// The size must equal the number of rows: too few rows still compile and leave entries with an
// empty keyword at the end. A new keyword needs its row here, and a new kind of field also needs a
// case in ReadField.
const std::array<ScriptKeyword, 24> kKeywords = {{
    {u"pause", C::kPause, {F::kSeconds}},
    {u"enable_player_input", C::kEnablePlayerInput, {}},
    {u"disable_player_input", C::kDisablePlayerInput, {}},
    {u"activate_tab", C::kActivateTab, {F::kTab, F::kOptionalButtonGroup}},
    {u"reset_tabs", C::kResetTabs, {}},
    {u"enable_tab", C::kEnableTab, {F::kTab}},
    {u"disable_tab", C::kDisableTab, {F::kTab}},
    {u"enable_all_tabs", C::kEnableAllTabs, {}},
    {u"disable_all_tabs", C::kDisableAllTabs, {}},
    {u"enable_lot_selection", C::kEnableLotSelection, {}},
    {u"disable_lot_selection", C::kDisableLotSelection, {F::kAllowedLots}},
    {u"enable_button", C::kEnableButton, {F::kTabButtons}},
    {u"disable_button", C::kDisableButton, {F::kTabButtons}},
    {u"enable_all_tab_buttons", C::kEnableAllTabButtons, {F::kTab}},
    {u"disable_all_tab_buttons", C::kDisableAllTabButtons, {F::kTab}},
    {u"spawn_arrow_pointer", C::kSpawnArrowPointer, {F::kArrowId, F::kArrowKind, F::kX, F::kY}},
    {u"remove_arrow_pointer", C::kRemoveArrowPointer, {F::kArrowId}},
    {u"deselect_lot", C::kDeselectLot, {}},
    {u"select_lot", C::kSelectLot, {F::kLot}},
    {u"enable_clock", C::kEnableClock, {}},
    {u"stop_clock", C::kStopClock, {}},
    {u"spawn_event", C::kSpawnEvent, {F::kText}},
    {u"spawn_level_end_event", C::kSpawnLevelEndEvent, {F::kText}},
    {u"wait_for_event", C::kWaitForEvent, {F::kEventAndFilter}},
}};

constexpr std::u16string_view kAllowLot = u"allow_lot";

float Real(std::u16string_view token) { return static_cast<float>(WideToDouble(token)); }

// The tokens of a line after its keyword, one at a time; past the end each is empty.
class Tokens {
 public:
  // Keeps a reference, so the line must outlive this reader.
  explicit Tokens(const LevelLine& line) : line_(line) {}
  std::u16string_view Next() { return line_.Token(next_++); }
  // Looks at the next token without taking it, for fields that may be left out.
  std::u16string_view Peek() const { return line_.Token(next_); }

 private:
  const LevelLine& line_;
  // Token 0 is the keyword, so the arguments start at 1.
  size_t next_ = 1;
};

// Adds to the set without clearing it, and a name listed twice counts once. With the game's reader
// an unknown name puts 0 in the set.
void ReadNames(std::u16string_view list, ScriptName kind, ScriptNameReader& names, std::set<std::int32_t>& into) {
  Tokenizer items(list);
  while (const auto item = items.Next(u",")) {
    into.insert(names.Read(*item, kind));
  }
}

void ReadLots(std::u16string_view list, std::set<std::int32_t>& into) {
  for (const std::int32_t id : LockedLotList(list)) {
    into.insert(id);
  }
}

// The filter token of a wait, by the event it waits for.
void ReadFilter(C& command, std::u16string_view token, ScriptNameReader& names) {
  // Works from command.event, which must already be read: the same token is a list of buttons for
  // one event and a lot id or a goal number for another.
  switch (command.event) {
    case EVENT_BUTTON_PRESS:
      ReadNames(token, ScriptName::kButton, names, command.buttons);
      break;
    case EVENT_TAB_PRESS:
      command.tab = names.Read(token, ScriptName::kTab);
      break;
    case EVENT_GOAL_REACHED:
      command.goalNumber = WideToInt(token);
      break;
    case EVENT_LOT_CONSTRUCTION_START:
    case EVENT_LOT_CONSTRUCTION_FINISHED:
    case EVENT_LOT_DEMOLISH_START:
    case EVENT_LOT_DEMOLISH_FINISHED:
    case EVENT_LOT_UPGRADE_START:
    case EVENT_LOT_UPGRADE_FINISHED:
      command.lotId = WideToInt(token);
      break;
    case EVENT_LOT_SELECTED:
      ReadLots(token, command.lots);
      break;
    // The other events take no filter; a token given to them is dropped.
    default:
      break;
  }
}

void ReadField(C& command, F field, Tokens& tokens, ScriptNameReader& names) {
  switch (field) {
    case F::kSeconds:
      command.seconds = Real(tokens.Next());
      break;
    case F::kTab:
      command.tab = names.Read(tokens.Next(), ScriptName::kTab);
      break;
    case F::kOptionalButtonGroup:
      // Reading the empty token would overwrite the command's default group with whatever the
      // reader makes of an empty name, which is 0 in the game's map.
      if (!tokens.Peek().empty()) {
        command.buttonGroup = names.Read(tokens.Next(), ScriptName::kButtonGroup);
      }
      break;
    case F::kAllowedLots:
      command.lots.clear();
      // The list is taken only after the word allow_lot: "disable_lot_selection", "allow_lot",
      // "3,5" leaves lots 3 and 5, while the keyword alone leaves the set empty.
      if (EqualsNoCase(tokens.Peek(), kAllowLot)) {
        tokens.Next();
        ReadLots(tokens.Next(), command.lots);
      }
      break;
    case F::kTabButtons:
      command.tab = names.Read(tokens.Next(), ScriptName::kTab);
      ReadNames(tokens.Next(), ScriptName::kButton, names, command.buttons);
      break;
    case F::kArrowId:
      command.arrowId = WideToInt(tokens.Next());
      break;
    case F::kArrowKind:
      command.arrowKind = WideToInt(tokens.Next());
      break;
    case F::kX:
      command.x = Real(tokens.Next());
      break;
    case F::kY:
      command.y = Real(tokens.Next());
      break;
    case F::kLot:
      command.lotId = WideToInt(tokens.Next());
      break;
    case F::kText:
      command.text = tokens.Next();
      break;
    case F::kEventAndFilter:
      // The event has to come first, since ReadFilter chooses the meaning of the next token by it.
      command.event = names.Read(tokens.Next(), ScriptName::kEvent);
      ReadFilter(command, tokens.Next(), names);
      break;
  }
}

}  // namespace

std::span<const ScriptKeyword> ScriptKeywords() { return kKeywords; }

const ScriptKeyword* ScriptKeywordOf(std::u16string_view word) {
  const auto found = std::find_if(kKeywords.begin(), kKeywords.end(),
                                  [word](const ScriptKeyword& keyword) { return EqualsNoCase(word, keyword.keyword); });
  // Points into the static table, so the result stays valid and the caller must not free it.
  return found != kKeywords.end() ? &*found : nullptr;
}

std::span<const std::string_view> ScriptNameTable(ScriptName kind) {
  switch (kind) {
    case ScriptName::kTab:
      return kTabTokens;
    case ScriptName::kButtonGroup:
      return kButtonGroupTokens;
    case ScriptName::kButton:
      return kButtonTokens;
    case ScriptName::kEvent:
      return kEventTokens;
  }
  // Reached only by a value outside the enum; a new kind of name needs its own case above.
  return {};
}

// A line that is too short still gives a command, with its missing numbers read from empty tokens,
// and surplus tokens are ignored. For "spawn_arrow_pointer", 2, 1, 100, 50 the row's four fields
// give arrowId 2, arrowKind 1, x 100 and y 50.
std::optional<ScriptCommand> ParseScriptLine(const LevelLine& line, ScriptNameReader& names) {
  const ScriptKeyword* keyword = ScriptKeywordOf(line.Token(0));
  if (keyword == nullptr) {
    return std::nullopt;
  }
  ScriptCommand command;
  command.opcode = keyword->opcode;
  Tokens tokens(line);
  for (const F field : keyword->fields) {
    ReadField(command, field, tokens, names);
  }
  return command;
}
