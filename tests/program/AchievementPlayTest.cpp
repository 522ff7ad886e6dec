#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

#include "desk/AchievementBox.h"
#include "engine/app/Singletons.h"
#include "engine/script/EventManager.h"
#include "engine/ui/ButtonBox.h"
#include "tests/program/GameRun.h"
#include "tests/program/TownSteps.h"
#include "town/DeskIds.h"
#include "town/Quillhaven.h"

// Achievements earned by play: the second sandbox's town centre built up
// from the desk, as a player builds it, until three achievements are earned.
namespace {

using namespace town_steps;

constexpr std::int32_t kBuildNatureParkButton = 39;
constexpr std::int32_t kNaturePark1Button = 42;
constexpr std::int32_t kBuildIndustryButton = 24;
constexpr std::int32_t kIndustry1Button = 31;

constexpr std::int32_t kHappyCamper = 0;
constexpr std::int32_t kParkRanger = 6;
constexpr std::int32_t kMoneyBags = 8;

// Long enough for the builds of the demo's quick timers, with boxes to answer between.
constexpr int kBuildFrames = 10 * GameRun::kDefaultWait;

bool InTheTownCentre(Screen&) {
  return InScene(u"scenes\\district7.qvf") && TownGameIsCurrent() && !gEventManager->IsBusy();
}

bool NoBox(Screen&) { return gPopupManager != nullptr && !gPopupManager->IsActive(); }

// The lot clicked, then each button of the desk's rows in turn, each once it shows.
void BuildFromTheDesk(GameRun& run, std::int32_t lot, std::initializer_list<std::int32_t> buttons) {
  const std::string name = "lot " + std::to_string(lot);
  run.Click(name, [lot] { return LotClickPoint(lot); });
  for (const std::int32_t button : buttons) {
    const std::string what = name + ": button " + std::to_string(button);
    run.WaitUntil(what,
                  [button](Screen&) {
                    const std::vector<std::int32_t> row = ShownRow();
                    return std::find(row.begin(), row.end(), button) != row.end();
                  })
        .Click(what, [button] { return DeskButton(button); });
  }
  run.WaitUntil(name + " building", [lot](Screen&) { return Town().lotsById.at(lot)->IsUnderConstruction(); });
}

// Each achievement's box, as it opens, answered with OK; the numbers in the order they opened.
void AnswerAchievementBoxes(GameRun& run, std::vector<std::int32_t>& opened, int boxes) {
  for (int box = 0; box < boxes; ++box) {
    run.WaitUntil(
           "an achievement's box", [](Screen&) { return BoxIsUp(kAchievementBox); }, kBuildFrames)
        .Check("its number",
               [&opened](Screen& screen) {
                 const auto& shown = CurrentBoxAs<CAchievementBox>();
                 EXPECT_TRUE(shown.IsUnlocked());
                 opened.push_back(shown.Number());
                 screen.Save("achievement " + std::to_string(shown.Number()));
               })
        .Click("OK", [] { return BoxButton(0); })
        .WaitUntil("the box gone", [](Screen&) { return !BoxIsUp(kAchievementBox); });
  }
}

// A park on the bare square beside the old park earns the park's achievement;
// three clean industries on the shop plots, once the third stands, a daily
// income of 5000 and the district's first quarter of happiness, which the
// crowded old apartment block holds back until then.
TEST(AchievementPlay, TheTownCentreBuiltUpFromTheDeskEarnsThreeAchievements) {
  GameFolder folder;
  GameRun run(folder);
  std::vector<std::int32_t> opened;
  run.WaitUntil(
         "the name box", [](Screen&) { return BoxIsUp(kFirstPlayerBox); }, 4 * GameRun::kDefaultWait)
      .Then("a name", [](Input& input) { input.Type("Ada"); })
      .Then("Return", [](Input& input) { input.Key(SDLK_RETURN, SDL_SCANCODE_RETURN); })
      .WaitUntil("no box", NoBox)
      .Then(
          "the second sandbox, as the menu's sandbox starts the first",
          [](Input&) { gEventManager->RunCommands(u"tag sandbox_mode 1, tag sandbox_level 2, playsandbox", nullptr); })
      .WaitUntil("the town centre", InTheTownCentre, 2 * GameRun::kDefaultWait)
      .Check("sandbox 2, nothing earned yet", [](Screen& screen) {
        screen.Save("sandbox 2");
        EXPECT_TRUE(Town().IsSandboxMode());
        EXPECT_EQ(Town().GetSandboxLevel(), 2);
        EXPECT_EQ(Town().ivars[iDistrict], 7);
        for (const bool earned : Town().achievementsEarned) {
          EXPECT_FALSE(earned);
        }
      });
  BuildFromTheDesk(run, 7, {kBuildButton, kBuildNaturalButton, kBuildNatureParkButton, kNaturePark1Button});
  for (const std::int32_t lot : {3, 5, 10}) {
    BuildFromTheDesk(run, lot, {kBuildButton, kBuildCommercialButton, kBuildIndustryButton, kIndustry1Button});
  }
  // The park's own, then with the third industry 5000 a day and the first
  // quarter of the district's happiness.
  AnswerAchievementBoxes(run, opened, 3);
  run.Check("the three, in the order earned",
            [&opened](Screen&) {
              EXPECT_EQ(opened, (std::vector<std::int32_t>{kParkRanger, kMoneyBags, kHappyCamper}));
              EXPECT_TRUE(Town().achievementsEarned[kParkRanger]);
              EXPECT_TRUE(Town().achievementsEarned[kHappyCamper]);
              EXPECT_TRUE(Town().achievementsEarned[kMoneyBags]);
            })
      .Then("the window is closed", [](Input& input) { input.Close(); });
  EXPECT_EQ(run.Run(), 0);
}

}  // namespace
