// The level's goals: their tally after what the lots and the town did, the
// undo of a demolished lot's progress, the targets at the level's start, the
// level's finish and its score.
#include <algorithm>
#include <cstddef>
#include <limits>
#include <vector>

#include "engine/core/DebugLog.h"
#include "engine/resources/Numeric.h"
#include "engine/script/VariableStore.h"
#include "engine/sound/SoundManager.h"
#include "town/GameEvents.h"
#include "town/Lot.h"
#include "town/LotSounds.h"
#include "town/ParameterNames.h"
#include "town/Quillhaven.h"

namespace {

using G = LevelGoal;

// The park's and the path's groups, which the district representative recommends.
constexpr std::int32_t kNatureParkGroup = 20;
constexpr std::int32_t kNaturePathGroup = 21;

// What one call of the tally keeps.
struct Tally {
  // The goals completed, in goal order.
  std::vector<std::int32_t> completed;
  bool progressChanged = false;
  std::int32_t matched = -1;
  // The part of the goal advanced last that is done.
  float partial = 0.0f;
};

// The share of the level that a counted goal has done.
float CountedShare(const CQuillhaven& town, const LevelGoal& goal) {
  const std::int32_t count = goal[G::kCount];
  if (count < 1) {
    return 0.0f;
  }
  return town.fvars[fProgressPerGoal] * static_cast<float>(count - goal[G::kCounter]) / static_cast<float>(count);
}

void Achieve(CQuillhaven& town, std::size_t number, Tally& tally) {
  town.goals[number].achieved = true;
  --town.ivars[iGoalsLeft];
  tally.completed.push_back(static_cast<std::int32_t>(number));
}

bool Open(const LevelGoal& goal, std::int32_t type) { return goal.type == type && !goal.achieved; }

// An index that a goal holds from its file or a save, checked against its flags.
template <typename Flags>
bool FlagSet(const Flags& flags, std::int32_t index) {
  return index >= 0 && static_cast<std::size_t>(index) < flags.size() && flags[static_cast<std::size_t>(index)];
}

// The goal whose counter a lot's work took down is the matched one; an open
// goal shows its share, or is met at 0, which ends the scan (true).
bool CountedDown(CQuillhaven& town, std::size_t number, Tally& tally) {
  LevelGoal& goal = town.goals[number];
  tally.matched = static_cast<std::int32_t>(number);
  if (goal.achieved) {
    return false;
  }
  tally.progressChanged = true;
  if (goal[G::kCounter] <= 0) {
    Achieve(town, number, tally);
    return true;
  }
  tally.partial = CountedShare(town, goal);
  return false;
}

// Kind 0: a structure stands on the lot.
void TallyBuilt(CQuillhaven& town, const CLot& lot, Tally& tally) {
  for (std::size_t i = 0; i < town.goals.size(); ++i) {
    LevelGoal& goal = town.goals[i];
    if ((goal.type == G::kBuildStructure && goal[G::kStructure] == lot.GetStructure()) ||
        (goal.type == G::kBuildStructureFromGroup && goal[G::kGroup] == lot.GetGroup())) {
      --goal[G::kCounter];
      if (CountedDown(town, i, tally)) {
        break;
      }
    } else if (goal.type == G::kBuildDiffStructureFromGroup && goal[G::kGroup] == lot.GetGroup()) {
      // Only a structure the goal has not counted yet counts.
      const auto [entry, first] = goal.ids.try_emplace(lot.GetStructure(), 0);
      ++entry->second;
      if (first) {
        --goal[G::kCounter];
        if (!goal.achieved) {
          tally.progressChanged = true;
          if (goal[G::kCounter] <= 0) {
            Achieve(town, i, tally);
            tally.partial = 0.0f;
          } else {
            tally.partial = CountedShare(town, goal);
          }
        }
      }
      tally.matched = static_cast<std::int32_t>(i);
      break;
    }
  }
}

// Kind 4: a structure came down.
void TallyDemolished(CQuillhaven& town, const CLot& lot, Tally& tally) {
  for (std::size_t i = 0; i < town.goals.size(); ++i) {
    LevelGoal& goal = town.goals[i];
    if (Open(goal, G::kDemolishStructure) && goal[G::kGroup] == lot.GetGroup() && --goal[G::kCounter] <= 0) {
      Achieve(town, i, tally);
      return;
    }
  }
}

// Kind 5: the lot was selected.
void TallyExamined(CQuillhaven& town, const CLot& lot, Tally& tally) {
  for (std::size_t i = 0; i < town.goals.size(); ++i) {
    LevelGoal& goal = town.goals[i];
    if (!Open(goal, G::kExamineStructure) || goal[G::kGroup] != lot.GetGroup()) {
      continue;
    }
    --goal[G::kCounter];
    tally.progressChanged = true;
    if (goal[G::kCounter] <= 0) {
      Achieve(town, i, tally);
      return;
    }
    tally.partial = CountedShare(town, goal);
  }
}

// Kind 6: an upgrade was applied to the lot.
void TallyUpgraded(CQuillhaven& town, const CLot& lot, Tally& tally) {
  const std::int32_t upgrade = lot.GetUpgradeInProgress();
  for (std::size_t i = 0; i < town.goals.size(); ++i) {
    LevelGoal& goal = town.goals[i];
    const auto number = static_cast<std::int32_t>(i);
    if (goal.type == G::kUpgradeStructure &&
        (goal[G::kStructure] == -1 || goal[G::kStructure] == lot.GetStructure())) {
      if (goal[G::kUpgrade] == -1) {
        // Any upgrades: the count is reached on one lot.
        if (++goal.tally[lot.LotId()] == goal[G::kCount]) {
          ++goal[G::kCounter];
          tally.matched = number;
          if (!goal.achieved) {
            Achieve(town, i, tally);
            tally.progressChanged = true;
            break;
          }
        }
      } else if (goal[G::kUpgrade] == upgrade) {
        ++goal[G::kCounter];
        tally.matched = number;
        if (!goal.achieved) {
          Achieve(town, i, tally);
          tally.progressChanged = true;
        }
        break;
      }
    } else if ((goal.type == G::kUpgradeAnyStructureInGroup || goal.type == G::kApplyAnyUpgrade) &&
               (goal[G::kGroup] == -1 || goal[G::kGroup] == lot.GetGroup())) {
      if (goal.type == G::kApplyAnyUpgrade) {
        --goal[G::kCounter];
      } else if (goal[G::kUpgrade] == -1) {
        // Any upgrades: a lot counts once it has the second count of them.
        if (++goal.tally[lot.LotId()] == goal[G::kSecondCount]) {
          --goal[G::kCounter];
        }
      } else if (goal[G::kUpgrade] == upgrade) {
        --goal[G::kCounter];
      } else {
        continue;
      }
      if (CountedDown(town, i, tally)) {
        break;
      }
    }
  }
}

// Kinds 9 and 11: every open goal whose upgrade is bought, or whose technology is researched, is met.
void TallyPurchases(CQuillhaven& town, std::int32_t type, Tally& tally) {
  for (std::size_t i = 0; i < town.goals.size(); ++i) {
    const LevelGoal& goal = town.goals[i];
    if (!Open(goal, type)) {
      continue;
    }
    const bool met = type == G::kPurchaseDistrictUpgrade
                         ? FlagSet(town.districtUpgradeBought, goal[G::kDistrictUpgrade])
                         : FlagSet(town.greenTechResearched, goal[G::kGreenTech]);
    if (met) {
      Achieve(town, i, tally);
    }
  }
  if (type == G::kResearchGreentech && !tally.completed.empty()) {
    town.ivars[iResearchTech] = -1;
  }
  tally.progressChanged = !tally.completed.empty();
}

// Kinds 12 and 13: the daily income and the daily energy credits.
void TallyIncome(CQuillhaven& town, Tally& tally) {
  for (std::size_t i = 0; i < town.goals.size(); ++i) {
    const LevelGoal& goal = town.goals[i];
    if ((Open(goal, G::kReachDailyIncome) &&
         static_cast<float>(goal[G::kIncomeTarget]) <= town.fvars[fDailyIncome]) ||
        (Open(goal, G::kReachDailyEnergyCredits) &&
         static_cast<float>(goal[G::kCreditsTarget]) <= town.fvars[fDailyEnergyCredits])) {
      Achieve(town, i, tally);
    }
  }
  tally.progressChanged = !tally.completed.empty();
}

// Kinds 14 and 15: the first open goal of the meter.
void TallyMeter(CQuillhaven& town, std::int32_t type, Tally& tally) {
  const bool happiness = type == G::kRaiseHappinessLevel;
  const auto open = std::find_if(town.goals.begin(), town.goals.end(),
                                 [type](const LevelGoal& goal) { return Open(goal, type); });
  if (open == town.goals.end()) {
    return;
  }
  const float percent = happiness ? town.HappinessPercent() : town.EnvironmentPercent();
  const auto target = static_cast<float>((*open)[happiness ? G::kHappinessTarget : G::kEnvironmentTarget]);
  tally.progressChanged = true;
  if (percent >= target) {
    Achieve(town, static_cast<std::size_t>(open - town.goals.begin()), tally);
    return;
  }
  const float start = town.fvars[happiness ? fHappinessPercent : fEnvironmentPercent];
  tally.partial = MeterGoalFraction(percent, start, target) * town.fvars[fProgressPerGoal];
}

float DoneProgress(const CQuillhaven& town) {
  return static_cast<float>(static_cast<std::int32_t>(town.goals.size()) - town.ivars[iGoalsLeft]) *
         town.fvars[fProgressPerGoal];
}

// A counter given back by an undo; a goal it lifts from 0 is open again.
void CountBack(CQuillhaven& town, LevelGoal& goal, float& partial) {
  const std::int32_t before = goal[G::kCounter]++;
  if (before <= 0 && goal[G::kCounter] >= 1 && goal.achieved) {
    goal.achieved = false;
    ++town.ivars[iGoalsLeft];
    partial += CountedShare(town, goal);
  }
}

// The open goal is met already: counted off, nothing else.
void AchieveAtStart(CQuillhaven& town, LevelGoal& goal) {
  goal.achieved = true;
  --town.ivars[iGoalsLeft];
}

// A meter goal raised above the percent the town stands at, at most 100.
void AdjustMeterTarget(CQuillhaven& town, LevelGoal& goal, bool happiness) {
  const float percent = happiness ? town.HappinessPercent() : town.EnvironmentPercent();
  const std::u16string_view name = happiness ? u"HAPPINESS" : u"ENVIRONMENT";
  if (percent >= 100.0f) {
    AchieveAtStart(town, goal);
    return;
  }
  std::int32_t& var = goal[happiness ? G::kHappinessTarget : G::kEnvironmentTarget];
  float target = static_cast<float>(var);
  if (target <= percent) {
    target = percent + town.data.Parameter(kMeterGoalLevelAdjustParameter);
    DebugLog(u"%s GOAL DYNAMICALLY ADJUSTED FROM: %d TO: %d", name, var, TruncateTo<std::int32_t>(target));
  }
  if (target > 100.0f) {
    target = 100.0f;
    DebugLog(u"%s GOAL DYNAMICALLY ADJUSTED AND CAPPED AT 100", name);
  }
  var = TruncateTo<std::int32_t>(target);
  town.fvars[happiness ? fHappinessGoalPercent : fEnvironmentGoalPercent] = static_cast<float>(var);
}

}  // namespace

void CQuillhaven::UpdateLevelGoals(std::int32_t kind, CLot* lot) {
  if (sandboxMode) {
    return;
  }
  const bool byLot = kind == G::kBuildStructure || kind == G::kDemolishStructure || kind == G::kExamineStructure ||
                     kind == G::kUpgradeStructure;
  if (byLot && lot == nullptr) {
    return;
  }
  Tally tally;
  switch (kind) {
    case G::kBuildStructure:
      TallyBuilt(*this, *lot, tally);
      break;
    case G::kDemolishStructure:
      // Neither recorded for an undo nor shown as progress.
      TallyDemolished(*this, *lot, tally);
      break;
    case G::kExamineStructure:
      TallyExamined(*this, *lot, tally);
      break;
    case G::kUpgradeStructure:
      TallyUpgraded(*this, *lot, tally);
      break;
    case G::kPurchaseDistrictUpgrade:
    case G::kResearchGreentech:
      TallyPurchases(*this, kind, tally);
      break;
    case G::kReachDailyIncome:
    case G::kReachDailyEnergyCredits:
      TallyIncome(*this, tally);
      break;
    case G::kRaiseHappinessLevel:
    case G::kRaiseEnvironmentLevel:
      TallyMeter(*this, kind, tally);
      break;
    default:
      // No call tallies the other goal types.
      return;
  }
  if (lot != nullptr && tally.matched >= 0) {
    goalUndo[lot->LotId()].push_back(tally.matched);
  }
  if (tally.progressChanged) {
    fvars[fLevelProgress] = DoneProgress(*this) + std::max(tally.partial, 0.0f);
  }
  for (const std::int32_t number : tally.completed) {
    DebugLog(u"CQuillhaven::UpdateLevelGoals - goal %d reached", number);
    ScriptNotify(EVENT_GOAL_REACHED, nullptr, number);
  }
}

void CQuillhaven::UndoLotGoalProgress(CLot* lot) {
  if (sandboxMode || lot == nullptr) {
    return;
  }
  std::vector<std::int32_t>& undo = goalUndo[lot->LotId()];
  float partial = 0.0f;
  for (const std::int32_t number : undo) {
    if (number < 0 || static_cast<std::size_t>(number) >= goals.size()) {
      DebugLog(u"CQuillhaven::UndoLotGoalProgress - lot %d names no goal %d", lot->LotId(), number);
      continue;
    }
    LevelGoal& goal = goals[static_cast<std::size_t>(number)];
    switch (goal.type) {
      case G::kBuildStructure:
      case G::kBuildStructureFromGroup:
      case G::kExamineStructure:
      case G::kApplyAnyUpgrade:
        CountBack(*this, goal, partial);
        break;
      case G::kUpgradeAnyStructureInGroup: {
        // A lot counted towards any upgrades only once it had the second count of them.
        std::int32_t& upgrades = goal.tally[lot->LotId()];
        if (goal[G::kUpgrade] != -1 || upgrades >= goal[G::kSecondCount]) {
          CountBack(*this, goal, partial);
        }
        upgrades = 0;
        break;
      }
      case G::kBuildDiffStructureFromGroup:
        // The structure counts back once none of it is left; then a new one counts again.
        if (const auto built = goal.ids.find(lot->GetStructure()); built != goal.ids.end() && --built->second <= 0) {
          goal.ids.erase(built);
          CountBack(*this, goal, partial);
        }
        break;
      case G::kUpgradeStructure:
        --goal[G::kCounter];
        if (goal.achieved && goal[G::kCounter] == 0) {
          goal.achieved = false;
          ++ivars[iGoalsLeft];
        }
        goal.tally[lot->LotId()] = 0;
        break;
      default:
        break;
    }
  }
  // A meter that fell below an achieved goal's target opens it again.
  for (LevelGoal& goal : goals) {
    const bool happiness = goal.type == G::kRaiseHappinessLevel;
    if (!goal.achieved || (!happiness && goal.type != G::kRaiseEnvironmentLevel)) {
      continue;
    }
    const float percent = happiness ? HappinessPercent() : EnvironmentPercent();
    const auto target = static_cast<float>(goal[happiness ? G::kHappinessTarget : G::kEnvironmentTarget]);
    if (percent < target) {
      goal.achieved = false;
      ++ivars[iGoalsLeft];
      partial += MeterGoalFraction(percent, fvars[happiness ? fHappinessPercent : fEnvironmentPercent], target) *
                 fvars[fProgressPerGoal];
    }
  }
  fvars[fLevelProgress] = DoneProgress(*this) + partial;
  DebugLog(u"Num remaining goals: %d", ivars[iGoalsLeft]);
  undo.clear();
}

void CQuillhaven::AdjustGoalTargets() {
  // Only open goals: an achieved one keeps the target it was met at.
  for (LevelGoal& goal : goals) {
    if (goal.achieved) {
      continue;
    }
    switch (goal.type) {
      case G::kReachDailyIncome:
        if (static_cast<float>(goal[G::kIncomeTarget]) <= fvars[fDailyIncome]) {
          goal[G::kIncomeTarget] = TruncateTo<std::int32_t>(data.Parameter(kIncomeGoalAdjustParameter)) +
                                   TruncateTo<std::int32_t>(fvars[fDailyIncome]);
        }
        break;
      case G::kReachDailyEnergyCredits:
        if (static_cast<float>(goal[G::kCreditsTarget]) <= fvars[fDailyEnergyCredits]) {
          goal[G::kCreditsTarget] = TruncateTo<std::int32_t>(data.Parameter(kEnergyCreditsGoalAdjustParameter)) +
                                    TruncateTo<std::int32_t>(fvars[fDailyEnergyCredits]);
        }
        break;
      case G::kRaiseHappinessLevel:
      case G::kRaiseEnvironmentLevel:
        AdjustMeterTarget(*this, goal, goal.type == G::kRaiseHappinessLevel);
        break;
      case G::kPurchaseDistrictUpgrade:
        if (FlagSet(districtUpgradeBought, goal[G::kDistrictUpgrade])) {
          AchieveAtStart(*this, goal);
        }
        break;
      case G::kResearchGreentech:
        if (FlagSet(greenTechResearched, goal[G::kGreenTech])) {
          AchieveAtStart(*this, goal);
        }
        break;
      default:
        break;
    }
  }
}

void CQuillhaven::CheckForLevelFinish() {
  // The script that the level's end wakes may select a lot, whose event tests
  // again before the first test is done: that one must not score the level twice.
  if (levelFinishing_ || bvars[bLevelFinished] || sandboxMode || ivars[iGoalsLeft] > 0) {
    return;
  }
  levelFinishing_ = true;
  ScriptNotify(EVENT_LEVEL_END, nullptr, -1);
  bvars[bLevelFinished] = true;
  bvars[bClockRunning] = false;
  activeLots.clear();
  for (CLot* lot : lots) {
    if (gSoundManager != nullptr) {
      if (lot->IsBeingDemolished()) {
        gSoundManager->Stop(kDemolishLoopName);
      } else if (lot->IsUnderConstruction()) {
        gSoundManager->Stop(kBuildLoopName);
      } else if (lot->IsBeingUpgraded()) {
        gSoundManager->Stop(UpgradeSoundOf(lot->GetUpgradeInProgress()).loopName);
      }
    }
    lot->CancelAction();
  }
  if (desk) {
    desk->DeselectTabs();
  }
  ComputeLevelScore();
  levelFinishing_ = false;
}

void CQuillhaven::ComputeLevelScore() {
  fvars[fScoreTotal] = 0.0f;
  fvars[fMoneyBonus] = fvars[fMoney] * data.Parameter(kScoreMoneyBonusPointsParameter);
  fvars[fEnergyCreditsBonus] = fvars[fEnergyCredits] * data.Parameter(kScoreEnergyCreditsBonusPointsParameter);
  const std::int32_t day = GetCurrentDay();
  fvars[fDayBonus] = day < ivars[iDaysForBonus] ? static_cast<float>(ivars[iDaysForBonus] - day) *
                                                      data.Parameter(kScoreDayBonusPointsParameter)
                                                : 0.0f;
  const float materialsMax = data.Parameter(kScoreMaterialsBonusMaxParameter);
  fvars[fMaterialsBonus] = fvars[fMaterials] < materialsMax ? (materialsMax - fvars[fMaterials]) *
                                                                  data.Parameter(kScoreMaterialsBonusPointsParameter)
                                                            : 0.0f;
  fvars[fLevelStars] = static_cast<float>(ivars[iStarBonus]);
  fvars[fScoreTotal] = fvars[fDayBonus] + fvars[fMoneyBonus] + fvars[fMaterialsBonus] + fvars[fEnergyCreditsBonus];
  fvars[fScoreTotalCopy] = fvars[fScoreTotal];

  constexpr std::u16string_view kCampaignStarsTag = u"player_campaign_total_stars";
  std::int32_t stars = 0;
  if (gVariableStore != nullptr) {
    stars = std::max<std::int32_t>(static_cast<std::int16_t>(gVariableStore->GetTag(kCampaignStarsTag)), 0);
  }
  // The tag holds 0 to 32767: a store that reads it as signed finds the same number.
  stars = std::clamp(TruncateTo<std::int32_t>(static_cast<float>(stars) + fvars[fLevelStars]), 0,
                     static_cast<std::int32_t>(std::numeric_limits<std::int16_t>::max()));
  fvars[fCampaignStars] = static_cast<float>(stars);
  if (gVariableStore != nullptr) {
    gVariableStore->SetTag(kCampaignStarsTag, static_cast<std::uint16_t>(stars));
  }
  if (ivars[iLevel] >= 1 && ivars[iLevel] <= static_cast<std::int32_t>(kCampaignLevels)) {
    levelStarRatings[static_cast<std::size_t>(ivars[iLevel] - 1)] = ivars[iStarBonus];
  } else {
    DebugLog(u"CQuillhaven::ComputeLevelScore - level %d has no star rating", ivars[iLevel]);
  }
}

float CQuillhaven::HappinessPercent() const {
  return fvars[fMaxHappiness] != 0.0f ? fvars[fHappiness] / fvars[fMaxHappiness] * 100.0f : 0.0f;
}

float CQuillhaven::EnvironmentPercent() const {
  return fvars[fMaxEnvironment] != 0.0f ? fvars[fEnvironment] / fvars[fMaxEnvironment] * 100.0f : 0.0f;
}

std::u16string CQuillhaven::GoalText(const LevelGoal& goal) const {
  std::vector<std::u16string> values;
  switch (goal.type) {
    case G::kReachDailyIncome:
      values.push_back(FormatNumber(goal[G::kIncomeTarget], true, false));
      break;
    case G::kReachDailyEnergyCredits:
      values.push_back(FormatNumber(goal[G::kCreditsTarget], false, false));
      break;
    case G::kRaiseHappinessLevel:
      values.push_back(FormatW(u"%d", goal[G::kHappinessTarget]));
      break;
    case G::kRaiseEnvironmentLevel:
      values.push_back(FormatW(u"%d", goal[G::kEnvironmentTarget]));
      break;
    default:
      for (const std::int32_t counter : GoalCounters(goal)) {
        values.push_back(FormatW(u"%d", counter));
      }
      break;
  }
  return FormatGoalText(goal, values);
}

bool CQuillhaven::HasGoals() const { return !goals.empty(); }

bool CQuillhaven::HasOpenGoalOfType(std::int32_t goalType) const {
  return std::any_of(goals.begin(), goals.end(), [goalType](const LevelGoal& goal) { return Open(goal, goalType); });
}

bool CQuillhaven::HasOpenNatureBuildGoal() const {
  return std::any_of(goals.begin(), goals.end(), [](const LevelGoal& goal) {
    return Open(goal, G::kBuildStructureFromGroup) &&
           (goal[G::kGroup] == kNatureParkGroup || goal[G::kGroup] == kNaturePathGroup);
  });
}

bool CQuillhaven::AnyLotInFlaggedState() const {
  return std::any_of(lots.begin(), lots.end(), [](const CLot* lot) { return lot->IsDistrict() && lot->IsEmpty(); });
}
