/*
 * Cuts a level file into token lines and gives meaning to the words in them. ReadLevelLine is the
 * step through the file; ReadLevelHeader uses it to consume everything up to the parameters
 * marker, so it has to run before the later sections are read from the same file. The other
 * functions work on words and lines already read and do not touch the file. For a goal,
 * GoalKeywordOf finds the keyword's entry, and that entry's field list tells ReadGoalLine how to
 * read the tokens; the goal texts must be loaded by then.
 */
#include "town/LevelFile.h"

#include <algorithm>
#include <string>

#include "engine/core/DebugLog.h"
#include "engine/resources/AssetProblems.h"
#include "engine/resources/UnicodeText.h"
#include "engine/resources/WideText.h"

namespace {

using F = GoalField;

// The field lists are in token order: field i is read from token i + 1. For
// "upgrade_any_structure_in_group" token 1 is the group, 2 the count, 3 the upgrade, 4 the second
// count and 5 the text. Changing a list changes the file format of that goal.
const std::array<GoalKeyword, 15> kGoalKeywords = {{
    {u"build_structure", LevelGoal::kBuildStructure, false, {F::kStructure, F::kCount, F::kText, F::kUseVar}},
    {u"build_structure_from_group", LevelGoal::kBuildStructureFromGroup, false,
     {F::kGroup, F::kCount, F::kText, F::kUseVar}},
    {u"build_diff_structure_from_group", LevelGoal::kBuildDiffStructureFromGroup, false,
     {F::kGroup, F::kCount, F::kText, F::kUseVar}},
    {u"buy_materials", LevelGoal::kBuyMaterials, false, {F::kCount, F::kText, F::kUseVar}},
    {u"demolish_structure", LevelGoal::kDemolishStructure, false, {F::kGroup, F::kCount, F::kText, F::kUseVar}},
    {u"examine_structure", LevelGoal::kExamineStructure, false, {F::kGroup, F::kCount, F::kText, F::kUseVar}},
    {u"upgrade_structure", LevelGoal::kUpgradeStructure, false,
     {F::kStructure, F::kUpgrade, F::kCount, F::kText, F::kUseVar}},
    {u"upgrade_any_structure_in_group", LevelGoal::kUpgradeAnyStructureInGroup, false,
     {F::kGroup, F::kCount, F::kUpgrade, F::kSecondCount, F::kText, F::kUseVar}},
    {u"apply_any_upgrade", LevelGoal::kApplyAnyUpgrade, true, {F::kGroup, F::kCount, F::kText}},
    {u"purchase_district_upgrade", LevelGoal::kPurchaseDistrictUpgrade, false, {F::kDistrictUpgrade, F::kText}},
    {u"research_greentech", LevelGoal::kResearchGreentech, false, {F::kGreenTech, F::kText}},
    {u"reach_daily_income", LevelGoal::kReachDailyIncome, false, {F::kIncome, F::kText}},
    {u"reach_daily_energy_credits", LevelGoal::kReachDailyEnergyCredits, false, {F::kCredits, F::kText}},
    {u"raise_happiness_level", LevelGoal::kRaiseHappinessLevel, false, {F::kHappiness, F::kText}},
    {u"raise_environment_level", LevelGoal::kRaiseEnvironmentLevel, false, {F::kEnvironment, F::kText}},
}};

bool Matches(std::u16string_view word, std::u16string_view keyword, bool exactCase) {
  return exactCase ? word == keyword : EqualsNoCase(word, keyword);
}

// A count that the tally counts down to 0 and divides by starts at 1 at least.
std::int32_t CountOf(std::u16string_view token) {
  // Zero and negative counts are raised to 1, so "0" and "-2" both give a goal that takes one
  // step.
  const std::int32_t count = WideToInt(token);
  if (count >= 1) {
    return count;
  }
  DebugLog(u"CQuillhaven::LoadLevelGoals : a count of %d reads as 1", count);
  return 1;
}

}  // namespace

bool LevelLine::Is(std::u16string_view keyword) const { return !tokens.empty() && EqualsNoCase(tokens[0], keyword); }

bool ReadLevelLine(ArchiveFile& file, LevelLine& line) {
  while (ReadLine(line.text, kLevelLineUnits, file)) {
    // Taken from the file's own counter, so skipped lines are included and reports name the real
    // line.
    line.number = file.LineNumber();
    // The caller reuses one LevelLine, and the old tokens are views into text that has just been
    // replaced; they must go before new ones are added.
    line.tokens.clear();
    Tokenizer fields(line.text);
    while (const auto token = fields.Next(u"\t")) {
      line.tokens.push_back(*token);
    }
    // A line of nothing but tabs yields no tokens, so the emptiness test also guards the access to
    // the first one.
    if (!line.tokens.empty() && !line.tokens[0].starts_with(u'#')) {
      return true;
    }
  }
  return false;
}

LevelHeader ReadLevelHeader(ArchiveFile& file, std::u16string_view path) {
  LevelHeader header;
  LevelLine line;
  // The line is read before it is compared, so the marker itself is consumed and the next read
  // gives the first line of the parameters.
  while (ReadLevelLine(file, line) && !line.Is(kLevelParametersMarker)) {
    const std::u16string_view value = line.Token(1);
    if (line.Is(u"level")) {
      header.level = WideToInt(value);
    } else if (line.Is(u"district")) {
      // The keyword matches in any case, but the district token must match exactly. A later
      // "district" line replaces an earlier one, even with none if its token is unknown.
      header.district = TokenInTable(value, kDistrictTokens);
      // Set whether or not the token was found, so the entry's position is known for a bad one
      // too.
      header.districtLine = line.number;
      if (!header.district) {
        ReportAssetProblem(AssetProblem::kBadLine,
                           FormatW(u"no district \"%s\": the district of the scene is played", value),
                           AssetPlace{path, line.number});
      }
    }
  }
  return header;
}

std::u16string DistrictScenePath(std::int32_t district) { return FormatW(u"scenes\\district%d.qvf", district); }

std::optional<std::int32_t> TokenInTable(std::u16string_view token, std::span<const std::string_view> table) {
  for (std::size_t i = 0; i < table.size(); ++i) {
    // Both ends are passed, so lengths must agree and a mere prefix does not match. The cast keeps
    // a table byte above 127 from turning negative where char is signed.
    if (std::equal(token.begin(), token.end(), table[i].begin(), table[i].end(),
                   [](char16_t a, char b) { return a == static_cast<unsigned char>(b); })) {
      return static_cast<std::int32_t>(i);
    }
  }
  return std::nullopt;
}

LevelParameterKeyword ParameterKeywordOf(std::u16string_view word) {
  using K = LevelParameterKeyword;
  // The words compared with EqualsNoCase match in any case, unlike "lock_lot" further down:
  // "GIVE_GREENTECH" is the keyword, while "LOCK_LOT" comes out as an override.
  if (EqualsNoCase(word, u"give_greentech")) {
    return K::kGiveGreentech;
  }
  if (EqualsNoCase(word, u"unlock_district_upgrade")) {
    return K::kUnlockDistrictUpgrade;
  }
  if (EqualsNoCase(word, u"unlock_natural_structure")) {
    return K::kUnlockNaturalStructure;
  }
  if (EqualsNoCase(word, u"give_smart_grid")) {
    return K::kGiveSmartGrid;
  }
  if (EqualsNoCase(word, u"set_day_bonus")) {
    return K::kSetDayBonus;
  }
  // Only this spelling locks lots: any other is a parameter of its own.
  if (word == u"lock_lot") {
    return K::kLockLot;
  }
  // There is no error result: a misspelt keyword also ends up here and is treated as a parameter
  // name.
  return K::kOverride;
}

std::span<const std::string_view> UnlockTable(LevelParameterKeyword keyword) {
  switch (keyword) {
    case LevelParameterKeyword::kGiveGreentech:
      return kGreenTechTokens;
    case LevelParameterKeyword::kUnlockDistrictUpgrade:
      return kDistrictUpgradeTokens;
    case LevelParameterKeyword::kUnlockNaturalStructure:
      return kNatureTokens;
    case LevelParameterKeyword::kGiveSmartGrid:
      return kSmartGridTokens;
    // Covers the day bonus, the lot lock and overrides, whose values are not tokens of a table.
    default:
      return {};
  }
}

std::vector<std::int32_t> LockedLotList(std::u16string_view list) {
  std::vector<std::int32_t> ids;
  Tokenizer items(list);
  while (const auto item = items.Next(u",")) {
    // Order and repeats are kept and no id is checked: "4,7,7" gives 4, 7, 7.
    ids.push_back(WideToInt(*item));
  }
  return ids;
}

const GoalKeyword* GoalKeywordOf(std::u16string_view word) {
  const auto found = std::find_if(kGoalKeywords.begin(), kGoalKeywords.end(), [word](const GoalKeyword& keyword) {
    return Matches(word, keyword.keyword, keyword.exactCase);
  });
  // Points into the constant table, so it stays valid while the program runs and the caller does
  // not own it.
  return found != kGoalKeywords.end() ? &*found : nullptr;
}

std::span<const std::string_view> GoalFieldTable(GoalField field) {
  switch (field) {
    case F::kStructure:
      return kStructureTokens;
    case F::kGroup:
      return kGroupTokens;
    case F::kUpgrade:
      return kUpgradeTokens;
    case F::kDistrictUpgrade:
      return kDistrictUpgradeTokens;
    case F::kGreenTech:
      return kGreenTechTokens;
    case F::kUseVar:
      return kUseVarTokens;
    // The counts, the four targets and the text have no table. ReadGoalLine itself asks only for
    // the district upgrade and green tech tables and looks the other tokens up in the token map.
    default:
      return {};
  }
}

std::optional<LevelGoal> ReadGoalLine(const LevelLine& line, const GoalKeyword& keyword, TokenMap& tokens,
                                      const std::map<std::u16string, std::u16string, std::less<>>& goalTexts) {
  LevelGoal goal;
  goal.type = keyword.type;
  for (std::size_t i = 0; i < keyword.fields.size(); ++i) {
    // The offset of 1 steps over the keyword. A line that is too short gives empty tokens for its
    // missing fields instead of an access past the end.
    const std::u16string_view token = line.Token(i + 1);
    switch (keyword.fields[i]) {
      case F::kStructure:
        goal[LevelGoal::kStructure] = tokens[token];
        break;
      case F::kGroup:
        goal[LevelGoal::kGroup] = tokens[token];
        break;
      case F::kUpgrade:
        goal[LevelGoal::kUpgrade] = tokens[token];
        break;
      case F::kDistrictUpgrade:
      case F::kGreenTech: {
        // An index into the town's unlock arrays: only a token of the right table serves.
        const auto index = TokenInTable(token, GoalFieldTable(keyword.fields[i]));
        // The whole goal is dropped, because a number from another table could point at the wrong
        // entry or past the end of the arrays.
        if (!index) {
          return std::nullopt;
        }
        goal[keyword.fields[i] == F::kGreenTech ? LevelGoal::kGreenTech : LevelGoal::kDistrictUpgrade] = *index;
        break;
      }
      case F::kCount:
        // Target and counter start equal: a token "3" sets both to 3, and the tally can count down
        // while the target keeps the full amount.
        goal[LevelGoal::kCount] = goal[LevelGoal::kCounter] = CountOf(token);
        break;
      case F::kSecondCount:
        goal[LevelGoal::kSecondCount] = goal[LevelGoal::kSecondCounter] = CountOf(token);
        break;
      case F::kIncome:
        // The targets are taken as written, without the lower limit of 1 that counts have.
        goal[LevelGoal::kIncomeTarget] = WideToInt(token);
        break;
      case F::kCredits:
        goal[LevelGoal::kCreditsTarget] = WideToInt(token);
        break;
      case F::kHappiness:
        goal[LevelGoal::kHappinessTarget] = WideToInt(token);
        break;
      case F::kEnvironment:
        goal[LevelGoal::kEnvironmentTarget] = WideToInt(token);
        break;
      case F::kText:
        // An unknown text key does not stop the goal: it is made with an empty text.
        if (const auto text = goalTexts.find(token); text != goalTexts.end()) {
          goal.display_text = text->second;
        }
        break;
      case F::kUseVar:
        // The last token may be left out, and the goal's text then takes no counters.
        goal.usevar_option = token.empty() ? LevelGoal::kUseVarNone : tokens[token];
        break;
    }
  }
  // These corrections must follow the loop, since the count field has already copied the count
  // into the counter. An upgrade goal for 3 ends with a count of 3 and a counter of 0.
  if (goal.type == LevelGoal::kUpgradeStructure) {
    // This counter counts the upgrades up.
    goal[LevelGoal::kCounter] = 0;
  } else if (goal.type == LevelGoal::kApplyAnyUpgrade) {
    // This keyword has no field for the option, so it is fixed here and the text shows the first
    // counter.
    goal.usevar_option = LevelGoal::kUseVar1;
  }
  return goal;
}

void ReportUnparsedGoal(std::u16string_view keyword) {
  DebugLog(u"CQuillhaven::LoadLevelGoals :\n\t***** WARNING ***** could not parse command: %s", keyword);
}
