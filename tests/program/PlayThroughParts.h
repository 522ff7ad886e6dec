#pragma once

// What the play-through's reader, its steps and its conditions share.

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/Rect.h"
#include "tests/program/GameRun.h"
#include "tests/program/PlayThrough.h"

class CLot;
class CQuillhaven;

// A slot file's variables as text: "tag <name>" and "state <name>" to their values.
using SlotContents = std::map<std::string, std::string>;

struct PlayThrough::Memory {
  std::map<int, SlotContents> remembered;
  // The boxes answered whenever they come up, and the button that answers each.
  std::vector<std::pair<std::int16_t, int>> meanwhile;
};

namespace playthrough {

using Condition = std::function<bool(Screen&)>;

// One line of a script: where it stands ("file:line") and its words.
struct ScriptLine {
  std::string where;
  std::string text;
  std::vector<std::string> words;
  // The line's text after its first n words.
  std::string RestAfter(std::size_t n) const;
};

struct StepContext {
  GameRun& run;
  PlayThrough::Memory& memory;
};

// Puts the line's steps on the run; an error (without the place) when the
// line is no step the reader knows or its words do not fit it.
std::optional<std::string> AddStep(const ScriptLine& line, StepContext& context);

// The condition the words name ("lot 5 idle", "district 7"); nullptr and the error otherwise.
Condition ReadCondition(std::span<const std::string> words, std::string& error);

// A whole number of the words; nothing when it is none.
std::optional<std::int32_t> Number(std::string_view word);
// The number of a token of the game's vocabulary in that table, or a plain number.
std::optional<std::int32_t> TokenNumber(std::span<const std::string_view> table, std::int32_t first,
                                        std::string_view word);

// The running town, or nullptr while no district is current.
CQuillhaven* Town();
// The box of that type is up and takes input.
bool BoxIsUp(std::int16_t type);
// A box's type by the name the scripts give it ("score", "menu", "clue").
std::optional<std::int16_t> BoxType(std::string_view name);
// A box's button by its name ("ok", "continue", "quit") or number.
std::optional<int> BoxButtonIndex(std::int16_t type, std::string_view name);

// Whether a click there reaches that lot: it is the first lot whose picture
// takes the point, and the desk and the menu button lie elsewhere.
bool ClickPicks(CQuillhaven& town, CLot& lot, int x, int y);

// Where a click picks what is named; nothing while it is not on the screen.
// The lot: a point of its picture that no lot before it and no part of the desk takes.
std::optional<platform::Point> LotPlace(std::int32_t id);
// A shown button of the desk's open tab row, enabled or not.
std::optional<platform::Point> ShownButtonPlace(std::int32_t id);
// A shown, enabled button of the desk's open tab row.
std::optional<platform::Point> DeskButtonPlace(std::int32_t id);
std::optional<platform::Point> TabPlace(std::int32_t tab);
std::optional<platform::Point> BoxButtonPlace(int index);
// A hot spot or picture of the current scene, by its name.
std::optional<platform::Point> SceneObjectPlace(std::u16string_view name);

// The slot file's variables as it stands on disk; empty when it cannot be loaded.
SlotContents ReadSlot(std::int16_t slot);

}  // namespace playthrough
