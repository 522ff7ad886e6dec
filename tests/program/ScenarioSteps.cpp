/*
 * Supplies the scenarios with predicates to wait on, points to click, and steps that append to a
 * GameRun. A step returns before anything is played, so its lambdas look up the game's objects
 * when they run and capture their arguments by value. Larger steps are chained from smaller ones,
 * and each relies on the screen the one before it ended on: the name box, the main menu, the map,
 * a district, and back to the menu to quit.
 */
#include "tests/program/ScenarioSteps.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "desk/QuillhavenDesk.h"
#include "desk/StructureTab.h"
#include "engine/app/Singletons.h"
#include "engine/modes/SceneManager.h"
#include "engine/resources/WideText.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Tags.h"
#include "engine/script/VariableStore.h"
#include "engine/ui/Dialogue.h"
#include "engine/ui/MenuBox.h"
#include "engine/ui/PopupManager.h"
#include "town/DeskIds.h"
#include "town/GameEvents.h"
#include "town/Lot.h"
#include "town/Quillhaven.h"

using namespace town_steps;

// Both pixels are needed: the emblem card has the same sky, and the boxes' boards have the same
// cream.
bool MainMenuShows(Screen& screen) { return screen.Shows(300, 60, kBoardCream) && screen.Shows(5, 5, kMenuSky); }

bool BoxShows(Screen& screen, std::int16_t type) {
  // Tested first, because the code below dereferences the current box and its background.
  if (!BoxIsUp(type)) {
    return false;
  }
  const C2DObject& board = *CurrentBox()->Background();
  const int left = static_cast<int>(board.position.x);
  const int top = static_cast<int>(board.position.y);
  const platform::Rect rect{left, top, left + board.width, top + board.height};
  // More than a third of the board must be cream, which leaves room for text and buttons. A board
  // of 400 by 300 has 120000 pixels and so needs over 40000 cream ones.
  return screen.CountShowing(kBoardCream, rect) * 3 > board.width * board.height;
}

bool NoBoxIsUp(Screen&) { return gPopupManager != nullptr && !gPopupManager->IsActive(); }

platform::Point MenuButton(std::u16string_view name) {
  // Without a scene or a matching hot spot, the failure is recorded and the point is 0, 0, so the
  // run still goes on. An ASSERT could not be used in a function that returns a value.
  CSceneObject* spot = gCurrentScene != nullptr ? gCurrentScene->FindObject(name, 1, kHotSpotTag) : nullptr;
  EXPECT_NE(spot, nullptr) << ToUtf8(name);
  return spot != nullptr ? Centre(spot->hitRect) : platform::Point{};
}

void PressReturn(Input& input) { input.Key(SDLK_RETURN, SDL_SCANCODE_RETURN); }

void PressEscape(Input& input) { input.Key(SDLK_ESCAPE, SDL_SCANCODE_ESCAPE); }

void StartToTheNameBox(GameRun& run) {
  run.WaitUntil("the main menu", MainMenuShows, 2 * GameRun::kDefaultWait)
      .WaitUntil("the name box", [](Screen& screen) { return BoxShows(screen, kFirstPlayerBox); });
}

void StartAsTheFirstPlayer(GameRun& run, const char* name) {
  StartToTheNameBox(run);
  // The lambda keeps the pointer, not the characters, so the name must stay valid until Run() has
  // played this step, as a string literal does.
  run.Then("the name is typed", [name](Input& input) { input.Type(name); })
      .Then("Return", PressReturn)
      .WaitUntil("the main menu without a box", NoBoxIsUp);
}

// Starts from the main menu without a box and must be the last step queued, since the game ends
// with it.
void QuitWithEscape(GameRun& run) {
  run.Then("Escape", PressEscape)
      .WaitUntil("the quit question", [](Screen& screen) { return BoxShows(screen, kQuitQuestionBox); })
      .Check("it asks", [](Screen& screen) {
        EXPECT_EQ(CurrentBox()->Text(), u"Leave Quillhaven for now? Your town will be waiting for you.");
        screen.Save("quit question");
      })
      .Then("Return: yes", PressReturn);
}

bool MapShows(Screen& screen) { return InScene(u"scenes\\node1_map.qvf") && screen.Shows(5, 5, kMapGrass); }

bool DistrictShows(Screen& screen) {
  return InScene(u"scenes\\district5.qvf") && TownGameIsCurrent() && screen.Shows(420, 5, kSuburbSky);
}

void SkipTheLevelScript(GameRun& run) {
  // The first talk shows that the script has got under way. An empty script is accepted too, since
  // a resumed level may never start a talk.
  run.WaitUntil("the level's first talk, or a resumed level without a script",
                [](Screen&) { return gDialogue->IsActive() || Town().script.empty(); })
      .Then("the level script skipped", [](Input&) {
    CQuillhaven& town = Town();
    town.script.clear();
    town.arrowPointers.clear();
    town.arrowKinds.clear();
    // Clearing alone would leave the player's input off and the clock stopped, as the script's
    // opening set them. These two commands take its place and are executed at once.
    for (const ScriptCommand::Opcode opcode : {ScriptCommand::kEnablePlayerInput, ScriptCommand::kEnableClock}) {
      town.script.push_back(std::make_unique<ScriptCommand>());
      town.script.back()->opcode = opcode;
    }
    town.ExecuteScript();
    // Closed only now, when none of the old script's commands are left to follow the talk.
    gDialogue->Close(CDialogue::Saving::kWithoutSaving);
  });
}

void EnterTheEasternSuburbs(GameRun& run, Tutorial tutorial) {
  // The pending load is waited for first, so that the check meets the loading text before the town
  // becomes current.
  run.Click("the eastern suburbs' marker", [] { return MenuButton(u"district5"); })
      .WaitUntil("the loading frame", [](Screen&) { return gSceneManager != nullptr && gSceneManager->IsLoadPending(); })
      .Check("the loading text over black, no town yet", [](Screen& screen) {
        EXPECT_FALSE(TownGameIsCurrent());
        // Interface colour 0 at the loading text's alpha of 224.
        EXPECT_GT(screen.CountShowing(0xFFE0E0E0, {256, 340, 768, 428}), 50);
        screen.Save("loading");
      })
      .WaitUntil("the eastern suburbs", DistrictShows);
  // Decided while queuing: with kPlay no skipping step is added, and the script runs on under the
  // caller's steps.
  if (tutorial == Tutorial::kSkip) {
    SkipTheLevelScript(run);
  }
}

void PlayToTheMap(GameRun& run) {
  // The main menu must be up without a box, or this Return would answer the box instead of
  // starting the story.
  run.Then("Return", PressReturn)
      .WaitUntil("the story", [](Screen&) { return InScene(u"scenes\\intro.qvf"); })
      .Wait(20)
      .Then("Escape skips the story", PressEscape)
      .WaitUntil("the map", MapShows)
      .Check("the map", [](Screen& screen) {
        EXPECT_EQ(gVariableStore->GetTag(u"current_node"), 1);
        screen.Save("map");
      });
}

void PlayToTheEasternSuburbs(GameRun& run, Tutorial tutorial) {
  PlayToTheMap(run);
  EnterTheEasternSuburbs(run, tutorial);
}

bool TownCentreShows(Screen& screen) {
  // Between the desk strip's day bar and the district's name.
  return InScene(u"scenes\\district7.qvf") && TownGameIsCurrent() && screen.Shows(360, 5, kTownCentreBand);
}

bool FarmlandsShows(Screen& screen) {
  return InScene(u"scenes\\district0.qvf") && TownGameIsCurrent() && screen.Shows(420, 5, kFarmlandsBand);
}

bool EnergyDistrictShows(Screen& screen) {
  return InScene(u"scenes\\district2.qvf") && TownGameIsCurrent() && screen.Shows(360, 5, kEnergyBand);
}

void LeaveForTheMainMenu(GameRun& run) {
  run.Then("Escape", PressEscape)
      .WaitUntil("the in-game menu", [](Screen& screen) { return BoxShows(screen, kInGameMenuBox); })
      .Click("quit", [] { return BoxButton(CMenuBox::kQuitButton); })
      .WaitUntil("the main menu", MainMenuShows);
}

// Escape is pressed twice with different effects: in the district it opens the in-game menu, and
// on the main menu it asks the quit question. The wait for the main menu in between keeps them
// apart.
void QuitFromTheDistrict(GameRun& run) {
  LeaveForTheMainMenu(run);
  QuitWithEscape(run);
}

// The cast is to a reference, so a desk of another type throws std::bad_cast rather than giving
// null.
CQuillhavenDesk& Desk() { return dynamic_cast<CQuillhavenDesk&>(*Town().desk); }

platform::Point TabHeader(std::int32_t tab) {
  // The inactive header's picture gives the place even when the tab is open. A left edge at 200
  // and a width of 90 give x 245.
  const C2DObject& header = *Desk().GetTab(tab)->InactiveHeader();
  return {static_cast<int>(header.position.x) + header.width / 2, static_cast<int>(header.position.y) + header.height / 2};
}

bool TabOpen(std::int32_t tab) { return Town().desk->GetActiveTabIndex() == tab; }

bool Talking(Screen&) { return gDialogue->IsActive() && gDialogue->CurrentLine() != nullptr; }

void ClickThrough(GameRun& run, int lines) {
  for (int line = 0; line < lines; ++line) {
    run.Wait(12).Click("on to the next line", [] { return platform::Point{600, 300}; });
  }
}

int BoardPixels(Screen& screen, const platform::Rect& rect) {
  // Thresholds for each channel, not one exact colour, so shades near the cream count as well.
  // 0xFFF7FBEF passes, while the map's grass 0xFF8CCF7A fails on its red.
  return screen.CountWhere(rect, [](std::uint32_t argb) {
    return (argb >> 16 & 0xFF) >= 0xD8 && (argb >> 8 & 0xFF) >= 0xD8 && (argb & 0xFF) >= 0xD0;
  });
}

void TalkAndContinue(GameRun& run) { TalkAndContinue(run, 3); }

void TalkAndContinue(GameRun& run, int lines) {
  run.WaitUntil("the level's talk", Talking);
  ClickThrough(run, lines);
  // The prompt comes only after the script's own pause, hence the longer wait. The click is held
  // back until the script waits for one, as an earlier click would not answer the prompt.
  run.WaitUntil("the continue prompt after the pause",
                [](Screen&) { return Town().GetScriptWaitEvent() == EVENT_CLICK; }, 4 * GameRun::kDefaultWait)
      .Click("continue", [] { return platform::Point{600, 300}; })
      .Wait(2)
      .Check("the player's input back", [](Screen&) { EXPECT_TRUE(Town().bvars[bInputEnabled]); });
}

void StartFromTheDesk(GameRun& run, std::int32_t lot, const std::vector<std::int32_t>& buttons) {
  // With an empty list of buttons, this leaves the lot clicked and nothing more.
  run.Click("lot " + std::to_string(lot), [lot] { return LotClickPoint(lot); });
  PressInTurn(run, buttons);
}

void PressInTurn(GameRun& run, const std::vector<std::int32_t>& buttons) {
  for (const std::int32_t button : buttons) {
    const std::string name = "the desk's button " + std::to_string(button);
    // A press can replace the row, so each button is awaited before its click. Only its presence
    // is tested: a locked button also stands in the row and would be clicked all the same.
    run.WaitUntil(name + " in the row",
                  [button](Screen&) {
                    // Kept in a local so that begin and end belong to the same vector.
                    const std::vector<std::int32_t> row = ShownRow();
                    return std::find(row.begin(), row.end(), button) != row.end();
                  })
        .Click(name, [button] { return DeskButton(button); });
  }
}
