#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <string_view>

#include "desk/QuillhavenDesk.h"
#include "engine/app/Singletons.h"
#include "engine/script/VariableStore.h"
#include "tests/program/GameRun.h"
#include "tests/program/PlayThroughParts.h"
#include "tests/program/ScenarioSteps.h"
#include "tests/program/TownSteps.h"
#include "town/DeskIds.h"
#include "town/Lot.h"
#include "town/Quillhaven.h"

// Once a player has clicked a lot or the bare ground the desk stays open,
// its panel over the screen's foot and its tab headers over the lower left.
// Every lot of every district must still take a click on a good part of its
// plot then, not on a sliver of it that a player would never find.
namespace {

using namespace town_steps;

// A plot's diamond is 196 by 130 pixels; on the 4-pixel grid that a lot's
// picture is searched on it holds about 796 points. A third of it is a
// target a player finds at a glance; a plot that the desk cuts at its middle
// line keeps half, one that shows only its upper tip above the panel a
// quarter or less.
constexpr int kGridStep = 4;
constexpr int kPlotGridPoints = 196 * 130 / 2 / (kGridStep * kGridStep);
constexpr int kEnoughGridPoints = kPlotGridPoints / 3;

struct District {
  const char* name;
  std::int32_t level;
  std::u16string_view marker;
  bool (*shows)(Screen&);
};

void PrintTo(const District& district, std::ostream* out) { *out << district.name; }

// Each district of the demo at the campaign's level played there.
const District kDistricts[] = {
    {"EasternSuburbs", 2, u"district5", DistrictShows},
    {"TownCentre", 3, u"district7", TownCentreShows},
    {"Farmlands", 4, u"district0", FarmlandsShows},
    {"EnergyDistrict", 5, u"district2", EnergyDistrictShows},
};

// The points of the lot's picture, on the grid the play-throughs search,
// where a click picks that lot.
int ClickableGridPoints(CQuillhaven& town, CLot& lot) {
  const C2DObject* picture = lot.LotImage() != nullptr ? lot.LotImage() : lot.StructureImage();
  if (picture == nullptr) {
    return 0;
  }
  const int cx = static_cast<int>(lot.position.x);
  const int cy = static_cast<int>(lot.position.y);
  int points = 0;
  for (int dy = -picture->height / 2; dy <= picture->height / 2; dy += kGridStep) {
    for (int dx = -picture->width / 2; dx <= picture->width / 2; dx += kGridStep) {
      points += playthrough::ClickPicks(town, lot, cx + dx, cy + dy) ? 1 : 0;
    }
  }
  return points;
}

class DeskOpenLots : public ::testing::TestWithParam<District> {};

// The district's level reached from the map, its script given up, and the
// district tab opened as a click on bare ground opens it: every lot takes a
// click on a third of its plot's area or more.
TEST_P(DeskOpenLots, EveryLotTakesAClickOnAGoodPartOfItWithTheDeskOpen) {
  const District& district = GetParam();
  GameFolder folder;
  GameRun run(folder);
  StartAsTheFirstPlayer(run, "Ada");
  run.Then("the campaign at the district's level",
           [level = district.level](Input&) { gVariableStore->SetTag(u"cur_level", static_cast<std::uint16_t>(level)); });
  PlayToTheMap(run);
  run.Click("the district's marker", [marker = district.marker] { return MenuButton(marker); })
      .WaitUntil("the district", district.shows);
  SkipTheLevelScript(run);
  run.Wait(4)
      .Check("the desk closed", [](Screen& screen) { screen.Save("desk closed"); })
      .Click("the district tab", [] { return TabHeader(kDistrictTab); })
      .WaitUntil("the desk open", [](Screen&) { return TabOpen(kDistrictTab); })
      .Wait(10)
      .Check("every lot in reach", [&district](Screen& screen) {
        screen.Save("desk open");
        CQuillhaven& town = Town();
        ASSERT_TRUE(town.desk->HitTest(512, 700)) << "the desk's panel is not open";
        for (CLot* lot : town.lots) {
          EXPECT_GE(ClickableGridPoints(town, *lot), kEnoughGridPoints)
              << district.name << ": lot " << lot->LotId()
              << " at (" << lot->position.x << ", " << lot->position.y << ") lies under the open desk";
        }
      })
      .Then("the window is closed", [](Input& input) { input.Close(); });
  EXPECT_EQ(run.Run(), 0);
}

INSTANTIATE_TEST_SUITE_P(Demo, DeskOpenLots, ::testing::ValuesIn(kDistricts),
                         [](const ::testing::TestParamInfo<District>& row) { return row.param.name; });

}  // namespace
