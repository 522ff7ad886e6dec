#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "town/LevelFile.h"
#include "town/ScriptCommand.h"

// The level script's lines: a keyword, then the tokens its command takes, in
// order. Names are the token vocabulary's, integers read their leading
// digits (a missing one reads 0), lists are one token cut at commas, and a
// command string is one whole token.

// What follows a keyword, in order.
enum class ScriptField {
  kSeconds,              // a real
  kTab,                  // a tab token
  kOptionalButtonGroup,  // a button-group token; -1 when the line ends before it
  kAllowedLots,          // "allow_lot" and then a list of lot ids; no lots without it
  kTabButtons,           // a tab token, then a list of button tokens
  kArrowId,              // an integer
  kArrowKind,            // an integer
  kX,                    // a real
  kY,                    // a real
  kLot,                  // an integer
  kText,                 // a command string
  kEventAndFilter,       // an event token, then the filter that event takes
};

// The kinds of name a script line holds.
enum class ScriptName { kTab, kButtonGroup, kButton, kEvent };

struct ScriptKeyword {
  std::u16string_view keyword;
  ScriptCommand::Opcode opcode;
  std::vector<ScriptField> fields;
};

// Every keyword, compared without regard to case.
std::span<const ScriptKeyword> ScriptKeywords();
// The keyword's entry; null for a word that is none.
const ScriptKeyword* ScriptKeywordOf(std::u16string_view word);
// The token table a kind of name belongs to.
std::span<const std::string_view> ScriptNameTable(ScriptName kind);

// How a line's names become numbers: the game reads them through its token
// map; the data check's reader also looks at each name it is given.
class ScriptNameReader {
 public:
  virtual ~ScriptNameReader() = default;
  virtual std::int32_t Read(std::u16string_view name, ScriptName kind) = 0;
};

// The game's reader: the town's token map, in which an unknown name reads 0.
class TokenMapNames : public ScriptNameReader {
 public:
  explicit TokenMapNames(TokenMap& tokens) : tokens_(tokens) {}
  std::int32_t Read(std::u16string_view name, ScriptName) override { return tokens_[name]; }

 private:
  TokenMap& tokens_;
};

// The command of a script line; none when its keyword is none of the script's.
std::optional<ScriptCommand> ParseScriptLine(const LevelLine& line, ScriptNameReader& names);
