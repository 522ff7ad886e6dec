// Level files from data ("text\level_%d.csv"), read as a new level reads
// them: a town is made with the input as the first level's file, which it
// reads whole (header, parameters, script section and goals) before it
// takes the level's values, raises the goals it already meets and fills
// every goal's text as the desk would show it; then every game event is
// reported to its level script once.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "fuzz/support/FuzzStage.h"
#include "fuzz/support/FuzzSupport.h"
#include "fuzz/support/TownInput.h"
#include "town/GameEvents.h"
#include "town/LevelGoal.h"
#include "town/Quillhaven.h"

namespace {

// A goal that indexes the town's flags holds an index they have.
bool IndexesHold(const LevelGoal& goal) {
  if (goal.type == LevelGoal::kPurchaseDistrictUpgrade) {
    const std::int32_t upgrade = goal[LevelGoal::kDistrictUpgrade];
    return upgrade >= 0 && static_cast<std::size_t>(upgrade) < CQuillhaven::kDistrictUpgradeCount;
  }
  if (goal.type == LevelGoal::kResearchGreentech) {
    const std::int32_t tech = goal[LevelGoal::kGreenTech];
    return tech >= 0 && static_cast<std::size_t>(tech) < CQuillhaven::kGreenTechCount;
  }
  return true;
}

// A counted goal counts down from 1 at least, so that no share divides by 0.
bool CountHolds(const LevelGoal& goal) {
  switch (goal.type) {
    case LevelGoal::kReachDailyIncome:
    case LevelGoal::kReachDailyEnergyCredits:
    case LevelGoal::kRaiseHappinessLevel:
    case LevelGoal::kRaiseEnvironmentLevel:
    case LevelGoal::kPurchaseDistrictUpgrade:
    case LevelGoal::kResearchGreentech:
      return true;
    case LevelGoal::kUpgradeAnyStructureInGroup:
      return goal[LevelGoal::kCount] >= 1 && goal[LevelGoal::kSecondCount] >= 1;
    default:
      return goal[LevelGoal::kCount] >= 1;
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  KeepTownPictures();
  FuzzStage& stage = FuzzStage::Get();
  const std::span<const std::uint8_t> input = InputOf(data, size);
  stage.Begin({{u"text\\level_1.csv", std::vector<std::uint8_t>(input.begin(), input.end())}});
  {
    const auto town = std::make_unique<CQuillhaven>();
    const std::int32_t district = town->ivars[iDistrict];
    FuzzCheck(district >= 0 && district < kDistrictCount, "the level plays one of the nine districts");
    const auto open = std::count_if(town->goals.begin(), town->goals.end(),
                                    [](const LevelGoal& goal) { return !goal.achieved; });
    FuzzCheck(town->ivars[iGoalsLeft] == open, "the goals left are the goals not yet met");
    for (const LevelGoal& goal : town->goals) {
      FuzzCheck(goal.type >= LevelGoal::kBuildStructure && goal.type <= LevelGoal::kRaiseEnvironmentLevel &&
                    goal.type != LevelGoal::kPurchaseDistrictUpgrade + 1,
                "every goal is of a type that a keyword gives");
      FuzzCheck(IndexesHold(goal), "a purchase or research goal names a district upgrade or a technology");
      FuzzCheck(CountHolds(goal), "a counted goal counts from 1 at least");
      town->GoalText(goal);
    }
    for (const auto& command : town->script) {
      FuzzCheck(command->opcode >= 0 && command->opcode < ScriptCommand::kOpcodeCount &&
                    command->opcode != ScriptCommand::kNothing,
                "every script command is of an opcode that a keyword gives");
    }
    // Every game event reported once, each to whatever the script waits for then.
    CLot* lot = town->lots.empty() ? nullptr : town->lots.front();
    for (std::int32_t event = EVENT_NONE; event <= EVENT_CLICK; ++event) {
      town->ScriptNotify(event, lot, 0);
      const std::int32_t waited = town->GetScriptWaitEvent();
      FuzzCheck(waited == -1 || town->script.front()->event == waited, "the script waits for its front wait's event");
      FuzzCheck(town->arrowPointers.size() == town->arrowKinds.size(), "every arrow has its kind");
    }
    if (!town->goals.empty()) {
      FuzzCheck(town->fvars[fProgressPerGoal] > 0.0f, "every goal has a share of the level");
    }
  }
  stage.End();
  return 0;
}
