// The level file: which file a level reads, its header, parameters, script
// and goals, and the per-level values taken from the parameter table once it
// is read.
#include <string>

#include "engine/core/DebugLog.h"

#include "engine/resources/Numeric.h"
#include "engine/resources/UnicodeText.h"
#include "engine/resources/WideText.h"
#include "engine/scene/Scene.h"
#include "engine/script/VariableStore.h"
#include "town/LevelFile.h"
#include "town/ParameterNames.h"
#include "town/Quillhaven.h"

namespace {

// A tag read as a count from 1: one below 1 (an absent tag included) is 1, and is stored so.
std::int32_t CountFromOne(std::u16string_view tag) {
  // Without a store the count is still 1, but nothing is written back.
  if (gVariableStore == nullptr) {
    return 1;
  }
  // The narrowing to 16 signed bits makes a stored 32768 or more negative, so 65535 reads as -1
  // and is reset to 1 below. The highest count returned is 32767.
  const auto value = static_cast<std::int16_t>(gVariableStore->GetTag(tag));
  if (value >= 1) {
    return value;
  }
  gVariableStore->SetTag(tag, 1);
  return 1;
}

// The time of a timed action and the share of it that one second is.
void SetDuration(std::array<float, kBankFloatCount>& fvars, BankFloat time, BankFloat rate, float seconds) {
  fvars[time] = seconds;
  // The rate lets progress be added per second without a division: 4 seconds give 0.25. A time of
  // zero or less gives a rate of 0 instead of a division by zero, while the time itself is stored
  // as it came.
  fvars[rate] = seconds > 0.0f ? 1.0f / seconds : 0.0f;
}

// The district that the current scene's name gives ("district%d"), else 0.
std::int32_t SceneDistrict() {
  if (gCurrentScene == nullptr) {
    return 0;
  }
  const std::u16string_view name = FileNamePart(gCurrentScene->SceneName());
  const auto at = FindNoCase(name, u"district");
  if (!at) {
    return 0;
  }
  // The number is read from the text right after the word, so "district3" gives 3. "district12"
  // lies outside 0 to 8 and falls back to 0, which keeps the result usable as a table index.
  const std::int32_t district = WideToInt(name.substr(*at + std::u16string_view(u"district").size()));
  return district >= 0 && district < kDistrictCount ? district : 0;
}

// Sets the flag of an unlock line's token; a token that is not of the
// keyword's table would index past the flags and is skipped.
template <typename Flags>
void Unlock(Flags& flags, const LevelLine& line, std::span<const std::string_view> table) {
  // The index comes from the keyword's table but is used on the flags, so it is checked against
  // the size of the flags too. A bad token costs one log line and the rest of the file is still
  // read.
  const auto index = TokenInTable(line.Token(1), table);
  if (!index || static_cast<std::size_t>(*index) >= flags.size()) {
    DebugLog(u"CQuillhaven::LoadLevelParameters - line %d: \"%s\" is nothing %s unlocks", line.number, line.Token(1),
             line.Token(0));
    return;
  }
  flags[static_cast<std::size_t>(*index)] = true;
}

}  // namespace

// The header, parameters, script and goals are read in turn from one open file, each reader going
// on where the one before stopped, so these calls can't be reordered. The parameter table is
// consulted only afterwards, because lines of the level file may have changed it.
void CQuillhaven::LoadLevel() {
  std::u16string path;
  if (sandboxMode) {
    ivars[iLevel] = sandboxLevel;
    path = FormatW(u"text\\sandbox_%d.csv", sandboxLevel);
  } else {
    // A profile that has no current level gets 1 stored here and so reads level_1.csv.
    ivars[iLevel] = CountFromOne(u"cur_level");
    path = FormatW(u"text\\level_%d.csv", ivars[iLevel]);
  }
  // A missing file reads as an empty one.
  const auto opened = OpenUnicodeText(path);
  ArchiveFile none({});
  ArchiveFile& file = opened ? *opened : none;
  const LevelHeader header = ReadLevelHeader(file, path);
  // The file already chosen stays the one read, whatever level it names.
  ivars[iLevel] = header.level.value_or(ivars[iLevel]);
  if (header.district) {
    ivars[iDistrict] = *header.district;
  } else {
    // The district indexes the town's tables: without one the scene's is played.
    ivars[iDistrict] = SceneDistrict();
    DebugLog(u"CQuillhaven::LoadLevel - %s names no district: district %d is played", path, ivars[iDistrict]);
  }
  LoadLevelParameters(file);
  LoadLevelScript(file);
  LoadLevelGoals(file);

  // LoadLevelParameters leaves -1 when no line names the days, and the table's default then
  // applies. A line that itself gives -1 has the same effect.
  if (ivars[iDaysForBonus] == -1) {
    ivars[iDaysForBonus] = TruncateTo<std::int32_t>(data.Parameter(kDefaultDaysForBonusParameter));
  }
  fvars[fDaysPerMonth] = data.Parameter(kMaxDaysPerMonthParameter);
  fvars[fTimePerDay] = data.Parameter(kMaxTimePerDayParameter);
  fvars[fLowMaterialsThreshold] = data.Parameter(kLowMaterialsThresholdParameter);
  fvars[fLowMoneyThreshold] = data.Parameter(kLowMoneyThresholdParameter);
  fvars[fLowWattsThreshold] = data.Parameter(kLowWattsThresholdParameter);
  fvars[fFlashTime] = data.Parameter(kResourceCounterFlashTimeParameter);
  fvars[fLotBuildTime] = data.Parameter(kLotBuildTimeParameter);
  fvars[fLotUpgradeTime] = data.Parameter(kLotUpgradeTimeParameter);
  fvars[fLotDemolishTime] = data.Parameter(kLotDemolishTimeParameter);
  fvars[fIconPopupDx] = data.Parameter(kIconPopupDxParameter);
  fvars[fIconPopupDy] = data.Parameter(kIconPopupDyParameter);
  fvars[fIconPopupTtl] = data.Parameter(kIconPopupTtlParameter);
  fvars[fNumberPopupDx] = data.Parameter(kNumberPopupDxParameter);
  fvars[fNumberPopupDy] = data.Parameter(kNumberPopupDyParameter);
  fvars[fNumberPopupTtl] = data.Parameter(kNumberPopupTtlParameter);
  SetDuration(fvars, fMaterialsTime, fMaterialsRate, data.Parameter(kBuyMaterialsMaxTimeParameter));
  SetDuration(fvars, fDistrictUpgradeTime, fDistrictUpgradeRate,
              data.Parameter(kBuyDistrictUpgradeMaxTimeParameter));
  SetDuration(fvars, fResearchTime, fResearchRate, data.Parameter(kResearchGreentechMaxTimeParameter));
  SetDuration(fvars, fCreditSaleTime, fCreditSaleRate, data.Parameter(kSellEnergyCreditsMaxTimeParameter));
  // A district missing from the table leaves both maxima as they were before the load.
  if (const auto district = data.districtParameters.find(ivars[iDistrict]);
      district != data.districtParameters.end()) {
    fvars[fMaxHappiness] = district->second.happinessMax;
    fvars[fMaxEnvironment] = district->second.environmentMax;
  }
  // The real and the shown amount start equal, so the counters open on the right figure with no
  // difference to make up.
  fvars[fMaterials] = fvars[fShownMaterials] = data.Parameter(kStartMaterialsParameter);
  fvars[fMoney] = fvars[fShownMoney] = data.Parameter(kStartMoneyParameter);
  fvars[fEnergyCredits] = fvars[fShownEnergyCredits] = data.Parameter(kStartWattageParameter);
  InitVehicleSpawn();
  ivars[iStarBonus] = TruncateTo<std::int32_t>(data.Parameter(kMaxStarBonusParameter));
  // The tag's name holds the district, for example d_3_num_visits for district 3, so the district
  // must be settled first. ShowDistrictScenery later uses this count as the green stage.
  ivars[iDistrictVisits] = CountFromOne(FormatW(u"d_%d_num_visits", ivars[iDistrict]));
}

void CQuillhaven::LoadLevelParameters(ArchiveFile& file) {
  using K = LevelParameterKeyword;
  // Set by the level's parameters when they name the days.
  ivars[iDaysForBonus] = -1;
  LevelLine line;
  // The loop ends at the script marker or at the end of the file. The marker line is consumed
  // here, so LoadLevelScript starts with the line after it.
  while (ReadLevelLine(file, line) && !line.Is(kLevelScriptMarker)) {
    const std::u16string_view value = line.Token(1);
    switch (const K keyword = ParameterKeywordOf(line.Token(0))) {
      case K::kGiveGreentech:
        // A given technology needs both flags, unlocked and researched. Each call checks the token
        // by itself, so a bad one is logged twice.
        Unlock(greenTechUnlocked, line, UnlockTable(keyword));
        Unlock(greenTechResearched, line, UnlockTable(keyword));
        break;
      case K::kUnlockDistrictUpgrade:
        Unlock(districtUpgradeUnlocked, line, UnlockTable(keyword));
        break;
      case K::kUnlockNaturalStructure:
        Unlock(natureUnlocked, line, UnlockTable(keyword));
        break;
      case K::kGiveSmartGrid:
        Unlock(smartGridUnlocked, line, UnlockTable(keyword));
        break;
      case K::kSetDayBonus:
        ivars[iDaysForBonus] = WideToInt(value);
        break;
      case K::kLockLot:
        // The ids are only collected here. The constructor locks the lots once their saved state
        // is in place, and passes over an id that no lot has.
        for (const std::int32_t id : LockedLotList(value)) {
          lockedLotIds.push_back(id);
        }
        break;
      case K::kOverride:
        if (value.empty()) {
          DebugLog(u"CQuillhaven::LoadLevelParameters - line %d: %s has no value", line.number, line.Token(0));
        } else {
          // The line's first word is the parameter's name, so the level's value replaces the one
          // in the table and is what LoadLevel reads afterwards.
          data.parameters.Set(line.Token(0), static_cast<float>(WideToDouble(value)));
        }
        break;
    }
  }
}

// Reads the rest of the file, so it must come last. A line with an unknown keyword, or one that
// ReadGoalLine can't turn into a goal, is reported and isn't counted.
void CQuillhaven::LoadLevelGoals(ArchiveFile& file) {
  ivars[iGoalsLeft] = 0;
  LevelLine line;
  while (ReadLevelLine(file, line)) {
    const GoalKeyword* keyword = GoalKeywordOf(line.Token(0));
    std::optional<LevelGoal> goal;
    if (keyword != nullptr) {
      goal = ReadGoalLine(line, *keyword, data.tokens, data.goalTexts);
    }
    if (!goal) {
      ReportUnparsedGoal(line.Token(0));
      continue;
    }
    if (goal->type == LevelGoal::kResearchGreentech) {
      // A goal to research a technology also unlocks it, even if no parameter line did.
      greenTechUnlocked[static_cast<std::size_t>((*goal)[LevelGoal::kGreenTech])] = true;
    } else if (goal->type == LevelGoal::kRaiseHappinessLevel) {
      bvars[bHasHappinessGoal] = true;
      // There is one target for the whole level: with two happiness goals, the later line's
      // percentage stays.
      fvars[fHappinessGoalPercent] = static_cast<float>((*goal)[LevelGoal::kHappinessTarget]);
    } else if (goal->type == LevelGoal::kRaiseEnvironmentLevel) {
      bvars[bHasEnvironmentGoal] = true;
      fvars[fEnvironmentGoalPercent] = static_cast<float>((*goal)[LevelGoal::kEnvironmentTarget]);
    }
    ++ivars[iGoalsLeft];
    // The goal is moved from here, so whatever needs its type or values has to come before this
    // line.
    goals.push_back(std::move(*goal));
  }
  fvars[fLevelProgress] = 0.0f;
  if (!goals.empty()) {
    // Four goals give 0.25 each. With no goals the division is skipped and the old share stays.
    fvars[fProgressPerGoal] = 1.0f / static_cast<float>(goals.size());
  }
}
