/*
 * Drives the real game through a scripted run: each step on one GameRun waits for a state, clicks,
 * presses keys or checks, and Run at the end must return 0. Helpers above the test wrap the
 * repeated sequences: a lot and its desk buttons, an achievement's box, a talk with the
 * representative. They share no state of their own but read the game's globals inside lambdas, so
 * a value is the one at the moment of the call. The steps depend on their order, since money,
 * placements and the old structures still standing carry over from one to the next.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "desk/AchievementBox.h"
#include "desk/AchievementsPuzzle.h"
#include "desk/DeskTab.h"
#include "desk/QuillhavenDesk.h"
#include "desk/ScoreBox.h"
#include "desk/StructureTab.h"
#include "engine/app/Singletons.h"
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
#include "tests/support/DemoEnergyDistrict.h"
#include "town/DeskIds.h"
#include "town/GameEvents.h"
#include "town/Lot.h"
#include "town/Quillhaven.h"

// The campaign's last level, in the energy and waste district, played from a
// slot whose current level is the fifth: where each facility may stand, the
// goals met by play, the score box, the main menu and the record it shows.
namespace {

using namespace town_steps;

constexpr std::uint32_t kAchievementsSky = 0xFF9FD3F0;  // the achievements screen's sky
constexpr std::uint32_t kGoldRing = 0xFFE0B020;       // the ring of a facility's and a district-wide icon
constexpr std::uint32_t kDeedRing = 0xFF6FBF5A;       // the ring of a deed's icon

// The facilities' build buttons, their structures and the district's achievements.
constexpr std::int32_t kHydroButton = 34;
constexpr std::int32_t kWindButton = 35;
constexpr std::int32_t kSolarButton = 36;
constexpr std::int32_t kBiofuelButton = 37;
constexpr std::int32_t kNuclearButton = 38;
constexpr std::size_t kCleanSlate = 22;
constexpr std::size_t kSunCatcher = 39;
constexpr std::size_t kWindRider = 40;
constexpr std::size_t kRiverTurner = 41;
// Six seconds of building, five of demolition, with time to spare.
constexpr int kWorkFrames = 4 * GameRun::kDefaultWait;

// Looks a lot up by its id, which is not its place in town.lots: the district has 13 lots, yet id
// 15 is in use. An id the district lacks makes at() throw.
CLot& Lot(std::int32_t id) { return *Town().lotsById.at(id); }

using Row = std::vector<std::int32_t>;

// A lot clicked, then each button once the row before it shows.
void FromTheDesk(GameRun& run, std::int32_t lot, const std::vector<Row>& rows, const Row& buttons) {
  run.Click("lot " + std::to_string(lot), [lot] { return LotClickPoint(lot); });
  // rows[step] is the row that must show before buttons[step] is pressed, so rows needs at least
  // as many entries as buttons; the index is not checked.
  for (std::size_t step = 0; step < buttons.size(); ++step) {
    // Copied and then captured by value, so that no step refers back to the caller's lists, which
    // are temporaries at the call sites.
    const Row row = rows[step];
    const std::int32_t button = buttons[step];
    run.WaitUntil("the row for button " + std::to_string(button), [row](Screen&) { return RowIs(row); })
        .Wait(2)
        .Click("button " + std::to_string(button), [button] { return DeskButton(button); });
  }
}

// The three rows are the path to a facility: BUILD on an empty lot shows the kinds, and the
// facility button among them shows the facilities.
const Row kBuildRow = {kBuildButton};
const Row kKindsRow = {kBuildResidentialButton, kBuildNaturalButton, kBuildCommercialButton, kBuildFacilityButton,
                       kBackButton};
// In the order the desk shows them, not by id: 36, 35, 34, 37, 38, then BACK.
const Row kFacilitiesRow = {kSolarButton, kWindButton, kHydroButton, kBiofuelButton, kNuclearButton, kBackButton};

// The lot must be empty, as an occupied one offers other buttons than BUILD. The end of the
// building is not awaited, so calls in a row put several facilities up side by side.
void BuildFacility(GameRun& run, std::int32_t lot, std::int32_t button) {
  FromTheDesk(run, lot, {kBuildRow, kKindsRow, kFacilitiesRow}, {kBuildButton, kBuildFacilityButton, button});
}

// The box of the achievement earned, its number, and OK.
void AchievementBoxAndOk(GameRun& run, std::size_t number) {
  // Waits for whichever achievement's box opens and checks its number afterwards, so calls must
  // follow the order in which the achievements are earned. The long wait leaves time for the
  // building or demolition that earns one.
  run.WaitUntil("the box of achievement " + std::to_string(number),
                [](Screen&) { return BoxIsUp(kAchievementBox); }, kWorkFrames)
      .Check("its number", [number](Screen&) {
        // The cast is to a reference, so a box of another type throws std::bad_cast instead of
        // giving a null pointer.
        const auto& box = dynamic_cast<CAchievementBox&>(*CurrentBox());
        EXPECT_TRUE(box.IsUnlocked());
        EXPECT_EQ(box.Number(), static_cast<std::int32_t>(number));
        // The town must already count the achievement while its box is up, before OK is pressed.
        EXPECT_TRUE(Town().achievementsEarned[number]);
      })
      .Click("OK", [] { return BoxButton(0); })
      .WaitUntil("the box gone", [](Screen&) { return !BoxIsUp(kAchievementBox); })
      .Wait(4);
}

// An active dialogue counts only once it has a current line; until then there is nothing to click
// on from.
bool Talking(Screen&) { return gDialogue->IsActive() && gDialogue->CurrentLine() != nullptr; }

// The district's representative consulted from the district tab: the talk of
// that key, a line long, clicked away.
void ConsultTheRepresentative(GameRun& run, std::u16string_view key) {
  // The key "badsolar" becomes "energy_badsolar". The result is a string of its own, so the check
  // below does not depend on the view passed in.
  const std::u16string conversation = u"energy_" + std::u16string(key);
  // One click has to end the talk: a conversation of more lines would still be active when the
  // last wait expects it to be over.
  run.Click("the district tab", [] { return TabHeader(kDistrictTab); })
      .WaitUntil("the district's services", [](Screen&) { return RowIs({80, 82, 78, 79, 81}); })
      .Wait(2)
      .Click("the representative", [] { return DeskButton(kDistrictRepButton); })
      .WaitUntil("the representative's talk", Talking)
      .Check("the talk for the district's state", [conversation](Screen&) {
        EXPECT_EQ(gDialogue->ConversationId(), conversation);
      })
      .Wait(12)
      .Click("on", [] { return platform::Point{600, 300}; })
      .WaitUntil("the talk over", [](Screen&) { return !gDialogue->IsActive(); })
      .Wait(2);
}

// The part finds the object whatever stage it shows, and the comparison with the full name then
// tells the stages apart, such as district2_back_A from district2_back_B. A missing object gives
// false.
bool SceneryNamed(std::u16string_view part, std::u16string_view name) {
  const CSceneObject* object = gCurrentScene->FindObject(part, 1, 0);
  return object != nullptr && EqualsNoCase(object->name, name);
}

// Only the red channel is read. Without a smog object the result is -1, which matches neither of
// the tints expected below, 0.125 and 0.25.
float SmogTint() {
  const CSceneObject* smog = gCurrentScene->FindObject(u"\\effects\\", 1, 0);
  return smog != nullptr ? smog->material.diffuse.r : -1.0f;
}

// The ring's pixels of achievement i's icon on the achievements screen (three columns of fifteen).
int RingPixels(Screen& screen, std::size_t i, std::uint32_t ring) {
  // Icons fill a column downwards before the next begins. Achievement 39 is in column 39 / 15 = 2
  // and row 39 % 15 = 9, so its square starts at x = 43 + 438 = 481 and y = 106 + 315 = 421 and is
  // 30 pixels a side.
  const int left = 43 + 219 * static_cast<int>(i / 15);
  const int top = 106 + 35 * static_cast<int>(i % 15);
  return screen.CountShowing(ring, {left, top, left + 30, top + 30});
}

}  // namespace

TEST(District2Scenario, TheLastLevelPlacesFacilitiesByTheDistrictsRulesAndEndsAtTheMainMenusRecord) {
  GameFolder folder;
  GameRun run(folder);
  // The first wait is doubled to cover the program's start. The level tag is set after the player
  // has a name and before Return plays, so that the map already leads to the fifth level.
  run.WaitUntil("the main menu", MainMenuShows, 2 * GameRun::kDefaultWait)
      .WaitUntil("the name box", [](Screen&) { return BoxIsUp(kFirstPlayerBox); })
      .Then("the name is typed", [](Input& input) { input.Type("Ada"); })
      .Then("Return", PressReturn)
      .WaitUntil("the main menu without a box", [](Screen&) { return !gPopupManager->IsActive(); })
      .Then("the slot at the campaign's fifth level", [](Input&) { gVariableStore->SetTag(u"cur_level", 5); })
      .Then("Return plays", PressReturn)
      .WaitUntil("the story", [](Screen&) { return InScene(u"scenes\\intro.qvf"); })
      .Wait(20)
      .Then("Escape skips the story", PressEscape)
      .WaitUntil("the map", MapShows)
      .Check("the energy district's marker alone leads on", [](Screen& screen) {
        screen.Save("map");
        EXPECT_TRUE(gCurrentScene->FindObject(u"district2.png", 1, k2DObjectTag)->IsVisible());
        EXPECT_FALSE(gCurrentScene->FindObject(u"district5.png", 1, k2DObjectTag)->IsVisible());
      })
      .Click("the energy district's marker", [] { return MenuButton(u"district2"); })
      .WaitUntil("the energy district", EnergyDistrictShows)
      .WaitUntil("the hall's talk", [](Screen&) { return gDialogue->IsActive() && gDialogue->CurrentLine() != nullptr; })
      .Check("the district at its first green stage, the level's goals", [](Screen& screen) {
        screen.Save("energy district talk");
        EXPECT_EQ(gDialogue->ConversationId(), u"level5_talk");
        CQuillhaven& town = Town();
        // Levels and districts are numbered apart: the fifth level is played in district 2.
        EXPECT_EQ(town.ivars[iLevel], 5);
        EXPECT_EQ(town.ivars[iDistrict], 2);
        // Twelve facility plots and the old factory's yard.
        EXPECT_EQ(town.lots.size(), 13u);
        // Nothing drives here.
        EXPECT_TRUE(town.roadPaths.empty());
        EXPECT_TRUE(town.bikePaths.empty());
        // Stage A of the scenery here and the tint below are the starting point for the score
        // box's check, which expects background B and a tint of 0.25.
        EXPECT_TRUE(SceneryNamed(u"\\backgrounds\\", u"scenes\\backgrounds\\district2_back_A.jpg"));
        EXPECT_TRUE(SceneryNamed(u"street_tree", u"scenes\\foliage\\street_tree_A.png"));
        EXPECT_FLOAT_EQ(SmogTint(), 0.125f);
        EXPECT_EQ(Lot(8).GetGroup(), CLot::kOldCoalPlantGroup);
        EXPECT_TRUE(Lot(15).IsLocked());
        // An assertion that stops this check, because the next line indexes the goals. They are
        // used by position throughout: 0 is the hydro facility, 1 the daily credits, 2 the end of
        // the coal plant.
        ASSERT_EQ(town.goals.size(), 3u);
        EXPECT_EQ(town.GoalText(town.goals[1]), u"Make 2,000 of energy credits a day.");
      });
  // The hall's talk takes three clicks, one a line, each after a pause of 12.
  for (int line = 0; line < 3; ++line) {
    run.Wait(12).Click("on to the next line", [] { return platform::Point{600, 300}; });
  }
  // After the talk the level script waits for one more click, and the player's input is expected
  // back only once that has been given.
  run.WaitUntil("the continue prompt", [](Screen&) { return Town().GetScriptWaitEvent() == EVENT_CLICK; },
                4 * GameRun::kDefaultWait)
      .Click("continue", [] { return platform::Point{600, 300}; })
      .Wait(2)
      .Check("the player's input back", [](Screen&) { EXPECT_TRUE(Town().bvars[bInputEnabled]); });

  // The energy district buys no district upgrades: each is locked, whatever the town could pay.
  run.Click("the district tab", [] { return TabHeader(kDistrictTab); })
      .WaitUntil("the district's services", [](Screen&) { return RowIs({80, 82, 78, 79, 81}); })
      .Wait(2)
      .Click("upgrades", [] { return DeskButton(kDistrictUpgradesButton); })
      .WaitUntil("the upgrades", [](Screen&) { return RowIs({83, 86, 87, 88, 84, 85, kBackButton}); })
      .Wait(2)
      .Check("every one locked", [](Screen& screen) {
        screen.Save("no district upgrades");
        // The six upgrades have the ids 83 to 88 without a gap, although the row shows them in
        // another order.
        for (std::int32_t upgrade = 83; upgrade <= 88; ++upgrade) {
          EXPECT_FALSE(OpenTab().IsButtonEnabled(upgrade)) << upgrade;
          EXPECT_EQ(OpenTab().ButtonState(upgrade), kOverlayLocked) << upgrade;
        }
      })
      .Click("BACK", [] { return DeskButton(kBackButton); });
  ConsultTheRepresentative(run, u"goals");

  // A facility that is not researched is refused: its button is locked and pressing it builds nothing.
  FromTheDesk(run, 1, {kBuildRow, kKindsRow}, {kBuildButton, kBuildFacilityButton});
  // Filled by the check before the press and compared by the one after it. Both capture it by
  // reference, so it has to live in the test's own scope until Run returns.
  float money = 0.0f;
  run.WaitUntil("the facilities", [](Screen&) { return RowIs(kFacilitiesRow); })
      .Wait(2)
      .Check("nuclear and biofuel locked, the researched three open", [&money](Screen& screen) {
        screen.Save("facilities");
        for (const std::int32_t locked : {kNuclearButton, kBiofuelButton}) {
          EXPECT_FALSE(StructureTab().IsButtonEnabled(locked)) << locked;
          EXPECT_EQ(StructureTab().OverlayStates().at(locked), 8) << locked;
        }
        for (const std::int32_t open : {kHydroButton, kWindButton, kSolarButton}) {
          EXPECT_TRUE(StructureTab().IsButtonEnabled(open)) << open;
        }
        money = Town().GetMoney();
      })
      .Click("the nuclear power plant", [] { return DeskButton(kNuclearButton); })
      .Wait(4)
      .Check("nothing built, nothing paid", [&money](Screen&) {
        EXPECT_TRUE(Lot(1).IsEmpty());
        EXPECT_FALSE(Lot(1).IsUnderConstruction());
        // Compared exactly on purpose: a balance that nothing has touched is the very same float.
        EXPECT_EQ(Town().GetMoney(), money);
      });

  // Hydro beside the river, wind in the ridge's lee, solar in the coal plant's shadow.
  BuildFacility(run, 4, kHydroButton);
  // Lot 2 is a poor site by intent. The facility stands there at a quarter of its credits, which
  // leaves the second goal and an achievement to be won by moving it.
  BuildFacility(run, 2, kWindButton);
  // Lot 7 is poor only while the coal plant on lot 8 stands; the demolition near the end turns
  // this same facility into a well placed one.
  BuildFacility(run, 7, kSolarButton);
  run.Check("the placements judged as the building starts", [](Screen& screen) {
        screen.Save("three facilities going up");
        EXPECT_TRUE(Lot(4).IsUnderConstruction());
        EXPECT_TRUE(Lot(4).IsWellPlaced());
        EXPECT_FALSE(Lot(2).IsWellPlaced());
        EXPECT_FALSE(Lot(7).IsWellPlaced());
        EXPECT_EQ(Lot(7).StructureImage()->name, u"scenes\\structures\\solar_energy_facility_dark.png");
        // The three prices come to 31000, which leaves 9000. The sum holds only if no income has
        // been added since the start.
        EXPECT_FLOAT_EQ(Town().GetMoney(), 40000.0f - 12000.0f - 9000.0f - 10000.0f);
      });
  // The hydro facility is the one placed well, so it alone earns an achievement by being built.
  AchievementBoxAndOk(run, kRiverTurner);
  run.WaitUntil("all three stand", [](Screen&) {
       return Lot(4).GetStructure() == kHydroFacility && Lot(2).GetStructure() == kWindFacility &&
              Lot(7).GetStructure() == kSolarFacility && Lot(2).IsIdle() && Lot(7).IsIdle();
     }, kWorkFrames)
      .Check("the hydro goal met; the badly placed earn a share", [](Screen& screen) {
        screen.Save("three facilities");
        CQuillhaven& town = Town();
        EXPECT_TRUE(town.goals[0].achieved);
        EXPECT_FALSE(town.goals[1].achieved);
        // A badly placed facility earns a quarter: 700 * 0.25 = 175 for the wind facility, against
        // the full 900 of the hydro facility.
        EXPECT_FLOAT_EQ(Lot(2).GetDailyEnergyCredits(), 700.0f * 0.25f);
        EXPECT_FLOAT_EQ(Lot(4).GetDailyEnergyCredits(), 900.0f);
        EXPECT_FALSE(town.achievementsEarned[kWindRider]);
        EXPECT_FALSE(town.achievementsEarned[kSunCatcher]);
      });
  // The representative names the worst placed first: the shaded solar facility.
  ConsultTheRepresentative(run, u"badsolar");

  // The wind facility moved: the closed tip refuses it, the open field takes it.
  FromTheDesk(run, 2, {Row{kMoveFacilityButton, kDemolishButton}}, {kMoveFacilityButton});
  // While relocating, a click on a lot names the destination. A refused click leaves that mode on,
  // so the open field can be clicked next without pressing the move button again.
  run.Wait(2)
      .Check("relocating", [](Screen&) { EXPECT_TRUE(Town().bvars[bRelocatingFacility]); })
      .Click("the closed tip", [] { return LotClickPoint(15); })
      .Wait(2)
      .Check("refused: still relocating, the tip empty", [](Screen&) {
        EXPECT_TRUE(Town().bvars[bRelocatingFacility]);
        EXPECT_TRUE(Lot(15).IsEmpty());
        // The facility stays on its old lot until a destination is accepted.
        EXPECT_EQ(Lot(2).GetStructure(), kWindFacility);
      })
      .Click("the open field", [] { return LotClickPoint(3); });
  AchievementBoxAndOk(run, kWindRider);
  run.Check("moved and well placed; the credits goal met", [](Screen& screen) {
    screen.Save("wind facility moved");
    EXPECT_TRUE(Lot(2).IsEmpty());
    EXPECT_EQ(Lot(3).GetStructure(), kWindFacility);
    EXPECT_TRUE(Lot(3).IsWellPlaced());
    EXPECT_FALSE(Town().bvars[bRelocatingFacility]);
    // 500 besides the facilities, then 900 hydro, 700 wind at its full rate and 200 for the still
    // shaded solar make 2300, past the goal of 2000. With the wind facility at 175 the same sum is
    // 1775, which falls short.
    EXPECT_FLOAT_EQ(Town().fvars[fDailyEnergyCredits], 500.0f + 900.0f + 700.0f + 800.0f * 0.25f);
    EXPECT_TRUE(Town().goals[1].achieved);
  });

  // The old factory beside the coal plant is a works, not a facility: its
  // lot offers a factory's makeovers and its demolition, and it comes down
  // first, so that the coal plant is the district's last old structure.
  FromTheDesk(run, kFactoryYard, {Row{kUpgradeButton, kDemolishButton}}, {kUpgradeButton});
  // Waits for a row that ends in BACK, which the lot's first row of UPGRADE and DEMOLISH does not.
  // The test for an empty row comes first because back() needs an element.
  run.WaitUntil("the factory's upgrades", [](Screen&) { return !ShownRow().empty() && ShownRow().back() == kBackButton; })
      .Wait(2)
      .Check("the old factory selected, its makeovers offered", [](Screen& screen) {
        screen.Save("old factory upgrades");
        EXPECT_EQ(Town().selectedLot, &Lot(kFactoryYard));
        EXPECT_EQ(Lot(kFactoryYard).GetGroup(), CLot::kOldIndustryGroup);
        // The parentheses around the expected row keep the commas inside its braces from splitting
        // the macro's arguments.
        EXPECT_EQ(ShownRow(), (Row{kCommercialGoingGreenButton, kCommercialSolarPanelsButton,
                                   kCommercialWindVanesButton, kCommercialPaintOldButton, kCommercialBikeToWorkButton,
                                   kCommercialRecyclingBinsButton, kBackButton}));
      })
      .Click("BACK", [] { return DeskButton(kBackButton); })
      .WaitUntil("UPGRADE and DEMOLISH", [](Screen&) { return RowIs({kUpgradeButton, kDemolishButton}); })
      .Wait(2)
      .Click("DEMOLISH", [] { return DeskButton(kDemolishButton); })
      .WaitUntil("the demolish question", [](Screen&) { return BoxIsUp(kDemolishQuestionBox); })
      .Then("Return: yes", PressReturn)
      .WaitUntil("the factory's yard cleared", [](Screen&) {
        // Both are asked, so that the checks below run only after the demolition work has ended.
        return Lot(kFactoryYard).IsEmpty() && Lot(kFactoryYard).IsIdle();
      }, kWorkFrames)
      .Check("no achievement while the coal plant stands, no goal met", [](Screen&) {
        EXPECT_FALSE(Town().achievementsEarned[kCleanSlate]);
        EXPECT_FALSE(Town().goals[2].achieved);
        EXPECT_FALSE(BoxIsUp(kAchievementBox));
      });

  // The coal plant comes down: the solar facility is in the sun, the last goal is met.
  FromTheDesk(run, 8, {Row{kDemolishButton}}, {kDemolishButton});
  run.WaitUntil("the demolish question", [](Screen&) { return BoxIsUp(kDemolishQuestionBox); })
      .Then("Return: yes", PressReturn);
  // One demolition earns two achievements, and their boxes are answered in this order: first the
  // last old structure gone, then the sun on lot 7.
  AchievementBoxAndOk(run, kCleanSlate);
  AchievementBoxAndOk(run, kSunCatcher);
  run.Check("the sun on the solar facility, every goal met", [](Screen&) {
        EXPECT_TRUE(Lot(8).IsEmpty());
        EXPECT_TRUE(Lot(7).IsWellPlaced());
        EXPECT_EQ(Lot(7).StructureImage()->name, u"scenes\\structures\\solar_energy_facility_light.png");
        EXPECT_EQ(Town().ivars[iGoalsLeft], 0);
        EXPECT_TRUE(Town().bvars[bLevelFinished]);
      })
      .WaitUntil("the score box, counted", [](Screen&) {
        // A box that is merely up may still be counting; its stars are read and Return is pressed
        // only once it is done.
        return BoxIsUp(kScoreBox) && dynamic_cast<CScoreBox&>(*CurrentBox()).GetState() == CScoreBox::kDone;
      }, 4 * GameRun::kDefaultWait)
      .Check("the district greener, the score and the stars", [](Screen& screen) {
        screen.Save("level 5 score");
        EXPECT_TRUE(SceneryNamed(u"\\backgrounds\\", u"scenes\\backgrounds\\district2_back_B.jpg"));
        EXPECT_FLOAT_EQ(SmogTint(), 0.25f);
        EXPECT_GE(dynamic_cast<CScoreBox&>(*CurrentBox()).LevelStars(), 1);
      })
      .Then("Return: on", PressReturn)
      .WaitUntil("the main menu", MainMenuShows, 4 * GameRun::kDefaultWait)
      .Check("the campaign at its end", [](Screen&) {
        // There is no sixth level to lead on to, so the tag stays at 5 where the fourth level's
        // end raised it.
        EXPECT_EQ(gVariableStore->GetTag(u"cur_level"), 5);
        EXPECT_EQ(gVariableStore->GetTag(u"d_2_num_visits"), 2);
      })
      .WaitUntil("the fade done", [](Screen&) { return !gEventManager->IsBusy(); })
      .Click("the trophy", [] { return MenuButton(u"trophy"); })
      .WaitUntil("the achievements screen",
                 [](Screen& screen) { return InScene(u"scenes\\achievements.qvf") && screen.Shows(5, 5, kAchievementsSky); })
      .Check("the district's four achievements and the level's stars", [](Screen& screen) {
        screen.Save("achievements screen");
        const auto& record = dynamic_cast<CAchievementsPuzzle&>(*gPuzzle);
        for (const std::size_t earned : {kCleanSlate, kSunCatcher, kWindRider, kRiverTurner}) {
          EXPECT_TRUE(record.IsEarned(earned)) << earned;
        }
        // More than 20 pixels in the exact ring colour show that the icon is drawn as earned. This
        // one is a deed with a green ring; the three facility achievements below have gold ones.
        EXPECT_GT(RingPixels(screen, kCleanSlate, kDeedRing), 20);
        for (const std::size_t facility : {kSunCatcher, kWindRider, kRiverTurner}) {
          EXPECT_GT(RingPixels(screen, facility, kGoldRing), 20) << facility;
        }
        // Ratings count from zero, so index 4 is the fifth level.
        EXPECT_GE(record.StarRating(4), 1);
      })
      .Then("Escape", PressEscape)
      .WaitUntil("the main menu again", MainMenuShows)
      .Then("Escape", PressEscape)
      .WaitUntil("the quit question", [](Screen&) { return BoxIsUp(kQuitQuestionBox); })
      .Then("Return: yes", PressReturn);
  // The game is left through the quit question and its Return, and that way out must give exit
  // code 0.
  EXPECT_EQ(run.Run(), 0);
}
