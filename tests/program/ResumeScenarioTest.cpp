#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <ostream>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "desk/QuillhavenDesk.h"
#include "engine/app/Singletons.h"
#include "engine/resources/WideText.h"
#include "engine/script/VariableStore.h"
#include "engine/ui/Dialogue.h"
#include "engine/ui/MenuBox.h"
#include "tests/program/GameRun.h"
#include "tests/program/ScenarioSteps.h"
#include "tests/program/TownSteps.h"
#include "town/DeskIds.h"
#include "town/GameEvents.h"
#include "town/LevelGoal.h"
#include "town/Lot.h"
#include "town/Quillhaven.h"
#include "town/TownBank.h"

// A level left for the main menu in each district of the demo, halfway
// through a build and in the middle of a talk, and played on: the level comes
// back as it was left, and goes on from there.
namespace {

using namespace town_steps;

// The shop plot's first shop, from the commercial kinds.
constexpr std::int32_t kBuildShopButton = 22;
constexpr std::int32_t kBuildShop1Button = 25;
// The fallow field's first bio-dynamic farm, from the residential kinds.
constexpr std::int32_t kBuildFarmsButton = 11;
constexpr std::int32_t kBuildFarm1Button = 19;
// The wind facility, from the facilities.
constexpr std::int32_t kBuildWindButton = 35;
// The dialogue's text box.
constexpr platform::Rect kDialogueBox{175, 545, 620, 640};

// A district as the table plays it: its level in the campaign, its marker on
// the map, how it looks once shown, the steps through the level's opening up
// to the desk in the player's hands, an empty plot, the desk's buttons from
// BUILD to the variant built there, and the green guide's from the row it
// opens on to a factoid.
struct District {
  const char* name;
  std::int32_t level;
  std::u16string_view marker;
  bool (*shows)(Screen&);
  void (*opening)(GameRun&);
  std::int32_t plot;
  std::vector<std::int32_t> build;
  std::vector<std::int32_t> toFactoid;
};

// The row's name in the test's messages.
void PrintTo(const District& district, std::ostream* out) { *out << district.name; }

// The script's tour waits on a press of that button alone, and the open
// tab's row shows it enabled: the player presses it.
void PressForTheTour(GameRun& run, std::int32_t button) {
  const std::string name = "the tour's button " + std::to_string(button);
  run.WaitUntil(name,
                [button](Screen&) {
                  const std::vector<std::int32_t> row = ShownRow();
                  return ScriptWaitsOnButton(button) && std::find(row.begin(), row.end(), button) != row.end() &&
                         OpenTab().IsButtonEnabled(button);
                })
      .Wait(2)
      .Click(name, [button] { return DeskButton(button); });
}

// The fourth level's opening: its talk, the green guide's research of the
// farms, the district's talk, its grid and its recycling centre, and the
// yard's talk; then the desk is the player's.
void TheFarmlandsTour(GameRun& run) {
  run.WaitUntil("the level's talk", Talking);
  ClickThrough(run, 3);
  for (const std::int32_t button : {kResearchResidentialButton, kResearchFarmsButton}) {
    PressForTheTour(run, button);
  }
  run.FastUntil("the farms researched, the district's talk", Talking, GameRun::kDefaultWait);
  ClickThrough(run, 3);
  for (const std::int32_t button : {kSmartGridButton, kEnvironmentalGridButton, kBackButton,
                                    kDistrictUpgradesButton, kFirstDistrictUpgradeButton}) {
    PressForTheTour(run, button);
  }
  TalkAndContinue(run, 2);
}

// One row a district; a district that the campaign adds joins with its own.
const District kDistricts[] = {
    {"EasternSuburbs", 2, u"district5", DistrictShows, TalkAndContinue, 5,
     {kBuildButton, kBuildResidentialButton, kBuildPreFabHomeButton, kBuildPreFabHome1Button},
     {kGreenGuideFactoidButton}},
    {"TownCentre", 3, u"district7", TownCentreShows, TalkAndContinue, 3,
     {kBuildButton, kBuildCommercialButton, kBuildShopButton, kBuildShop1Button}, {kGreenGuideFactoidButton}},
    // The tour leaves the green guide on the farms' research and the
    // recycling centre going up in the yard.
    {"Farmlands", 4, u"district0", FarmlandsShows, TheFarmlandsTour, 5,
     {kBuildButton, kBuildResidentialButton, kBuildFarmsButton, kBuildFarm1Button},
     {kBackButton, kGreenGuideFactoidButton}},
    {"EnergyAndWaste", 5, u"district2", EnergyDistrictShows, TalkAndContinue, 2,
     {kBuildButton, kBuildFacilityButton, kBuildWindButton}, {kGreenGuideFactoidButton}},
};

// What the player finds in the level: every lot, the counters, the town's
// bank (purchases under way, grids, meters, pay), its goals, research and
// upgrades, the desk, the talk on the screen and the script's steps still to
// come.
struct LotLook {
  std::int32_t id = 0;
  std::int32_t structure = 0;
  bool empty = false;
  bool building = false;
  float progress = 0.0f;
};

struct TownLook {
  std::vector<LotLook> lots;
  float money = 0.0f;
  float materials = 0.0f;
  std::int32_t day = 0;
  std::int32_t tab = 0;
  std::vector<std::int32_t> row;
  std::int32_t selectedLot = -1;
  std::u16string conversation;
  int line = 0;
  std::u16string text;
  std::vector<std::pair<std::int32_t, std::int32_t>> script;  // opcode and event
  std::vector<bool> rowEnabled;
  std::array<bool, kBankBoolCount> flags{};
  std::array<std::int32_t, kBankIntCount> counts{};
  std::array<float, kBankFloatCount> values{};
  std::vector<bool> goalsMet;
  std::vector<bool> researched;
  std::vector<bool> upgradesBought;
};

// The bank's entries that run on under a talk and are not the player's: the
// mouse's hover, the low counters' blinking, the pop-ups' emission and the
// traffic's clocks.
bool RunsOnUnderATalk(BankBool flag) {
  return flag == bMenuButtonHover || flag == bLowMaterialsFlash || flag == bLowMoneyFlash || flag == bLowWattsFlash;
}

bool RunsOnUnderATalk(BankFloat value) {
  return (value >= fCounterIconEmitElapsed && value <= fWattsIconEmitElapsed) ||
         (value >= fLowMaterialsFlashTimer && value <= fLowWattsFlashTimer) || value >= fBikeSpawnElapsed;
}

TownLook LookAtTheTown() {
  CQuillhaven& town = Town();
  TownLook look;
  for (const CLot* lot : town.lots) {
    look.lots.push_back(
        {lot->LotId(), lot->GetStructure(), lot->IsEmpty(), lot->IsUnderConstruction(), lot->GetActionProgress()});
  }
  look.money = town.GetMoney();
  look.materials = town.fvars[fMaterials];
  look.day = town.GetCurrentDay();
  look.tab = town.desk->GetActiveTabIndex();
  look.row = ShownRow();
  look.selectedLot = town.selectedLot != nullptr ? town.selectedLot->LotId() : -1;
  look.conversation = gDialogue->ConversationId();
  look.line = gDialogue->CurrentIndex();
  look.text = gDialogue->CurrentLine() != nullptr ? gDialogue->CurrentLine()->text : std::u16string();
  for (const auto& command : town.script) {
    look.script.emplace_back(command->opcode, command->event);
  }
  for (const std::int32_t id : look.row) {
    look.rowEnabled.push_back(OpenTab().IsButtonEnabled(id));
  }
  look.flags = town.bvars;
  look.counts = town.ivars;
  look.values = town.fvars;
  for (const LevelGoal& goal : town.goals) {
    look.goalsMet.push_back(goal.achieved);
  }
  look.researched.assign(town.greenTechResearched.begin(), town.greenTechResearched.end());
  look.upgradesBought.assign(town.districtUpgradeBought.begin(), town.districtUpgradeBought.end());
  return look;
}

void ExpectAsLeft(const TownLook& left, const TownLook& found) {
  ASSERT_EQ(found.lots.size(), left.lots.size());
  for (std::size_t i = 0; i < left.lots.size(); ++i) {
    SCOPED_TRACE("lot " + std::to_string(left.lots[i].id));
    EXPECT_EQ(found.lots[i].id, left.lots[i].id);
    EXPECT_EQ(found.lots[i].structure, left.lots[i].structure);
    EXPECT_EQ(found.lots[i].empty, left.lots[i].empty);
    EXPECT_EQ(found.lots[i].building, left.lots[i].building);
    // The lots' work holds while a talk is on: the saved time, to its decimals.
    EXPECT_NEAR(found.lots[i].progress, left.lots[i].progress, 1e-3f);
  }
  EXPECT_EQ(found.money, left.money);
  EXPECT_EQ(found.materials, left.materials);
  EXPECT_EQ(found.day, left.day);
  EXPECT_EQ(found.tab, left.tab);
  EXPECT_EQ(found.row, left.row);
  EXPECT_EQ(found.selectedLot, left.selectedLot);
  EXPECT_EQ(ToUtf8(found.conversation), ToUtf8(left.conversation));
  EXPECT_EQ(found.line, left.line);
  EXPECT_EQ(ToUtf8(found.text), ToUtf8(left.text));
  EXPECT_EQ(found.script, left.script);
  EXPECT_EQ(found.rowEnabled, left.rowEnabled);
  for (std::size_t i = 0; i < kBankBoolCount; ++i) {
    if (!RunsOnUnderATalk(static_cast<BankBool>(i))) {
      EXPECT_EQ(found.flags[i], left.flags[i]) << "flag " << i;
    }
  }
  EXPECT_EQ(found.counts, left.counts);
  for (std::size_t i = 0; i < kBankFloatCount; ++i) {
    // Kept as text to six decimals.
    if (!RunsOnUnderATalk(static_cast<BankFloat>(i))) {
      EXPECT_NEAR(found.values[i], left.values[i], 1e-4f * std::max(1.0f, std::abs(left.values[i]))) << "value " << i;
    }
  }
  EXPECT_EQ(found.goalsMet, left.goalsMet);
  EXPECT_EQ(found.researched, left.researched);
  EXPECT_EQ(found.upgradesBought, left.upgradesBought);
}

// The resumed level with its talk on the screen at the line it was left on,
// the player's input off while it lasts, and the rest as it was left.
void TheTalkBackAsLeft(GameRun& run, const TownLook& left) {
  run.WaitUntil("the talk back", Talking)
      .Wait(12)
      .Check("as it was left", [&left](Screen& screen) {
        screen.Save("resumed");
        ExpectAsLeft(left, LookAtTheTown());
        EXPECT_GT(BoardPixels(screen, kDialogueBox), 20000);
        EXPECT_FALSE(Town().bvars[bInputEnabled]);
      });
}

// From the main menu, the campaign at the district's level: Play, the map,
// its marker, and the district.
void PlayToTheDistrict(GameRun& run, const District& district) {
  run.Then("the campaign at the district's level",
           [level = district.level](Input&) { gVariableStore->SetTag(u"cur_level", static_cast<std::uint16_t>(level)); });
  PlayToTheMap(run);
  run.Click("the district's marker", [marker = district.marker] { return MenuButton(marker); })
      .WaitUntil("the district", district.shows);
}

bool Building(const District& district) { return Town().lotsById.at(district.plot)->IsUnderConstruction(); }

float BuildProgress(const TownLook& look, const District& district) {
  for (const LotLook& lot : look.lots) {
    if (lot.id == district.plot) {
      return lot.progress;
    }
  }
  ADD_FAILURE() << "no lot " << district.plot;
  return 0.0f;
}

class ResumeInEachDistrict : public ::testing::TestWithParam<District> {};

// The level's opening talk over, a build going up on the empty plot, and a
// factoid from the green guide on the screen: left for the main menu there,
// the level comes back with the lots, money, day, the purchases under way,
// grids and goals, the desk's open tab and row, the line on the screen and the
// script's steps as they were. Played on, the talk ends, the player has the
// desk back and the build goes on.
TEST_P(ResumeInEachDistrict, ALevelLeftDuringATalkWithABuildGoingUpComesBackAsLeft) {
  const District& district = GetParam();
  GameFolder folder;
  GameRun run(folder);
  TownLook left;
  StartAsTheFirstPlayer(run, "Ada");
  PlayToTheDistrict(run, district);
  district.opening(run);
  StartFromTheDesk(run, district.plot, district.build);
  run.WaitUntil("building", [&district](Screen&) { return Building(district); })
      .Wait(10)
      .Click("the green guide", [] { return TabHeader(kGreenGuideTab); })
      .WaitUntil("its row", [](Screen&) { return TabOpen(kGreenGuideTab) && !ShownRow().empty(); });
  PressInTurn(run, district.toFactoid);
  run.WaitUntil("the gardener's line", Talking)
      .Wait(12)
      .Check("left here", [&left, &district](Screen& screen) {
        screen.Save("left during the talk");
        left = LookAtTheTown();
        EXPECT_TRUE(Building(district));
        EXPECT_GT(Town().lotsById.at(district.plot)->GetActionProgress(), 0.0f);
        EXPECT_EQ(left.tab, kGreenGuideTab);
        EXPECT_TRUE(left.conversation.starts_with(u"factoid"));
      });
  LeaveForTheMainMenu(run);
  run.Check("the level saved for resuming",
            [](Screen&) { EXPECT_EQ(gVariableStore->GetTag(u"campaign_restore_game"), 1); });
  PlayToTheDistrict(run, district);
  TheTalkBackAsLeft(run, left);
  ClickThrough(run, 1);
  run.WaitUntil("the talk over, the desk the player's",
                [](Screen&) { return !gDialogue->IsActive() && Town().bvars[bInputEnabled]; })
      .Wait(8)
      .Check("the build going on from where it stood, the level's end still to come", [&left, &district](Screen&) {
        EXPECT_TRUE(Building(district));
        EXPECT_GT(Town().lotsById.at(district.plot)->GetActionProgress(), BuildProgress(left, district) + 0.02f);
        EXPECT_EQ(Town().GetScriptWaitEvent(), EVENT_LEVEL_END);
      });
  QuitFromTheDistrict(run);
  EXPECT_EQ(run.Run(), 0);
}

INSTANTIATE_TEST_SUITE_P(Demo, ResumeInEachDistrict, ::testing::ValuesIn(kDistricts),
                         [](const ::testing::TestParamInfo<District>& row) { return row.param.name; });

}  // namespace

namespace {

// The first level's tutorial left for the main menu in the middle of the
// clerk's welcome: it comes back at the line it was left on, with the clock
// stopped and the desk not yet the player's, and the rest of the welcome
// leads on to the note on the empty plot and its arrow, as the script goes.
TEST(ResumeTutorial, TheTutorialLeftDuringItsWelcomeComesBackAtItsLineAndGoesOn) {
  GameFolder folder;
  GameRun run(folder);
  TownLook left;
  StartAsTheFirstPlayer(run, "Ada");
  PlayToTheEasternSuburbs(run, Tutorial::kPlay);
  run.WaitUntil("the clerk's welcome", Talking);
  ClickThrough(run, 2);
  run.Wait(12)
      .Check("left at the welcome's third line", [&left](Screen& screen) {
        screen.Save("left during the welcome");
        left = LookAtTheTown();
        EXPECT_EQ(left.conversation, u"welcome");
        EXPECT_EQ(left.line, 2);
      });
  LeaveForTheMainMenu(run);
  PlayToTheEasternSuburbs(run, Tutorial::kPlay);
  TheTalkBackAsLeft(run, left);
  run.Check("the clock still stopped", [](Screen&) { EXPECT_FALSE(Town().bvars[bClockRunning]); });
  ClickThrough(run, 3);
  run.WaitUntil("the note on the plot", [](Screen& screen) { return BoxShows(screen, kClueBox); })
      .Check("the note", [](Screen&) { EXPECT_TRUE(CurrentBox()->Text().starts_with(u"This empty plot is ready")); })
      .Then("Return closes it", PressReturn)
      .WaitUntil("no box", NoBoxIsUp)
      .Check("the arrow over the plot, which alone takes a click", [](Screen& screen) {
        screen.Save("the arrow");
        EXPECT_EQ(Town().arrowPointers.size(), 1u);
        EXPECT_EQ(Town().allowedLots, (std::set<std::int32_t>{5}));
      })
      .Then("the window is closed", [](Input& input) { input.Close(); });
  EXPECT_EQ(run.Run(), 0);
}

}  // namespace
