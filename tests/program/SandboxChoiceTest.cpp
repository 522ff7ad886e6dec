/*
 * Plays one session from the first start, through a name, to the sandbox choice, which is opened
 * three times: left by Escape, left by Back, and then used to start a level. The steps are only
 * queued on the run, and Run() on the last line plays them. Each change of screen is followed by a
 * wait on the scene and on a settled state, because the next step looks up its hot spot in
 * whichever scene is then current.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/app/Singletons.h"
#include "engine/modes/Puzzle.h"
#include "engine/resources/WideText.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Tags.h"
#include "engine/script/EventManager.h"
#include "engine/script/VariableStore.h"
#include "tests/program/GameRun.h"
#include "tests/program/ScenarioSteps.h"
#include "tests/program/TownSteps.h"
#include "town/Quillhaven.h"

// The main menu's Sandbox opens a choice of the sandbox districts: a card
// each, lit under the mouse, that plays its sandbox level, and Back or Escape
// to the main menu.
namespace {

using namespace town_steps;

constexpr std::uint32_t kChoiceSand = 0xFFF2E6C8;  // the choice's board, at the top left
constexpr std::uint32_t kCardRim = 0xFFF7FBEF;     // a card's rim
constexpr std::uint32_t kLitRim = 0xFFFFE680;      // the rim of the card under the mouse
// A point on the town centre's card's left rim.
constexpr platform::Point kTownCentreRim{574, 360};

// A popup manager that does not exist yet counts as unsettled, so a wait goes on instead of
// failing. Both callers test the scene first, so the managers are read only once that scene is
// current.
bool Settled() { return !gEventManager->IsBusy() && gPopupManager != nullptr && !gPopupManager->IsActive(); }

// The menu's own pixels can show while the name box is still open over it; Settled is what makes
// this wait for the box to close.
bool MainMenuSettled(Screen& screen) { return InScene(u"scenes\\mainmenu.qvf") && Settled() && MainMenuShows(screen); }

bool ChoiceShows(Screen& screen) {
  return InScene(u"scenes\\sandbox_map.qvf") && Settled() && screen.Shows(5, 5, kChoiceSand);
}

// Needs the main menu settled beforehand, which the wait queued before each call ensures. The
// button is found when the click is played, not when it is queued.
void OpenTheChoice(GameRun& run) {
  run.Click("Sandbox", [] { return MenuButton(u"sandbox"); }).WaitUntil("the sandbox's choice", ChoiceShows);
}

TEST(SandboxChoice, OpensFromTheMenuGoesBackAndPlaysTheChosenSandbox) {
  GameFolder folder;
  GameRun run(folder);
  run.WaitUntil(
         "the name box", [](Screen&) { return BoxIsUp(kFirstPlayerBox); }, 4 * GameRun::kDefaultWait)
      .Then("a name", [](Input& input) { input.Type("Ada"); })
      .Then("Return", [](Input& input) { input.Key(SDLK_RETURN, SDL_SCANCODE_RETURN); })
      .WaitUntil("the main menu", MainMenuSettled);
  OpenTheChoice(run);
  // The plain rim is sampled first, so that the lit colour found later at the same pixel can only
  // have come with the mouse.
  run.Check("no card lit", [](Screen& screen) {
       EXPECT_TRUE(screen.Shows(kTownCentreRim.x, kTownCentreRim.y, kCardRim)) << std::hex
                                                                              << screen.At(kTownCentreRim.x, kTownCentreRim.y);
     })
      .Then("the mouse over the town centre", [](Input& input) {
        const platform::Point card = MenuButton(u"sandbox2");
        input.MoveTo(card.x, card.y);
      })
      .Wait(2)
      .Check("its card lit", [](Screen& screen) {
        screen.Save("sandbox choice");
        EXPECT_TRUE(screen.Shows(kTownCentreRim.x, kTownCentreRim.y, kLitRim)) << std::hex
                                                                             << screen.At(kTownCentreRim.x, kTownCentreRim.y);
      })
      .Then("Escape", [](Input& input) { input.Key(SDLK_ESCAPE, SDL_SCANCODE_ESCAPE); })
      .WaitUntil("the main menu after Escape", MainMenuSettled);
  OpenTheChoice(run);
  run.Click("Back", [] { return MenuButton(u"back"); }).WaitUntil("the main menu after Back", MainMenuSettled);
  OpenTheChoice(run);
  run.Click("the town centre", [] { return MenuButton(u"sandbox2"); })
      .WaitUntil(
          "the town centre",
          [](Screen&) { return InScene(u"scenes\\district7.qvf") && TownGameIsCurrent() && !gEventManager->IsBusy(); },
          2 * GameRun::kDefaultWait)
      .Check("sandbox 2", [](Screen& screen) {
        screen.Save("sandbox 2");
        // The card's number has to reach both the variable store and the town. Level 2 lies in
        // district 7, so a mix-up of the two numbers would show here.
        EXPECT_EQ(gVariableStore->GetTag(u"sandbox_level"), 2);
        EXPECT_TRUE(Town().IsSandboxMode());
        EXPECT_EQ(Town().GetSandboxLevel(), 2);
        EXPECT_EQ(Town().ivars[iDistrict], 7);
      })
      .Then("the window is closed", [](Input& input) { input.Close(); });
  EXPECT_EQ(run.Run(), 0);
}

}  // namespace
