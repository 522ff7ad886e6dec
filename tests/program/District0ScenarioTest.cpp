#include <gtest/gtest.h>

#include <cstdint>
#include <string_view>
#include <vector>

#include "desk/DistrictTab.h"
#include "desk/QuillhavenDesk.h"
#include "desk/ScoreBox.h"
#include "engine/app/Singletons.h"
#include "engine/modes/Puzzle.h"
#include "engine/resources/WideText.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Tags.h"
#include "engine/script/EventManager.h"
#include "engine/script/VariableStore.h"
#include "engine/ui/ButtonBox.h"
#include "engine/ui/Dialogue.h"
#include "engine/ui/MenuBox.h"
#include "tests/program/GameRun.h"
#include "tests/program/ScenarioSteps.h"
#include "tests/program/TownSteps.h"
#include "town/DeskIds.h"
#include "town/GameEvents.h"
#include "town/Lot.h"
#include "town/Quillhaven.h"

// The fourth level in the farmlands as a player meets it: the level script's
// tour of the green guide and the district tab, one button at a time under
// the arrow, a game left in the middle of it and started again, and the
// level's end that leads on to the fifth.
namespace {

using namespace town_steps;

constexpr std::int32_t kDistrictYard = 8;
constexpr std::int32_t kRecyclingCentreButton = kFirstDistrictUpgradeButton;
constexpr std::int32_t kBioDynamicFarms = 2;
constexpr std::size_t kRecyclingCentre = 0;
constexpr int kLongWait = 4 * GameRun::kDefaultWait;

CQuillhavenDesk& FarmDesk() { return dynamic_cast<CQuillhavenDesk&>(*Town().desk); }


// The tab is open on that row and the script waits for a press of the one
// button, which is enabled.
bool TourShows(std::int32_t tab, const std::vector<std::int32_t>& row, std::int32_t only) {
  return FarmDesk().GetActiveTabIndex() == tab && RowIs(row) && OpenTab().IsButtonEnabled(only) &&
         ScriptWaitsOnButton(only);
}

// Of the row's buttons, the enabled ones besides BACK, which every category has.
std::vector<std::int32_t> EnabledInRow() {
  std::vector<std::int32_t> enabled;
  for (const std::int32_t id : ShownRow()) {
    if (id != kBackButton && OpenTab().IsButtonEnabled(id)) {
      enabled.push_back(id);
    }
  }
  return enabled;
}

// The script's arrow stands over the button, as its line places it.
void ExpectTheArrowOver(std::int32_t button) {
  CQuillhaven& town = Town();
  ASSERT_EQ(town.arrowPointers.size(), 1u);
  const C2DObject& arrow = *town.arrowPointers.begin()->second;
  EXPECT_NEAR(arrow.position.x + 24.0f, static_cast<float>(DeskButton(button).x), 1.0f) << button;
}

// A step of the tour: the row with its button under the arrow, the only one
// enabled but for BACK and those the tour enabled before on it, then the press.
void PressInTheTour(GameRun& run, std::int32_t tab, std::vector<std::int32_t> row, std::int32_t button,
                    std::vector<std::int32_t> enabled, const char* frame = nullptr) {
  run.WaitUntil("the tour's next button", [tab, row, button](Screen&) { return TourShows(tab, row, button); })
      .Check("under the arrow, the rest of the row off", [button, enabled, frame](Screen& screen) {
        ExpectTheArrowOver(button);
        EXPECT_EQ(EnabledInRow(), enabled) << button;
        if (frame != nullptr) {
          screen.Save(frame);
        }
      })
      .Click("the button", [button] { return DeskButton(button); });
}

bool Talking(Screen&) { return gDialogue->IsActive() && gDialogue->CurrentLine() != nullptr; }

void TalkThrough(GameRun& run, int lines) {
  run.WaitUntil("a talk", Talking);
  for (int line = 0; line < lines; ++line) {
    run.Wait(12).Click("on to the next line", [] { return platform::Point{600, 300}; });
  }
}

void Escape(Input& input) { input.Key(SDLK_ESCAPE, SDL_SCANCODE_ESCAPE); }
void Return(Input& input) { input.Key(SDLK_RETURN, SDL_SCANCODE_RETURN); }

// From the main menu, the story skipped, to the farmlands by the map's marker.
void PlayToTheFarmlands(GameRun& run) {
  run.Then("Play", Return)
      .WaitUntil("the story", [](Screen&) { return InScene(u"scenes\\intro.qvf"); })
      .Wait(20)
      .Then("the story skipped", Escape)
      .WaitUntil("the map", [](Screen&) { return gCurrentScene != nullptr && gCurrentScene->FindObject(u"district0", 1, kHotSpotTag); })
      .Wait(30)
      .Click("the farmlands' marker", [] { return MenuButton(u"district0"); })
      .WaitUntil("the farmlands", FarmlandsShows, kLongWait);
}

bool EnvironmentalGridShowsOn() {
  const C2DObject* picture = FarmDesk().GetTab(kDistrictTab)->ButtonSprite(kEnvironmentalGridButton);
  return picture != nullptr && picture->name == CDistrictTab::SmartGridImage(kEnvironmentalGridButton, true);
}

}  // namespace

// The tour run by the level script: the research of the bio-dynamic farms
// from the green guide, the environmental grid and the recycling centre from
// the district tab. Left for the main menu while the tour waits on the
// upgrades, the level comes back with the district tab on them and the grid
// on; the recycling centre rises on the district's yard, and the score box
// leads on to the fifth level.
TEST(District0Scenario, TheLevelScriptToursBothTabsResumesMidTourAndLeadsOnToTheFifthLevel) {
  GameFolder folder;
  GameRun run(folder);
  run.WaitUntil("the name box", [](Screen&) { return BoxIsUp(kFirstPlayerBox); }, 2 * GameRun::kDefaultWait)
      .Then("a name", [](Input& input) { input.Type("Fern"); })
      .Then("Return", Return)
      .WaitUntil("the main menu", [](Screen&) { return gPopupManager != nullptr && !gPopupManager->IsActive(); })
      .Then("the campaign at the fourth level", [](Input&) { gVariableStore->SetTag(u"cur_level", 4); });
  PlayToTheFarmlands(run);
  run.Check("the farmlands: eleven lots, the yard empty, the clock stopped", [](Screen& screen) {
    screen.Save("farmlands");
    CQuillhaven& town = Town();
    EXPECT_EQ(town.ivars[iLevel], 4);
    EXPECT_EQ(town.ivars[iDistrict], 0);
    EXPECT_EQ(town.lots.size(), 11u);
    EXPECT_TRUE(town.lotsById.at(kDistrictYard)->IsDistrict());
    EXPECT_TRUE(town.lotsById.at(kDistrictYard)->IsEmpty());
    EXPECT_EQ(town.roadPaths.size(), 2u);
    EXPECT_FALSE(town.bvars[bClockRunning]);
  });
  TalkThrough(run, 3);
  PressInTheTour(run, kGreenGuideTab, {103, 104, 105, 106}, kResearchResidentialButton, {103},
                 "farmlands: the green guide");
  PressInTheTour(run, kGreenGuideTab, {108, 109, 111, 110, 0}, kResearchFarmsButton, {kResearchFarmsButton});
  run.WaitUntil("researching", [](Screen&) { return Town().bvars[bResearching]; })
      .Check("the arrow gone", [](Screen&) { EXPECT_TRUE(Town().arrowPointers.empty()); })
      .WaitUntil("the farms researched", [](Screen&) { return Town().greenTechResearched[kBioDynamicFarms]; },
                 kLongWait)
      .Check("the research goal met", [](Screen&) { EXPECT_TRUE(Town().goals[0].achieved); });
  TalkThrough(run, 3);
  PressInTheTour(run, kDistrictTab, {80, 82, 78, 79, 81}, kSmartGridButton, {kSmartGridButton},
                 "farmlands: the district tab");
  PressInTheTour(run, kDistrictTab, {94, 95, 96, 97, 0}, kEnvironmentalGridButton, {kEnvironmentalGridButton});
  run.WaitUntil("the grid on", [](Screen&) { return Town().bvars[bEnvironmentalSmartGrid]; });
  PressInTheTour(run, kDistrictTab, {94, 95, 96, 97, 0}, kBackButton, {kEnvironmentalGridButton});
  PressInTheTour(run, kDistrictTab, {80, 82, 78, 79, 81}, kDistrictUpgradesButton, {kDistrictUpgradesButton, kSmartGridButton});
  run.WaitUntil("the upgrades, the recycling centre alone",
                [](Screen&) { return TourShows(kDistrictTab, {83, 86, 87, 88, 84, 85, 0}, kRecyclingCentreButton); })
      .Check("left in the middle of the tour", [](Screen& screen) {
        screen.Save("farmlands: the upgrades before leaving");
        EXPECT_EQ(Town().GetScriptWaitEvent(), EVENT_BUTTON_PRESS);
      })
      .Then("Escape", Escape)
      .WaitUntil("the in-game menu", [](Screen&) { return BoxIsUp(kInGameMenuBox); })
      .Click("quit", [] { return BoxButton(CMenuBox::kQuitButton); })
      .WaitUntil("the main menu", [](Screen&) {
        return InScene(u"scenes\\mainmenu.qvf") && !gPopupManager->IsActive();
      }, kLongWait)
      .Check("kept for resuming", [](Screen&) { EXPECT_EQ(gVariableStore->GetTag(u"campaign_restore_game"), 1); })
      .Wait(20);
  PlayToTheFarmlands(run);
  run.Check("resumed: the district tab on its upgrades, the grid on, the tour where it was", [](Screen& screen) {
    screen.Save("farmlands: resumed on the upgrades");
    CQuillhaven& town = Town();
    EXPECT_EQ(FarmDesk().GetActiveTabIndex(), kDistrictTab);
    EXPECT_EQ(FarmDesk().GetCurrentGroup(kDistrictTab), kDistrictUpgradesGroup);
    EXPECT_TRUE(TourShows(kDistrictTab, {83, 86, 87, 88, 84, 85, 0}, kRecyclingCentreButton));
    EXPECT_TRUE(town.bvars[bEnvironmentalSmartGrid]);
    EXPECT_TRUE(EnvironmentalGridShowsOn());
    EXPECT_TRUE(town.greenTechResearched[kBioDynamicFarms]);
    EXPECT_EQ(town.GetScriptWaitEvent(), EVENT_BUTTON_PRESS);
    ExpectTheArrowOver(kRecyclingCentreButton);
  });
  run.Click("the recycling centre", [] { return DeskButton(kRecyclingCentreButton); })
      .WaitUntil("going up on the yard", [](Screen&) { return Town().lotsById.at(kDistrictYard)->IsUnderConstruction(); });
  TalkThrough(run, 2);
  run.WaitUntil("the continue prompt", [](Screen&) { return Town().GetScriptWaitEvent() == EVENT_CLICK; }, kLongWait)
      .Click("continue", [] { return platform::Point{600, 300}; })
      .WaitUntil("the score box", [](Screen&) { return BoxIsUp(kScoreBox); }, kLongWait)
      .Check("the recycling centre stands, the level won", [](Screen& screen) {
        screen.Save("farmlands: won");
        CQuillhaven& town = Town();
        EXPECT_TRUE(town.districtUpgradeBought[kRecyclingCentre]);
        EXPECT_FALSE(town.lotsById.at(kDistrictYard)->IsEmpty());
        EXPECT_TRUE(town.bvars[bInputEnabled]);
      })
      .WaitUntil("counted", [](Screen&) {
        return BoxIsUp(kScoreBox) &&
               CurrentBoxAs<CScoreBox>().GetState() == CScoreBox::kDone;
      }, kLongWait)
      .Then("Return: on", Return)
      .WaitUntil("the fifth level next", [](Screen&) { return gVariableStore->GetTag(u"cur_level") == 5; }, kLongWait)
      .Check("the district greened and the score shown on the way", [](Screen&) {
        EXPECT_TRUE(Town().levelEndEvent.starts_with(u"updatescene, buttonbox 18, tag cur_level 5, fade out, scene "));
      })
      .Then("the window is closed", [](Input& input) { input.Close(); });
  EXPECT_EQ(run.Run(), 0);
}
