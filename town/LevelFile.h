#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/resources/ArchiveFile.h"
#include "town/LevelGoal.h"
#include "town/TokenVocabulary.h"

// A level file ("text\level_%d.csv", "text\sandbox_%d.csv"): UTF-16 lines of
// tab-separated tokens in sections, the header first, then the parameters
// ("@level_parameters"), the script ("@level_script") and the goals
// ("@level_goals"). Lines without a first token or starting with "#" are
// skipped. Each section ends at its own marker only: a later section's
// marker met early is a line of the section being read.

inline constexpr size_t kLevelLineUnits = 512;
inline constexpr std::u16string_view kLevelParametersMarker = u"@level_parameters";
inline constexpr std::u16string_view kLevelScriptMarker = u"@level_script";
inline constexpr std::u16string_view kLevelGoalsMarker = u"@level_goals";

// One line of a level file that is not skipped, cut into its tokens at tabs
// (runs of tabs make no empty token); the tokens point into text.
struct LevelLine {
  std::u16string text;
  std::vector<std::u16string_view> tokens;
  size_t number = 0;  // from 1

  std::u16string_view Token(size_t index) const {
    return index < tokens.size() ? tokens[index] : std::u16string_view();
  }
  bool Is(std::u16string_view keyword) const;
};

// The next line that is not skipped; false at the end of the file.
bool ReadLevelLine(ArchiveFile& file, LevelLine& line);

// What the header says; none for what it does not name.
struct LevelHeader {
  std::optional<std::int32_t> level;
  // Only a district token names a district.
  std::optional<std::int32_t> district;
  // The line of the "district" entry, from 1.
  size_t districtLine = 0;
};

// Reads the header from the open file up to its "@level_parameters" line (or
// the end), leaving the file at the next section. A "district" entry whose
// token is no district is reported.
LevelHeader ReadLevelHeader(ArchiveFile& file, std::u16string_view path);

// The scene file of a district.
std::u16string DistrictScenePath(std::int32_t district);

// The number of a token within one token table (from 0), or none when the
// token is not one of the table's: how a token that serves as an index is read.
std::optional<std::int32_t> TokenInTable(std::u16string_view token, std::span<const std::string_view> table);

// The keywords of the parameters section; any other word overrides the parameter of that name.
enum class LevelParameterKeyword {
  kGiveGreentech,
  kUnlockDistrictUpgrade,
  kUnlockNaturalStructure,
  kGiveSmartGrid,
  kSetDayBonus,
  kLockLot,
  kOverride,
};
LevelParameterKeyword ParameterKeywordOf(std::u16string_view word);
// The table whose token an unlock keyword takes; empty for the other keywords.
std::span<const std::string_view> UnlockTable(LevelParameterKeyword keyword);
// The lot ids of a "lock_lot" list, in order.
std::vector<std::int32_t> LockedLotList(std::u16string_view list);

// The tokens that follow a goal keyword, in order.
enum class GoalField {
  kStructure,
  kGroup,
  kUpgrade,
  kDistrictUpgrade,
  kGreenTech,
  kCount,
  kSecondCount,
  kIncome,
  kCredits,
  kHappiness,
  kEnvironment,
  kText,
  kUseVar,  // optional, last
};
struct GoalKeyword {
  std::u16string_view keyword;
  LevelGoal::Type type;
  // "apply_any_upgrade" matches in this lower case only.
  bool exactCase;
  std::vector<GoalField> fields;
};
// The goal keyword of the word; null for an unknown one.
const GoalKeyword* GoalKeywordOf(std::u16string_view word);
// The table whose token a goal field takes ("ANY" aside); empty for numbers and texts.
std::span<const std::string_view> GoalFieldTable(GoalField field);

// The goal of a goal line with a known keyword, its texts from the goal-text
// table. None when it names a district upgrade or a green tech that is not
// one (reported through DebugLog as an unknown keyword is).
std::optional<LevelGoal> ReadGoalLine(const LevelLine& line, const GoalKeyword& keyword, TokenMap& tokens,
                                      const std::map<std::u16string, std::u16string, std::less<>>& goalTexts);
// The warning of a goal line that makes no goal.
void ReportUnparsedGoal(std::u16string_view keyword);
