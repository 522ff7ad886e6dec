#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "desk/AchievementBox.h"
#include "desk/AchievementsPuzzle.h"
#include "desk/DistrictTab.h"
#include "desk/QuillhavenDesk.h"
#include "desk/ScoreBox.h"
#include "desk/StructureTab.h"
#include "engine/app/Singletons.h"
#include "engine/modes/MainMenuPuzzle.h"
#include "engine/modes/SceneManager.h"
#include "engine/resources/WideText.h"
#include "engine/scene/ParticleSystem.h"
#include "engine/scene/Path.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Tags.h"
#include "engine/script/Random.h"
#include "engine/script/EventManager.h"
#include "engine/script/VariableStore.h"
#include "engine/sound/SoundManager.h"
#include "engine/ui/ButtonBox.h"
#include "engine/ui/Dialogue.h"
#include "engine/ui/MenuBox.h"
#include "engine/ui/NameBox.h"
#include "engine/ui/OptionsBox.h"
#include "engine/ui/PlayersBox.h"
#include "tests/program/GameRun.h"
#include "tests/program/ScenarioSteps.h"
#include "tests/program/TownSteps.h"
#include "tests/support/ScopedEnvironment.h"
#include "tests/support/TempDir.h"
#include "town/DeskIds.h"
#include "town/GameEvents.h"
#include "town/Lot.h"
#include "town/Quillhaven.h"

using namespace town_steps;

// A player's sessions with the built game and its demo data, from the first
// start: what the screen shows, what the game writes, and the next start.
namespace {

namespace fs = std::filesystem;

// Colours of the demo's art.
constexpr std::uint32_t kLeafGreen = 0xFF4F9E46;     // the splash emblem's board, the buttons, the knob
constexpr std::uint32_t kSunriseSky = 0xFFF7D39D;    // the title card's sky, at the top
constexpr std::uint32_t kGreyTown = 0xFF8F8B78;      // the ground of the story's first panel
constexpr std::uint32_t kNameInk = 0xFF2E342C;       // interface colour 1, the names in the boxes
constexpr std::uint32_t kWelcomeInk = 0xFFFFFFFF;    // interface colour 0
constexpr std::uint32_t kHighlightAmber = 0xFFFFB000;  // a lot's highlight glow
constexpr std::uint32_t kPlotGreen = 0xFF9AD884;       // a lot's plot in the district's ground
constexpr std::uint32_t kWalkerRed = 0xFFC0392B;       // the shirt of the park's first walker
constexpr std::uint32_t kGreenwayRed = 0xFFC4574A;     // the greenway's lane, once the bike paths are bought

bool SplashEmblemShows(Screen& screen) {
  return screen.Shows(512, 435, kLeafGreen) && screen.Shows(5, 5, kMenuSky);
}

bool TitleCardShows(Screen& screen) { return screen.Shows(5, 5, kSunriseSky); }

// The screen fade's veil at full: nothing shows through, the cursor neither.
bool ScreenIsBlack(Screen& screen) {
  return screen.CountShowing(0xFF000000, {0, 0, 1024, 768}) == 1024 * 768;
}

// The main menu's sky under a veil that is lifting: lighter than black, darker
// than the sky, and still the sky's blue rather than the title card's sunrise.
bool MenuSkyDimmed(Screen& screen) {
  const std::uint32_t sky = screen.At(5, 5);
  const int red = static_cast<int>(sky >> 16 & 0xFF);
  const int blue = static_cast<int>(sky & 0xFF);
  return blue > 0x20 && blue < 0xD0 && blue > red;
}

// The warm glow behind the current player's name, against the boxes' greens and creams.
int GlowPixels(Screen& screen, const platform::Rect& row) {
  return screen.CountWhere(row, [](std::uint32_t argb) {
    const int red = static_cast<int>(argb >> 16 & 0xFF);
    const int blue = static_cast<int>(argb & 0xFF);
    return red >= 230 && red - blue >= 70;
  });
}

// The glints' light over the river's water: brighter than the water, its
// ripples and the path's planks.
constexpr platform::Rect kRiverBand{0, 690, 1024, 742};
bool IsGlintLight(std::uint32_t argb) {
  return (argb >> 16 & 0xFF) >= 200 && (argb >> 8 & 0xFF) >= 215 && (argb & 0xFF) >= 230;
}
int RiverGlintPixels(Screen& screen) { return screen.CountWhere(kRiverBand, IsGlintLight); }

// The width of the welcome line's ink; 0 when none is drawn.
int WelcomeInkWidth(Screen& screen) {
  const platform::Rect& rect = CMainMenuPuzzle::kWelcomeRect;
  int first = -1;
  int last = -1;
  for (int x = rect.left; x < rect.right; ++x) {
    for (int y = rect.top; y < rect.bottom; ++y) {
      if (screen.Shows(x, y, kWelcomeInk)) {
        first = first < 0 ? x : first;
        last = x;
        break;
      }
    }
  }
  return first < 0 ? 0 : last - first + 1;
}

// The welcome line's width for that player, as the game lays it out.
int WelcomeWidthFor(std::u16string_view name) {
  std::u16string welcome;
  gInterfaceManager->GetInterfaceText(u"welcome", welcome);
  return gInterfaceManager->GetTextExtent(2, ReplacePlaceholder(welcome, u"%s", name)).cx;
}

void ExpectWelcomeFor(Screen& screen, std::u16string_view name) {
  EXPECT_NEAR(WelcomeInkWidth(screen), WelcomeWidthFor(name), 4) << "the welcome line for " << ToUtf8(name);
}

// The name kept in a slot file: 32 units after its "NAME" tag.
std::u16string SlotName(const fs::path& file) {
  const std::vector<std::uint8_t> bytes = ReadFileBytes(file);
  std::u16string name;
  for (size_t at = 4; at + 1 < bytes.size() && at < 4 + 64; at += 2) {
    const auto unit = static_cast<char16_t>(bytes[at] | bytes[at + 1] << 8);
    if (unit == 0) {
      break;
    }
    name.push_back(unit);
  }
  return name;
}

std::string Settings(const GameFolder& folder) {
  const std::vector<std::uint8_t> bytes = ReadFileBytes(folder.SettingsFile());
  return {bytes.begin(), bytes.end()};
}

TEST(Scenario, AFirstStartShowsTheSplashThenTheMainMenuAndAsksForAName) {
  GameFolder folder;
  GameRun run(folder);
  run.Wait(1)
      .Check("the first frame is black", [](Screen& screen) { EXPECT_TRUE(ScreenIsBlack(screen)); })
      .WaitUntil("the emblem card", SplashEmblemShows)
      .Check("the 800x600 card fills the screen", [](Screen& screen) {
        EXPECT_TRUE(screen.Shows(1020, 764, kLeafGreen)) << std::hex << screen.At(1020, 764);
        screen.Save("emblem card");
      })
      .WaitUntil("the title card", TitleCardShows)
      .Check("title card", [](Screen& screen) { screen.Save("title card"); })
      // The menu comes up from black through the screen fade, not at once.
      .WaitUntil("black after the title card", ScreenIsBlack)
      .WaitUntil("the main menu half faded in", MenuSkyDimmed)
      .WaitUntil("the main menu", MainMenuShows)
      .Check("no one is greeted yet", [](Screen& screen) { EXPECT_EQ(WelcomeInkWidth(screen), 0); })
      .WaitUntil("the name box", [](Screen& screen) { return BoxShows(screen, kFirstPlayerBox); })
      .Check("the name box over the menu", [&folder](Screen& screen) {
        screen.Save("name box");
        EXPECT_FALSE(fs::exists(folder.SlotFile(1)));
      })
      // The first player cannot skip the name.
      .Then("Escape", PressEscape)
      .Wait(10)
      .Check("the box stays", [](Screen& screen) { EXPECT_TRUE(BoxShows(screen, kFirstPlayerBox)); })
      .Then("the window is closed", [](Input& input) { input.Close(); });
  EXPECT_EQ(run.Run(), 0);
  // No one played: nothing was saved.
  EXPECT_FALSE(fs::exists(folder.SlotFile(1)));
}

TEST(Scenario, TypingANameAndOkMakesTheFirstProfileAndTheMenuGreetsIt) {
  GameFolder folder;
  GameRun run(folder);
  StartToTheNameBox(run);
  run.Check("OK waits for a name", [](Screen&) { EXPECT_TRUE(CurrentBox()->GetButton(0).disabled); })
      .Then("the name is typed", [](Input& input) { input.Type("Ada King"); })
      .Wait(2)
      .Check("the name in its field", [](Screen& screen) {
        EXPECT_EQ(CurrentBoxAs<CNameBox>().Name(), u"Ada King");
        const platform::Rect& field = CurrentBoxAs<CNameBox>().NameRect();
        EXPECT_GT(screen.CountShowing(kNameInk, field), 20);
        screen.Save("name typed");
      })
      .Click("OK", [] { return BoxButton(0); })
      .WaitUntil("the main menu without a box", NoBoxIsUp)
      .Wait(2)
      .Check("the profile and the greeting", [&folder](Screen& screen) {
        EXPECT_EQ(SlotName(folder.SlotFile(1)), u"Ada King");
        EXPECT_NE(Settings(folder).find("Slot=1"), std::string::npos) << Settings(folder);
        ExpectWelcomeFor(screen, u"Ada King");
        screen.Save("welcome");
      })
      .Then("the window is closed", [](Input& input) { input.Close(); });
  EXPECT_EQ(run.Run(), 0);
  EXPECT_EQ(SlotName(folder.SlotFile(1)), u"Ada King");
}

TEST(Scenario, GlintsComeAndGoOnTheMainMenusRiver) {
  GameFolder folder;
  GameRun run(folder);
  StartAsTheFirstPlayer(run, "Ada");
  std::vector<bool> before;
  const auto shining = [](Screen& screen) {
    std::vector<bool> lit;
    for (int y = kRiverBand.top; y < kRiverBand.bottom; ++y) {
      for (int x = kRiverBand.left; x < kRiverBand.right; ++x) {
        lit.push_back(IsGlintLight(screen.At(x, y)));
      }
    }
    return lit;
  };
  run.WaitUntil("glints on the river", [](Screen& screen) { return RiverGlintPixels(screen) > 40; })
      .Check("where they shine", [&](Screen& screen) {
        screen.Save("river glints");
        before = shining(screen);
        // Clear of the welcome line below them: its ink is measured as it is.
        ExpectWelcomeFor(screen, u"Ada");
      })
      .Wait(20)
      .Check("a second later they shine elsewhere", [&](Screen& screen) {
        EXPECT_GT(RiverGlintPixels(screen), 40);
        const std::vector<bool> after = shining(screen);
        int changed = 0;
        for (size_t i = 0; i < after.size(); ++i) {
          changed += after[i] != before[i] ? 1 : 0;
        }
        EXPECT_GT(changed, 40);
      })
      .Then("the window is closed", [](Input& input) { input.Close(); });
  EXPECT_EQ(run.Run(), 0);
}

TEST(Scenario, ASecondProfileIsAddedAndChosenInThePlayersBox) {
  GameFolder folder;
  GameRun run(folder);
  StartAsTheFirstPlayer(run, "Ada");
  run.Click("players", [] { return MenuButton(u"players"); })
      .WaitUntil("the players box", [](Screen& screen) { return BoxShows(screen, kPlayersBox); })
      .Click("new", [] { return BoxButton(CPlayersBox::kNewButton); })
      .WaitUntil("the name box for a further player",
                 [](Screen& screen) { return BoxShows(screen, kFurtherPlayerBox); })
      .Then("the name is typed", [](Input& input) { input.Type("Bo"); })
      .Click("OK", [] { return BoxButton(0); })
      .WaitUntil("the players box again", [](Screen& screen) { return BoxShows(screen, kPlayersBox); })
      .Check("both are listed, the new one glowing", [&folder](Screen& screen) {
        screen.Save("two players");
        const auto& box = CurrentBoxAs<CPlayersBox>();
        ASSERT_EQ(box.Profiles().size(), 2u);
        EXPECT_EQ(SlotName(folder.SlotFile(2)), u"Bo");
        EXPECT_NE(Settings(folder).find("Slot=2"), std::string::npos) << Settings(folder);
        EXPECT_GT(GlowPixels(screen, box.NameRect(1)), 1000);
        EXPECT_LT(GlowPixels(screen, box.NameRect(0)), 10);
      })
      .Click("Ada's name", [] { return Centre(CurrentBoxAs<CPlayersBox>().NameRect(0)); })
      .Wait(2)
      .Check("Ada glows", [](Screen& screen) {
        const auto& box = CurrentBoxAs<CPlayersBox>();
        EXPECT_GT(GlowPixels(screen, box.NameRect(0)), 1000);
        EXPECT_LT(GlowPixels(screen, box.NameRect(1)), 10);
        screen.Save("ada chosen");
      })
      .Click("done", [] { return BoxButton(CPlayersBox::kDoneButton); })
      .WaitUntil("the main menu without a box", NoBoxIsUp)
      .Wait(2)
      .Check("Ada is greeted and remembered", [&folder](Screen& screen) {
        ExpectWelcomeFor(screen, u"Ada");
        EXPECT_NE(Settings(folder).find("Slot=1"), std::string::npos) << Settings(folder);
        EXPECT_EQ(SlotName(folder.SlotFile(1)), u"Ada");
        EXPECT_EQ(SlotName(folder.SlotFile(2)), u"Bo");
      })
      .Then("the window is closed", [](Input& input) { input.Close(); });
  EXPECT_EQ(run.Run(), 0);
}

TEST(Scenario, TheOptionsSoundSliderChangesTheSoundSetting) {
  GameFolder folder;
  GameRun run(folder);
  StartAsTheFirstPlayer(run, "Ada");
  // Where the knob of a level starts on the sound track, and a point of its body.
  const auto knobAt = [](std::int32_t level) {
    const auto& box = CurrentBoxAs<COptionsBox>();
    const platform::Rect& track = box.SoundTrack();
    return platform::Point{track.left + level * box.Step() + 5, track.top + 10};
  };
  run.Click("options", [] { return MenuButton(u"options"); })
      .WaitUntil("the options box", [](Screen& screen) { return BoxShows(screen, kOptionsBox); })
      .Check("the sound at its first level", [&folder, knobAt](Screen& screen) {
        screen.Save("options");
        EXPECT_NE(Settings(folder).find("Sound=7"), std::string::npos) << Settings(folder);
        EXPECT_TRUE(screen.Shows(knobAt(7).x, knobAt(7).y, kLeafGreen));
      })
      .Click("the sound track at level 3", [knobAt] { return knobAt(3); })
      .Wait(2)
      .Check("the knob there, the level saved", [&folder, knobAt](Screen& screen) {
        screen.Save("sound at 3");
        EXPECT_NE(Settings(folder).find("Sound=3"), std::string::npos) << Settings(folder);
        EXPECT_TRUE(screen.Shows(knobAt(3).x, knobAt(3).y, kLeafGreen));
        EXPECT_FALSE(screen.Shows(knobAt(7).x, knobAt(7).y, kLeafGreen));
      })
      .Click("done", [] { return BoxButton(0); })
      .WaitUntil("the main menu without a box", NoBoxIsUp)
      .Then("the window is closed", [](Input& input) { input.Close(); });
  EXPECT_EQ(run.Run(), 0);
  EXPECT_NE(Settings(folder).find("Sound=3"), std::string::npos) << Settings(folder);
}

TEST(Scenario, EscapeAndQuitLeaveCleanlyAndTheProfileLoadsOnTheNextStart) {
  GameFolder folder;
  {
    GameRun first(folder);
    StartAsTheFirstPlayer(first, "Ada");
    QuitWithEscape(first);
    EXPECT_EQ(first.Run(), 0);
  }
  ASSERT_EQ(SlotName(folder.SlotFile(1)), u"Ada");
  GameRun second(folder);
  second.WaitUntil("the main menu", MainMenuShows, 2 * GameRun::kDefaultWait)
      .Wait(20)
      .Check("Ada is greeted, and no name is asked for", [](Screen& screen) {
        EXPECT_TRUE(NoBoxIsUp(screen));
        ExpectWelcomeFor(screen, u"Ada");
        screen.Save("welcome back");
      });
  QuitWithEscape(second);
  EXPECT_EQ(second.Run(), 0);
  EXPECT_EQ(SlotName(folder.SlotFile(1)), u"Ada");
  EXPECT_FALSE(fs::exists(folder.SlotFile(2)));
}

TEST(Scenario, ADamagedSlotFileIsKeptAndTheNextStartAsksForANameWithoutWritingOverIt) {
  GameFolder folder;
  {
    GameRun first(folder);
    StartAsTheFirstPlayer(first, "Ada");
    QuitWithEscape(first);
    EXPECT_EQ(first.Run(), 0);
  }
  // The file cut short inside the player's name, as a full disk might leave it.
  std::vector<std::uint8_t> damaged = ReadFileBytes(folder.SlotFile(1));
  ASSERT_GT(damaged.size(), 40u);
  damaged.resize(40);
  {
    std::ofstream out(folder.SlotFile(1), std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(damaged.data()), static_cast<std::streamsize>(damaged.size()));
  }
  GameRun second(folder);
  StartToTheNameBox(second);
  second.Check("the file is as it was", [&folder, &damaged](Screen& screen) {
          EXPECT_EQ(ReadFileBytes(folder.SlotFile(1)), damaged);
          screen.Save("asked again");
        })
      .Then("a name is typed", [](Input& input) { input.Type("Cy"); })
      .Then("Return", PressReturn)
      .WaitUntil("the main menu without a box", NoBoxIsUp)
      .Check("the new player has a slot of her own", [&folder, &damaged](Screen& screen) {
        EXPECT_EQ(ReadFileBytes(folder.SlotFile(1)), damaged);
        EXPECT_EQ(SlotName(folder.SlotFile(2)), u"Cy");
        EXPECT_NE(Settings(folder).find("Slot=2"), std::string::npos) << Settings(folder);
        ExpectWelcomeFor(screen, u"Cy");
      });
  QuitWithEscape(second);
  EXPECT_EQ(second.Run(), 0);
  EXPECT_EQ(ReadFileBytes(folder.SlotFile(1)), damaged);
  EXPECT_EQ(SlotName(folder.SlotFile(2)), u"Cy");
}

// The pixels of a lot's highlight glow, in the rectangle around the lot.
int HighlightPixels(Screen& screen, std::int32_t id) {
  const platform::Point centre = LotCentre(id);
  return screen.CountShowing(kHighlightAmber, {centre.x - 105, centre.y - 70, centre.x + 105, centre.y + 70});
}

// The rotor's white blades about the wind facility's hub, which turn from frame to frame.
int RotorInk(Screen& screen) {
  const platform::Point centre = LotCentre(10);
  return screen.CountWhere({centre.x - 60, centre.y - 110, centre.x + 60, centre.y - 10}, [](std::uint32_t argb) {
    return (argb & 0xFFFFFF) == 0xFFFFFF;
  });
}

// The district's map button, under the desk's day bar.
platform::Point MapButton() { return MenuButton(u"to_map"); }

// The screen's pixels about a vehicle's centre that pass the test; none
// while its path drives no vehicle or the vehicle is not wholly in view,
// below the district's band.
int PixelsAboutVehicle(Screen& screen, const CPath& path, const std::function<bool(std::uint32_t)>& test) {
  constexpr int kReach = 40;
  const int x = static_cast<int>(path.position.x);
  const int y = static_cast<int>(path.position.y);
  if (!path.active || x < kReach || x > 1024 - kReach || y < 64 + kReach || y > 768 - kReach) {
    return 0;
  }
  return screen.CountWhere({x - kReach, y - kReach, x + kReach, y + kReach}, test);
}

// Every car's windows show a light blue that nothing else in the district has.
int CarWindowPixels(Screen& screen) {
  int pixels = 0;
  for (const CPath* road : Town().roadPaths) {
    pixels += PixelsAboutVehicle(screen, *road, [](std::uint32_t argb) {
      return std::abs(static_cast<int>(argb >> 16 & 0xFF) - 0x9F) <= 12 &&
             std::abs(static_cast<int>(argb >> 8 & 0xFF) - 0xD3) <= 12 && std::abs(static_cast<int>(argb & 0xFF) - 0xEA) <= 12;
    });
  }
  return pixels;
}

// A bike's tyres and frame are the darkest ink about the greenway.
int BikeTyrePixels(Screen& screen) {
  int pixels = 0;
  for (const CPath* bikePath : Town().bikePaths) {
    pixels += PixelsAboutVehicle(screen, *bikePath, [](std::uint32_t argb) {
      return (argb >> 16 & 0xFF) < 0x50 && (argb >> 8 & 0xFF) < 0x50 && (argb & 0xFF) < 0x50;
    });
  }
  return pixels;
}

TEST(Scenario, ReturnStartsTheStoryAndEscapeSkipsItToTheMap) {
  GameFolder folder;
  GameRun run(folder);
  StartAsTheFirstPlayer(run, "Ada");
  run.Then("Return", PressReturn)
      .WaitUntil("the story's first panel", [](Screen&) { return InScene(u"scenes\\intro.qvf"); })
      .Wait(60)
      .Check("the first panel in place of the menu", [](Screen& screen) {
        EXPECT_TRUE(screen.Shows(200, 300, kGreyTown)) << std::hex << screen.At(200, 300);
        EXPECT_FALSE(MainMenuShows(screen));
        screen.Save("story");
      })
      .Then("Escape", PressEscape)
      .WaitUntil("the map", MapShows)
      .Then("Escape on the map", PressEscape)
      .WaitUntil("the main menu again", MainMenuShows)
      .Check("back", [](Screen& screen) { ExpectWelcomeFor(screen, u"Ada"); })
      .Then("the window is closed", [](Input& input) { input.Close(); });
  EXPECT_EQ(run.Run(), 0);
}

// The first district: its lots, a lot selected, and what leaving it keeps in
// the player's slot; the next start finds the lots as they were left.
TEST(Scenario, PlayLeadsThroughTheMapToTheEasternSuburbsWhoseLotsAreKept) {
  GameFolder folder;
  {
    GameRun first(folder);
    StartAsTheFirstPlayer(first, "Ada");
    PlayToTheEasternSuburbs(first);
    first
        .Check("ten lots, none lit", [](Screen& screen) {
          screen.Save("eastern suburbs");
          EXPECT_EQ(Town().lots.size(), 10u);
          EXPECT_EQ(Town().roadPaths.size(), 3u);
          EXPECT_EQ(Town().bikePaths.size(), 1u);
          EXPECT_EQ(HighlightPixels(screen, 4), 0);
        })
        .Click("lot 4, the old shop", [] { return LotCentre(4); })
        .Wait(2)
        .Check("lot 4 selected, its glow around it", [](Screen& screen) {
          screen.Save("lot 4 selected");
          EXPECT_EQ(Town().selectedLot, Town().lotsById.at(4));
          EXPECT_GT(HighlightPixels(screen, 4), 1500);
          EXPECT_EQ(HighlightPixels(screen, 3), 0);
        })
        .Then("Escape", PressEscape)
        .WaitUntil("the in-game menu", [](Screen& screen) { return BoxShows(screen, kInGameMenuBox); })
        .Click("quit", [] { return BoxButton(CMenuBox::kQuitButton); })
        .WaitUntil("the main menu", MainMenuShows);
    QuitWithEscape(first);
    EXPECT_EQ(first.Run(), 0);
  }
  ScopedEnvironment home;
  home.Set("XDG_DATA_HOME", (folder.Root() / "share").string());
  std::vector<std::u16string> left;
  {
    CVariableStore slot;
    ASSERT_TRUE(slot.LoadSlot(1));
    std::u16string location;
    EXPECT_TRUE(slot.GetState(u"last_location", &location));
    EXPECT_EQ(location, u"district5");
    EXPECT_EQ(slot.GetTag(u"cur_level"), 1);
    EXPECT_EQ(slot.GetTag(u"d_5_num_visits"), 1);
    for (int id = 1; id <= 10; ++id) {
      std::u16string state;
      EXPECT_TRUE(slot.GetState(FormatW(u"snap_l_5_%d_lot_state", id), nullptr)) << id;
      EXPECT_TRUE(slot.GetState(FormatW(u"l_5_%d_lot_state", id), &state)) << id;
      left.push_back(state);
    }
  }
  EXPECT_EQ(left[3].substr(0, 6), u"25:11:");  // the old shop, structure 23 of group 9
  GameRun second(folder);
  second.WaitUntil("the main menu", MainMenuShows, 2 * GameRun::kDefaultWait).Wait(10);
  PlayToTheEasternSuburbs(second);
  second.Check("the lots as they were left", [&left](Screen&) {
    for (int id = 1; id <= 10; ++id) {
      EXPECT_EQ(Town().lotsById.at(id)->StateString(), left[static_cast<size_t>(id - 1)]) << id;
    }
    EXPECT_EQ(Town().GetDistrictVisitCount(), 1);
  });
  second.Then("the window is closed", [](Input& input) { input.Close(); });
  EXPECT_EQ(second.Run(), 0);
}

// The district's lots as they stand, from a seeded generator: each lot's
// picture (the first level keeps the shop plot and the meadow locked), the
// wind facility's rotor turning, and people walking in the park.
TEST(Scenario, TheEasternSuburbsLotsShowTheirPicturesTheRotorTurnsAndPeopleWalkInThePark) {
  GameFolder folder;
  GameRun run(folder);
  StartAsTheFirstPlayer(run, "Ada");
  run.Then("the generator seeded", [](Input&) { SeedRandom(2027); });
  PlayToTheEasternSuburbs(run);
  const std::pair<std::int32_t, std::u16string> pictures[] = {
      {1, u"scenes\\structures\\old_home_1.png"},    {2, u"scenes\\structures\\old_home_2.png"},
      {3, u"scenes\\structures\\old_farm_1.png"},    {4, u"scenes\\structures\\old_shop_1.png"},
      {5, u""},                                       {6, u"scenes\\structures\\concrete_lot.png"},
      {7, u"scenes\\foliage\\broken_lot_A.png"},     {8, u"scenes\\structures\\concrete_lot.png"},
      {9, u"scenes\\structures\\park1.png"},         {10, u"scenes\\anim\\windpow01.png"}};
  std::int16_t blade = 0;
  int rotorInk = 0;
  // Wild ground shows the green stage of the first visit.
  run.Check("every lot's picture", [&pictures](Screen& screen) {
       screen.Save("lots");
       for (const auto& [id, picture] : pictures) {
         const CLot* lot = Town().lotsById.at(id);
         EXPECT_EQ(lot->StructureImage() != nullptr ? lot->StructureImage()->name : u"", picture) << id;
         // A structure covers the middle of its plot.
         if (lot->GetStructure() != 0) {
           const platform::Point centre = LotCentre(id);
           EXPECT_FALSE(screen.Shows(centre.x, centre.y - 20, kPlotGreen)) << id;
         }
       }
     })
      .Check("the rotor, at its first look", [&blade, &rotorInk](Screen& screen) {
        const auto* rotor = dynamic_cast<const C2DAnimation*>(Town().lotsById.at(10)->StructureImage());
        ASSERT_NE(rotor, nullptr);
        blade = rotor->Frame();
        rotorInk = RotorInk(screen);
      })
      // Two of the rotor's pictures that mirror each other show the same ink:
      // a few of its frames on, the picture is no mirror of the first.
      .Wait(7)
      .Check("the rotor has turned", [&blade, &rotorInk](Screen& screen) {
        const auto* rotor = dynamic_cast<const C2DAnimation*>(Town().lotsById.at(10)->StructureImage());
        ASSERT_NE(rotor, nullptr);
        EXPECT_NE(rotor->Frame(), blade);
        EXPECT_NE(RotorInk(screen), rotorInk);
        screen.Save("rotor turned");
      })
      .WaitUntil("people in the park", [](Screen&) { return Town().lotsById.at(9)->PeoplePlaying(); },
                 60 * 1000 / GameRun::kFrameMilliseconds)
      .Wait(2)
      .Check("they walk its path", [](Screen& screen) {
        screen.Save("people in the park");
        const CLot* park = Town().lotsById.at(9);
        EXPECT_EQ(park->PeopleKind(), 1);
        const platform::Point centre = LotCentre(9);
        EXPECT_GT(screen.CountShowing(kWalkerRed, {centre.x - 100, centre.y - 65, centre.x + 100, centre.y + 65}), 5);
      })
      .Then("the window is closed", [](Input& input) { input.Close(); });
  EXPECT_EQ(run.Run(), 0);
}

// The streets of the first district: a car on a road within 20 seconds, and
// nothing on the greenway, which is not built. With the bike paths bought in
// the player's profile, the greenway shows on the next visit and bikes ride
// it; the purchase is still the profile's once the player has left again.
TEST(Scenario, CarsDriveTheEasternSuburbsAndBikesRideTheGreenwayOnceItIsBought) {
  GameFolder folder;
  GameRun run(folder);
  StartAsTheFirstPlayer(run, "Ada");
  PlayToTheEasternSuburbs(run);
  bool bikeSeen = false;
  run.Check("no greenway", [](Screen& screen) { EXPECT_FALSE(screen.Shows(60, 685, kGreenwayRed)); })
      .WaitUntil(
          "a car on a road",
          [&bikeSeen](Screen& screen) {
            bikeSeen = bikeSeen || Town().bikePaths[0]->active;
            return CarWindowPixels(screen) >= 20;
          },
          400)
      .Check("no bike", [&bikeSeen](Screen& screen) {
        screen.Save("a car on a road");
        EXPECT_FALSE(bikeSeen);
        EXPECT_FALSE(Town().districtUpgradeBought[3]);
      })
      .Click("the map button", MapButton)
      .WaitUntil("the map", MapShows)
      .Check("the bike paths bought", [](Screen&) {
        EXPECT_EQ(gVariableStore->GetTag(u"d_5_district_upgrade_purchased_3"), 0);
        gVariableStore->SetTag(u"d_5_district_upgrade_purchased_3", 1);
      });
  EnterTheEasternSuburbs(run);
  run.Check("the greenway", [](Screen& screen) {
       EXPECT_TRUE(Town().districtUpgradeBought[3]);
       EXPECT_TRUE(screen.Shows(60, 685, kGreenwayRed)) << std::hex << screen.At(60, 685);
     })
      .WaitUntil("a bike on the greenway", [](Screen& screen) { return BikeTyrePixels(screen) >= 15; }, 400)
      .Check("the bike", [](Screen& screen) { screen.Save("a bike on the greenway"); })
      .Wait(100)
      .Check("bikes ride on", [](Screen& screen) {
        screen.Save("the greenway later");
        EXPECT_GE(BikeTyrePixels(screen), 15);
      })
      .Click("the map button", MapButton)
      .WaitUntil("the map", MapShows)
      .Check("the purchase kept", [](Screen&) {
        EXPECT_EQ(gVariableStore->GetTag(u"d_5_district_upgrade_purchased_3"), 1);
      })
      .Then("the window is closed", [](Input& input) { input.Close(); });
  EXPECT_EQ(run.Run(), 0);
}

// The district's particle system of that type (the fountain is the emitter); null when it has none.
const CParticleSystem* DistrictParticles(std::int16_t type) {
  for (std::uint16_t n = 1;; ++n) {
    const auto* system = dynamic_cast<const CParticleSystem*>(gCurrentScene->FindObjectByTag(n, kParticleSystemTag));
    if (system == nullptr || system->settings.particleType == type) {
      return system;
    }
  }
}

bool ItRains() {
  const CParticleSystem* rain = DistrictParticles(CParticleSystem::kRain);
  return rain != nullptr && rain->CycleIsOn();
}

bool IsWhiteLight(std::uint32_t argb) {
  return (argb >> 16 & 0xFF) >= 0xE0 && (argb >> 8 & 0xFF) >= 0xE0 && (argb & 0xFF) >= 0xE0;
}

// Light that the fountain's additive drops make over the road and the basin.
int FountainLight(Screen& screen) { return screen.CountWhere({468, 352, 552, 392}, IsWhiteLight); }

// The rain's pale streaks over a patch of grass below the footpath.
int RainStreaks(Screen& screen) {
  return screen.CountWhere({0, 546, 250, 586}, [](std::uint32_t argb) {
    return (argb >> 16 & 0xFF) >= 0x90 && (argb & 0xFF) >= 0x90;
  });
}

// Where the level's banner shows, centred across the town.
platform::Rect BannerRect() {
  const CSceneObject* banner = gCurrentScene->FindObject(u"levelcomplete", 1, 0);
  if (banner == nullptr) {
    return {};
  }
  const int left = (1024 - banner->width) / 2;
  const int top = (540 - banner->height) / 2 + 130;
  return {left, top, left + banner->width, top + banner->height};
}

// White light below the district's band and off the banner: the sparkles'
// glints, the fountain's drops and what is white in the district itself.
int WhiteLight(Screen& screen) {
  const platform::Rect banner = BannerRect();
  return screen.CountWhere({0, 64, 1024, 768}, IsWhiteLight) - screen.CountWhere(banner, IsWhiteLight);
}

// A point of the brook's water, clear of its ripples.
constexpr platform::Point kBrookWater{605, 560};

// The name of the district's first object whose name holds the part.
std::u16string SceneryName(std::u16string_view namePart) {
  const CSceneObject* object = gCurrentScene->FindObject(namePart, 1, 0);
  return object != nullptr ? object->name : u"(none)";
}

// The effect layer's tint.
float HazeTint() {
  const CSceneObject* haze = gCurrentScene->FindObject(u"\\effects\\", 1, 0);
  return haze != nullptr ? haze->material.diffuse.r : -1.0f;
}

// A fountain run ahead before its district first showed: many drops, some
// of them bounced, and their light over the basin.
void ExpectTheFountainRunAhead(Screen& screen) {
  const CParticleSystem* fountain = DistrictParticles(CParticleSystem::kEmitter);
  ASSERT_NE(fountain, nullptr);
  EXPECT_GT(fountain->Particles().size(), 50u);
  EXPECT_TRUE(std::any_of(fountain->Particles().begin(), fountain->Particles().end(),
                          [](const CParticleSystem::Particle& drop) { return drop.bounces > 0; }));
  EXPECT_GT(FountainLight(screen), 10);
}

// The level's banner centred across the town, its board showing over most of it.
void ExpectTheBannerAcrossTheTown(Screen& screen) {
  const CSceneObject* banner = gCurrentScene->FindObject(u"levelcomplete", 1, 0);
  ASSERT_NE(banner, nullptr);
  EXPECT_FLOAT_EQ(banner->position.x, static_cast<float>((1024 - banner->width) / 2));
  const int left = static_cast<int>(banner->position.x);
  const int top = static_cast<int>(banner->position.y);
  EXPECT_GT(screen.CountShowing(kBoardCream, {left, top, left + banner->width, top + banner->height}),
            banner->width * banner->height / 2);
}

// The first district's scenery on its first visit: the fountain plays, the
// seeded rain comes and goes with its sound, bought bike paths fade in, and
// the level's end shows the next green stage with its banner and sparkles.
TEST(Scenario, TheEasternSuburbsFountainPlaysItRainsAndTheLevelsEndGreensThem) {
  GameFolder folder;
  GameRun run(folder);
  StartAsTheFirstPlayer(run, "Ada");
  run.Then("the generator seeded", [](Input&) { SeedRandom(34); });
  PlayToTheEasternSuburbs(run);
  int sparkleBaseline = 0;
  run.Check("the first visit's green stage", [](Screen& screen) {
       screen.Save("scenery at the first visit");
       EXPECT_EQ(SceneryName(u"\\backgrounds\\"), u"scenes\\backgrounds\\district5_back_A.jpg");
       EXPECT_EQ(SceneryName(u"street_tree"), u"scenes\\foliage\\street_tree_A.png");
       EXPECT_EQ(SceneryName(u"\\foliage\\river"), CScene::kRiverStageA);
       EXPECT_FLOAT_EQ(HazeTint(), 0.125f);
       // The brook runs clear.
       EXPECT_TRUE(screen.Shows(kBrookWater.x, kBrookWater.y, 0xFF4F8FC4))
           << std::hex << screen.At(kBrookWater.x, kBrookWater.y);
     })
      .Check("the fountain, run before the district showed", ExpectTheFountainRunAhead)
      .Then("the bike paths bought", [](Input&) { gCurrentScene->ShowBikePaths(true, false); })
      .Wait(30)
      .Check("the greenway half faded in", [](Screen& screen) {
        screen.Save("greenway fading in");
        const CSceneObject* greenway = gCurrentScene->FindObject(u"bikepaths.png", 1, 0);
        ASSERT_NE(greenway, nullptr);
        EXPECT_TRUE(greenway->IsVisible());
        EXPECT_GT(greenway->alpha, 60);
        EXPECT_LT(greenway->alpha, 200);
        EXPECT_FALSE(screen.Shows(60, 685, kGreenwayRed));
      })
      .Wait(40)
      .Check("the greenway whole", [](Screen& screen) {
        EXPECT_TRUE(screen.Shows(60, 685, kGreenwayRed)) << std::hex << screen.At(60, 685);
      })
      .WaitUntil("rain", [](Screen&) { return ItRains(); }, 30 * 1000 / GameRun::kFrameMilliseconds)
      .WaitUntil("its streaks on the ground", [](Screen& screen) { return RainStreaks(screen) > 5; }, 40)
      .Check("it rains, and is heard", [](Screen& screen) {
        screen.Save("rain");
        EXPECT_TRUE(gSoundManager->IsPlaying(u"sounds\\rain.wav"));
      })
      .WaitUntil("the rain stops", [](Screen&) { return !ItRains(); }, 11 * 1000 / GameRun::kFrameMilliseconds)
      .Wait(40)
      .Check("dry and quiet", [&sparkleBaseline](Screen& screen) {
        const CParticleSystem* rain = DistrictParticles(CParticleSystem::kRain);
        ASSERT_NE(rain, nullptr);
        EXPECT_TRUE(rain->Particles().empty());
        EXPECT_FALSE(gSoundManager->IsPlaying(u"sounds\\rain.wav"));
        EXPECT_EQ(RainStreaks(screen), 0);
        sparkleBaseline = WhiteLight(screen);
      })
      .Then("the level's end", [](Input&) { Town().UpdateScene(); })
      .Wait(4)
      .Check("the next green stage and sparkles", [&sparkleBaseline](Screen& screen) {
        screen.Save("level end");
        EXPECT_EQ(SceneryName(u"\\backgrounds\\"), u"scenes\\backgrounds\\district5_back_B.jpg");
        // The level locks the meadow, which shows its closed ground at the new stage.
        EXPECT_EQ(Town().lotsById.at(7)->StructureImage()->name, u"scenes\\foliage\\broken_lot_B.png");
        EXPECT_EQ(SceneryName(u"\\foliage\\river"), CScene::kRiverStageB);
        EXPECT_FLOAT_EQ(HazeTint(), 0.25f);
        EXPECT_TRUE(gSoundManager->IsPlaying(CScene::kLevelCompleteSound));
        EXPECT_GT(WhiteLight(screen), sparkleBaseline + 1000);
      })
      .WaitUntil("the banner shown whole",
                 [](Screen&) { return gCurrentScene->BannerState() == CScene::kBannerRising; })
      .Check("the banner across the town", [](Screen& screen) {
        screen.Save("level complete banner");
        ExpectTheBannerAcrossTheTown(screen);
      })
      .WaitUntil("the banner risen and gone",
                 [](Screen&) { return gCurrentScene->BannerState() == CScene::kBannerIdle; })
      .Then("the window is closed", [](Input& input) { input.Close(); });
  EXPECT_EQ(run.Run(), 0);
}

// The town centre's scenery -------------------------------------------------


// The number of the district's objects whose names hold the part that are shown at full light.
int ShownWhole(std::u16string_view namePart) {
  int shown = 0;
  for (std::uint16_t n = 1;; ++n) {
    const CSceneObject* object = gCurrentScene->FindObject(namePart, n, k2DObjectTag);
    if (object == nullptr) {
      return shown;
    }
    shown += object->IsVisible() && object->alpha == 255 ? 1 : 0;
  }
}

// The third level's district on its first visit: its ground, trees,
// planters, brook and fumes at the first green stage, the fountain on the
// square, the street upgrades once bought, and the level's end at the next
// stage with its sound, sparkles and banner.
TEST(Scenario, TheTownCentreShowsItsFirstGreenStageAndTheLevelsEndGreensItFurther) {
  GameFolder folder;
  GameRun run(folder);
  StartAsTheFirstPlayer(run, "Ada");
  int sparkleBaseline = 0;
  run.Then("the generator seeded, the campaign at the third level", [](Input&) {
       SeedRandom(7);
       gVariableStore->SetTag(u"cur_level", 3);
     })
      .Then("Return", PressReturn)
      .WaitUntil("the story", [](Screen&) { return InScene(u"scenes\\intro.qvf"); })
      .Wait(20)
      .Then("Escape skips the story", PressEscape)
      .WaitUntil("the map", MapShows)
      .Click("the town centre's marker", [] { return MenuButton(u"district7"); })
      .WaitUntil("the town centre", TownCentreShows);
  SkipTheLevelScript(run);
  run.Check("the first visit's green stage", [](Screen& screen) {
        screen.Save("town centre at the first visit");
        EXPECT_EQ(Town().lots.size(), 11u);
        EXPECT_EQ(Town().roadPaths.size(), 3u);
        EXPECT_EQ(Town().bikePaths.size(), 1u);
        EXPECT_EQ(SceneryName(u"\\backgrounds\\"), u"scenes\\backgrounds\\district7_back_A.jpg");
        EXPECT_EQ(SceneryName(u"lime_tree"), u"scenes\\foliage\\lime_tree_A.png");
        EXPECT_EQ(SceneryName(u"planter"), u"scenes\\foliage\\planter_A.png");
        EXPECT_EQ(SceneryName(u"\\foliage\\river"), CScene::kRiverStageA);
        EXPECT_EQ(SceneryName(u"\\effects\\"), u"scenes\\effects\\district7_fumes.png");
        EXPECT_FLOAT_EQ(HazeTint(), 0.125f);
        // The square's bare ground, a natural lot, greens with the district.
        EXPECT_EQ(Town().lotsById.at(7)->StructureImage()->name, u"scenes\\foliage\\nature_lot_A.png");
        EXPECT_TRUE(screen.Shows(kBrookWater.x, kBrookWater.y, 0xFF4F8FC4))
            << std::hex << screen.At(kBrookWater.x, kBrookWater.y);
        // Nothing of the street upgrades before they are bought.
        for (const std::u16string_view upgrade : {u"speed_bump_", u"bus_stop_", u"scooter_stand_", u"bikepaths.png"}) {
          EXPECT_EQ(ShownWhole(upgrade), 0) << ToUtf8(upgrade);
        }
      })
      .Check("the fountain on the square, run before the district showed", [](Screen& screen) {
        ExpectTheFountainRunAhead(screen);
        EXPECT_EQ(DistrictParticles(CParticleSystem::kRain), nullptr);
      })
      .Then("the street upgrades bought at a level's start", [](Input&) {
        gCurrentScene->ShowSpeedBumps(false, false);
        gCurrentScene->ShowBusStops(false, false);
        gCurrentScene->ShowScooterStands(false, false);
      })
      .Wait(2)
      .Check("the bumps, stops and stands in the streets", [&sparkleBaseline](Screen& screen) {
        screen.Save("town centre street upgrades");
        EXPECT_EQ(ShownWhole(u"speed_bump_"), 4);
        EXPECT_EQ(ShownWhole(u"bus_stop_"), 3);
        EXPECT_EQ(ShownWhole(u"scooter_stand_"), 3);
        const CSceneObject* stop = gCurrentScene->FindObject(u"bus_stop_", 1, 0);
        ASSERT_NE(stop, nullptr);
        // The stop's green roof over the paving.
        EXPECT_GT(screen.CountShowing(0xFF3F8A3C, {static_cast<int>(stop->position.x), static_cast<int>(stop->position.y),
                                                   static_cast<int>(stop->position.x) + stop->width,
                                                   static_cast<int>(stop->position.y) + stop->height}),
                  50);
        sparkleBaseline = WhiteLight(screen);
      })
      .Then("the level's end", [](Input&) { Town().UpdateScene(); })
      .Wait(4)
      .Check("the next green stage and sparkles", [&sparkleBaseline](Screen& screen) {
        screen.Save("town centre level end");
        EXPECT_EQ(SceneryName(u"\\backgrounds\\"), u"scenes\\backgrounds\\district7_back_B.jpg");
        // The trees and planters stay in leaf at the second stage.
        EXPECT_EQ(SceneryName(u"lime_tree"), u"scenes\\foliage\\lime_tree_A.png");
        EXPECT_EQ(Town().lotsById.at(7)->StructureImage()->name, u"scenes\\foliage\\nature_lot_B.png");
        EXPECT_EQ(SceneryName(u"\\foliage\\river"), CScene::kRiverStageB);
        EXPECT_FLOAT_EQ(HazeTint(), 0.25f);
        EXPECT_TRUE(gSoundManager->IsPlaying(CScene::kLevelCompleteSound));
        EXPECT_GT(WhiteLight(screen), sparkleBaseline + 1000);
      })
      .WaitUntil("the banner shown whole", [](Screen&) { return gCurrentScene->BannerState() == CScene::kBannerRising; })
      .Check("the banner across the town", [](Screen& screen) {
        screen.Save("town centre level complete banner");
        EXPECT_EQ(SceneryName(u"levelcomplete"), u"scenes\\district7\\levelcomplete.png");
        ExpectTheBannerAcrossTheTown(screen);
      })
      .Then("the window is closed", [](Input& input) { input.Close(); });
  EXPECT_EQ(run.Run(), 0);
}

// An old home taken down from the desk: the question, yes, the progress bar
// growing under the scaffolds, and bare ground once the demolish time has
// passed; when the day ends the day is 2 and the lots' income has been paid.
TEST(Scenario, AnOldHomeComesDownFromTheDeskAndTheDayPaysTheLotsIncome) {
  GameFolder folder;
  GameRun run(folder);
  StartAsTheFirstPlayer(run, "Ada");
  PlayToTheEasternSuburbs(run);
  const auto home = [] { return Town().lotsById.at(1); };
  float progress = 0.0f;
  float money = 0.0f;
  run.Click("lot 1, an old home", [] { return LotCentre(1); })
      .Wait(2)
      .Check("lot 1 selected", [&home](Screen&) { EXPECT_EQ(Town().selectedLot, home()); })
      .WaitUntil("UPGRADE and DEMOLISH", [](Screen&) { return RowIs({kUpgradeButton, kDemolishButton}); })
      .Click("DEMOLISH", [] { return DeskButton(kDemolishButton); })
      .WaitUntil("the demolish question", [](Screen& screen) { return BoxShows(screen, kDemolishQuestionBox); })
      .Check("it asks", [](Screen& screen) {
        EXPECT_EQ(CurrentBox()->Text(), u"Tear this building down?");
        screen.Save("demolish question");
      })
      .Click("yes", [] { return BoxButton(0); })
      .WaitUntil("the home coming down", [&home](Screen&) { return home()->IsBeingDemolished(); })
      .Wait(20)
      .Check("its bar has grown", [&home, &progress](Screen& screen) {
        screen.Save("coming down");
        progress = home()->GetActionProgress();
        EXPECT_GT(progress, 0.0f);
        EXPECT_NE(home()->BackScaffold(), nullptr);
        EXPECT_EQ(Town().GetMoney(), 8000.0f);  // the first level's money: a demolition costs nothing
      })
      .Wait(10)
      .Check("and grows on", [&home, &progress](Screen&) { EXPECT_GT(home()->GetActionProgress(), progress); })
      .WaitUntil("bare ground", [&home](Screen&) { return home()->IsEmpty() && home()->IsIdle(); },
                 6 * 1000 / GameRun::kFrameMilliseconds)
      .Check("no home stands", [&home, &money](Screen& screen) {
        screen.Save("bare ground");
        EXPECT_EQ(home()->GetStructure(), 0);
        EXPECT_EQ(Town().GetCurrentDay(), 1);
        money = Town().GetMoney();
      })
      .WaitUntil("the next day", [](Screen&) { return Town().GetCurrentDay() == 2; },
                 31 * 1000 / GameRun::kFrameMilliseconds)
      .Check("the day's pay", [&money](Screen& screen) {
        screen.Save("day 2");
        EXPECT_GT(Town().fvars[fDailyIncome], 0.0f);
        EXPECT_EQ(Town().GetMoney(), money + Town().fvars[fDailyIncome]);
      })
      .Then("the window is closed", [](Input& input) { input.Close(); });
  EXPECT_EQ(run.Run(), 0);
}


// The empty home plot of the eastern suburbs: BUILD, homes, pre-fab, the first
// variant; the row goes while the home goes up and comes back with UPGRADE
// and DEMOLISH; demolishing, answered yes, clears the plot again. The locked
// plots offer nothing, and the green cottage, not yet researched, shows its lock.
constexpr std::int32_t kEmptyHomePlot = 5;
constexpr std::int32_t kLockedShopPlot = 6;
constexpr std::int32_t kCottageButton = 9;

TEST(Scenario, TheDeskBuildsAPreFabHomeOnTheEmptyPlotAndDemolishesIt) {
  GameFolder folder;
  GameRun run(folder);
  StartAsTheFirstPlayer(run, "Ada");
  PlayToTheEasternSuburbs(run);
  float money = 0.0f;
  run.Check("the level's research and its locked plot", [](Screen&) {
       // What the first level's file gives: the pre-fab homes researched, the shop plot locked.
       Town().greenTechResearched[0] = true;
       Town().lotsById.at(kLockedShopPlot)->SetLockLot(true);
     })
      .Click("the locked shop plot", [] { return LotCentre(kLockedShopPlot); })
      .Wait(2)
      .Check("no row for a locked plot", [](Screen& screen) {
        screen.Save("desk locked plot");
        EXPECT_EQ(StructureTab().CurrentGroup(), kNoGroup);
      })
      .Click("the empty home plot", [] { return LotCentre(kEmptyHomePlot); })
      .WaitUntil("BUILD", [](Screen&) { return RowIs({kBuildButton}); })
      .Check("the open desk", [](Screen& screen) { screen.Save("desk build"); })
      .Click("BUILD", [] { return DeskButton(kBuildButton); })
      .WaitUntil("the kinds", [](Screen&) { return RowIs({7, 6, 4, 5, 0}); })
      .Click("homes", [] { return DeskButton(kBuildResidentialButton); })
      .WaitUntil("the homes", [](Screen&) { return RowIs({8, 9, 11, 12, 10, 0}); })
      .Check("the cottage locked", [](Screen& screen) {
        screen.Save("desk homes");
        EXPECT_FALSE(StructureTab().IsButtonEnabled(kCottageButton));
        EXPECT_EQ(StructureTab().ButtonState(kCottageButton), kOverlayLocked);
        const platform::Point at = DeskButton(kCottageButton);
        const platform::Point preFab = DeskButton(kBuildPreFabHomeButton);
        // The homes' green in full on the pre-fab button, half of it over the panel on the cottage's.
        constexpr std::uint32_t kHomesGreen = 0xFF4F9D4A;
        EXPECT_TRUE(screen.Shows(preFab.x - 30, preFab.y + 28, kHomesGreen));
        EXPECT_FALSE(screen.Shows(at.x - 30, at.y + 28, kHomesGreen));
        // The padlock's brass by its middle.
        EXPECT_GT(screen.CountShowing(0xFFC8A040, {at.x, at.y - 10, at.x + 40, at.y + 30}), 10);
      })
      .Click("pre-fab", [] { return DeskButton(kBuildPreFabHomeButton); })
      .WaitUntil("the variants", [](Screen&) { return RowIs({13, 14, 15, 0}); })
      .Check("the money before", [&money](Screen&) { money = Town().GetMoney(); })
      .Click("the first variant", [] { return DeskButton(kBuildPreFabHome1Button); })
      .Wait(2)
      .Check("building, no row", [&money](Screen& screen) {
        screen.Save("desk building");
        EXPECT_TRUE(Town().lotsById.at(kEmptyHomePlot)->IsUnderConstruction());
        EXPECT_TRUE(ShownRow().empty());
        EXPECT_FLOAT_EQ(Town().GetMoney(), money - Town().data.structureBuildRecords.at(1).money);
      })
      .WaitUntil("the home stands", [](Screen&) {
        const CLot* lot = Town().lotsById.at(kEmptyHomePlot);
        return lot->IsIdle() && lot->GetStructure() == 7;
      }, 20 * 1000 / GameRun::kFrameMilliseconds)
      .WaitUntil("UPGRADE and DEMOLISH", [](Screen&) { return RowIs({kUpgradeButton, kDemolishButton}); })
      .Check("the home", [](Screen& screen) { screen.Save("desk home built"); })
      .Click("DEMOLISH", [] { return DeskButton(kDemolishButton); })
      .WaitUntil("the demolish question", [](Screen& screen) { return BoxShows(screen, kDemolishQuestionBox); })
      .Then("Return: yes", PressReturn)
      .WaitUntil("the plot empty again", [](Screen&) {
        const CLot* lot = Town().lotsById.at(kEmptyHomePlot);
        return lot->IsIdle() && lot->IsEmpty();
      }, 20 * 1000 / GameRun::kFrameMilliseconds)
      .WaitUntil("BUILD again", [](Screen&) { return RowIs({kBuildButton}); })
      .Check("cleared", [](Screen& screen) { screen.Save("desk cleared"); })
      .Then("the window is closed", [](Input& input) { input.Close(); });
  EXPECT_EQ(run.Run(), 0);
}

}  // namespace

namespace {

// Long enough for a lot's construction of eight seconds.
constexpr int kBuildFrames = 40 * GameRun::kDefaultWait;
constexpr std::int32_t kPreFabHome1 = 7;

}  // namespace

// The first level: both old homes looked in on and a pre-fab home on the
// empty plot win it; the clock stops, and the campaign's stars are kept in
// the player's slot. The desk's build button is not there yet: the home is
// started on its lot as the button's command will start it.
TEST(Scenario, TheFirstLevelIsWonByPlayAndItsStarsAreKept) {
  GameFolder folder;
  GameRun run(folder);
  StartAsTheFirstPlayer(run, "Ada");
  PlayToTheEasternSuburbs(run);
  run.Check("level 1 with its goals, money and locks", [](Screen&) {
       EXPECT_EQ(Town().ivars[iLevel], 1);
       EXPECT_EQ(Town().goals.size(), 2u);
       EXPECT_EQ(Town().ivars[iGoalsLeft], 2);
       EXPECT_EQ(Town().GetMoney(), 8000.0f);
       EXPECT_TRUE(Town().lotsById.at(6)->IsLocked());
       EXPECT_TRUE(Town().lotsById.at(7)->IsLocked());
       EXPECT_FALSE(Town().lotsById.at(5)->IsLocked());
       EXPECT_EQ(Town().GoalText(Town().goals[0]), u"Look in on 2 old homes.");
     })
      .Click("lot 1, an old home", [] { return LotCentre(1); })
      .Wait(2)
      .Click("lot 2, the other old home", [] { return LotCentre(2); })
      .Wait(2)
      .Check("both old homes looked in on", [](Screen&) {
        EXPECT_TRUE(Town().goals[0].achieved);
        EXPECT_EQ(Town().ivars[iGoalsLeft], 1);
        EXPECT_EQ(Town().fvars[fLevelProgress], 0.5f);
        EXPECT_TRUE(Town().bvars[bClockRunning]);
      })
      .Then("a pre-fab home started on lot 5",
            [](Input&) { Town().lotsById.at(5)->StartConstruction(kPreFabHome1); })
      .WaitUntil("the home stands and the level is won", [](Screen&) { return Town().bvars[bLevelFinished]; },
                 kBuildFrames)
      .Check("the level won", [](Screen& screen) {
        screen.Save("level 1 won");
        EXPECT_EQ(Town().ivars[iGoalsLeft], 0);
        EXPECT_FALSE(Town().bvars[bClockRunning]);
        EXPECT_EQ(Town().GetLevelStars(), 3.0f);
        EXPECT_EQ(Town().GetCampaignStars(), 3.0f);
        EXPECT_EQ(Town().levelStarRatings[0], 3);
      });
  QuitFromTheDistrict(run);
  EXPECT_EQ(run.Run(), 0);
  ScopedEnvironment home;
  home.Set("XDG_DATA_HOME", (folder.Root() / "share").string());
  CVariableStore slot;
  ASSERT_TRUE(slot.LoadSlot(1));
  EXPECT_EQ(slot.GetTag(u"player_campaign_total_stars"), 3);
}

// The main menu's Sandbox, then the choice's first card, plays sandbox 1 in the eastern suburbs, with its
// money and unlocks; what is built there counts towards no goal.
TEST(Scenario, TheSandboxButtonPlaysTheFirstSandboxWhoseGoalsNeverCount) {
  GameFolder folder;
  GameRun run(folder);
  StartAsTheFirstPlayer(run, "Ada");
  run.Click("Sandbox", [] { return MenuButton(u"sandbox"); })
      .WaitUntil("the sandbox's choice",
                 [](Screen&) { return InScene(u"scenes\\sandbox_map.qvf") && !gEventManager->IsBusy(); })
      .Click("the eastern suburbs' card", [] { return MenuButton(u"sandbox1"); })
      .WaitUntil("the eastern suburbs", DistrictShows)
      .Check("sandbox 1", [](Screen& screen) {
        screen.Save("sandbox");
        EXPECT_TRUE(Town().IsSandboxMode());
        EXPECT_EQ(Town().GetSandboxLevel(), 1);
        EXPECT_EQ(Town().GetMoney(), 250000.0f);
        EXPECT_TRUE(Town().greenTechResearched[12]);
        EXPECT_EQ(Town().goals.size(), 2u);
      })
      .Then("a pre-fab home started on lot 5",
            [](Input&) { Town().lotsById.at(5)->StartConstruction(kPreFabHome1); })
      .WaitUntil("the home stands", [](Screen&) { return Town().lotsById.at(5)->IsIdle(); }, kBuildFrames)
      .Check("no goal counted it", [](Screen&) {
        EXPECT_EQ(Town().goals[0][LevelGoal::kCounter], 3);
        EXPECT_EQ(Town().ivars[iGoalsLeft], 2);
        EXPECT_FALSE(Town().bvars[bLevelFinished]);
      });
  QuitFromTheDistrict(run);
  EXPECT_EQ(run.Run(), 0);
}

namespace {

// The empty home plot's pre-fab home, started from the desk as the player starts it.
void BuildAPreFabHome(GameRun& run) {
  run.Click("the empty home plot", [] { return LotCentre(kEmptyHomePlot); })
      .WaitUntil("BUILD", [](Screen&) { return RowIs({kBuildButton}); })
      .Click("BUILD", [] { return DeskButton(kBuildButton); })
      .WaitUntil("the kinds", [](Screen&) { return RowIs({7, 6, 4, 5, 0}); })
      .Click("homes", [] { return DeskButton(kBuildResidentialButton); })
      .WaitUntil("the homes", [](Screen&) { return RowIs({8, 9, 11, 12, 10, 0}); })
      .Click("pre-fab", [] { return DeskButton(kBuildPreFabHomeButton); })
      .WaitUntil("the variants", [](Screen&) { return RowIs({13, 14, 15, 0}); })
      .Click("the first variant", [] { return DeskButton(kBuildPreFabHome1Button); })
      .WaitUntil("building", [](Screen&) { return Town().lotsById.at(kEmptyHomePlot)->IsUnderConstruction(); });
}

}  // namespace

// A level left for the main menu halfway through a build resumes as it was
// left when the player comes back: the home still going up from where it
// stood, the money spent on it, the day. The in-game menu's restart, answered
// yes, gives the level's first start: the plot empty, the money as it began.
TEST(Scenario, ALevelLeftForTheMainMenuResumesAndTheMenusRestartBeginsItAgain) {
  GameFolder folder;
  GameRun run(folder);
  StartAsTheFirstPlayer(run, "Ada");
  PlayToTheEasternSuburbs(run);
  float startMoney = 0.0f;
  float money = 0.0f;
  float progress = 0.0f;
  run.Check("the level's start", [&startMoney](Screen&) { startMoney = Town().GetMoney(); });
  BuildAPreFabHome(run);
  run.Wait(40)
      .Check("halfway", [&money, &progress](Screen& screen) {
        screen.Save("resume: building");
        money = Town().GetMoney();
        progress = Town().lotsById.at(kEmptyHomePlot)->GetActionProgress();
        EXPECT_GT(progress, 0.0f);
        EXPECT_LT(progress, 1.0f);
      })
      .Then("Escape", PressEscape)
      .WaitUntil("the in-game menu", [](Screen& screen) { return BoxShows(screen, kInGameMenuBox); })
      .Click("quit", [] { return BoxButton(CMenuBox::kQuitButton); })
      .WaitUntil("the main menu", MainMenuShows)
      .Check("the level saved for resuming", [](Screen&) {
        EXPECT_EQ(gVariableStore->GetTag(u"campaign_restore_game"), 1);
      });
  PlayToTheEasternSuburbs(run);
  // The work's picture and bar follow from its saved time at the first frames.
  run.Wait(10).Check("resumed as it was left", [&money, &progress](Screen& screen) {
       screen.Save("resume: resumed");
       const CLot* lot = Town().lotsById.at(kEmptyHomePlot);
       EXPECT_TRUE(lot->IsUnderConstruction());
       EXPECT_GE(lot->GetActionProgress(), progress);
       EXPECT_LT(lot->GetActionProgress(), 1.0f);
       EXPECT_EQ(Town().GetMoney(), money);
       EXPECT_TRUE(ShownRow().empty());  // no row for a lot at work
     })
      .Then("Escape", PressEscape)
      .WaitUntil("the in-game menu", [](Screen& screen) { return BoxShows(screen, kInGameMenuBox); })
      .Click("restart", [] { return BoxButton(CMenuBox::kRestartButton); })
      .WaitUntil("the restart question", [](Screen& screen) { return BoxShows(screen, kRestartQuestionBox); })
      .Check("it asks", [](Screen& screen) { screen.Save("resume: restart question"); })
      .Then("Return: yes", PressReturn)
      .WaitUntil("the district again, begun anew",
                 [](Screen& screen) {
                   return DistrictShows(screen) && !Town().lotsById.at(kEmptyHomePlot)->IsUnderConstruction();
                 })
      .Check("the level's first start", [&startMoney](Screen& screen) {
        screen.Save("resume: restarted");
        EXPECT_TRUE(Town().lotsById.at(kEmptyHomePlot)->IsEmpty());
        EXPECT_EQ(Town().GetMoney(), startMoney);
        EXPECT_EQ(Town().GetCurrentDay(), 1);
        EXPECT_EQ(gVariableStore->GetTag(u"g_do_restart_level"), kAbsentTag);
      })
      .Wait(20);
  QuitFromTheDistrict(run);
  EXPECT_EQ(run.Run(), 0);
}

// The desk's strip and the structure tab's information on the first level.
namespace {

constexpr std::uint32_t kCounterInk = 0xFFFFFFFF;
constexpr std::uint32_t kNoMoneyCoin = 0xFFE6B93A;
constexpr std::uint32_t kProgressFill = 0xFF6CC05C;
constexpr std::uint32_t kSummaryCell = 0xFFF1E6D0;
// The money counter's field, the goals under their title, the money meter's tooltip left of its edge.
constexpr platform::Rect kMoneyCounter{840, 20, 970, 37};
constexpr platform::Rect kGoalLines{14, 50, 400, 90};
constexpr platform::Rect kMoneyTooltip{560, 40, 800, 58};
constexpr std::int32_t kPreFabHomeGroup = 1;

// The work's progress fill under the closed desk's middle.
platform::Rect ProgressFill() {
  const int centre = Desk().ClosedDeskCentre();
  return {20, centre + 8, 20 + 144, centre + 20};
}

// The first level's goal of a pre-fab home.
const LevelGoal& PreFabGoal() {
  for (const LevelGoal& goal : Town().goals) {
    if (goal.type == LevelGoal::kBuildStructureFromGroup && goal[LevelGoal::kGroup] == kPreFabHomeGroup) {
      return goal;
    }
  }
  ADD_FAILURE() << "the level has no pre-fab home goal";
  return Town().goals.front();
}

}  // namespace

// The counters show the first level's money and roll down to what a pre-fab
// home leaves; the goal list counts the home down; the money meter has its
// tooltip; a variant the town cannot pay shows its build box with the
// no-money icon; the work's fill grows while the home goes up; and with no
// lot selected the tab sums up what the old homes earn.
TEST(Scenario, TheDeskShowsTheCountersGoalsAndWhatABuildCosts) {
  GameFolder folder;
  GameRun run(folder);
  StartAsTheFirstPlayer(run, "Ada");
  PlayToTheEasternSuburbs(run);
  float money = 0.0f;
  int fill = 0;
  run.Check("the counters and the goals", [](Screen& screen) {
       screen.Save("desk strip");
       EXPECT_EQ(Town().GetShownMoney(), 8000.0f);
       EXPECT_GT(screen.CountShowing(kCounterInk, kMoneyCounter), 20);
       EXPECT_EQ(Town().GoalText(PreFabGoal()), u"Build 1 more pre-fab homes.");
       EXPECT_GT(screen.CountShowing(kCounterInk, kGoalLines), 100);
       EXPECT_EQ(screen.CountShowing(kCounterInk, kMoneyTooltip), 0);
     })
      .Then("the mouse over the money meter", [](Input& input) { input.MoveTo(900, 30); })
      .Wait(2)
      .Check("its tooltip", [](Screen& screen) {
        screen.Save("desk money tooltip");
        EXPECT_TRUE(Desk().HoverFlags()[CQuillhavenDesk::kMoneyHover]);
        EXPECT_GT(screen.CountShowing(kCounterInk, kMoneyTooltip), 30);
      })
      .Click("the empty home plot", [] { return LotCentre(kEmptyHomePlot); })
      .WaitUntil("BUILD", [](Screen&) { return RowIs({kBuildButton}); })
      .Click("BUILD", [] { return DeskButton(kBuildButton); })
      .WaitUntil("the kinds", [](Screen&) { return RowIs({7, 6, 4, 5, 0}); })
      .Click("homes", [] { return DeskButton(kBuildResidentialButton); })
      .WaitUntil("the homes", [](Screen&) { return RowIs({8, 9, 11, 12, 10, 0}); })
      .Click("pre-fab", [] { return DeskButton(kBuildPreFabHomeButton); })
      .WaitUntil("the variants", [](Screen&) { return RowIs({13, 14, 15, 0}); })
      .Then("the town short of money, the mouse on the first variant", [](Input& input) {
        Town().fvars[fMoney] = 100.0f;
        Town().desk->UpdateButtons();
        const platform::Point at = DeskButton(kBuildPreFabHome1Button);
        input.MoveTo(at.x, at.y);
      })
      .Wait(2)
      .Check("its build box with the no-money icon", [](Screen& screen) {
        screen.Save("desk build box short");
        const CStructureTab::InfoChoice info = StructureTab().ChooseInfo();
        EXPECT_EQ(info.kind, CStructureTab::InfoChoice::kBuild);
        EXPECT_EQ(info.subject, kPreFabHomeGroup);
        EXPECT_EQ(info.flags, kOverlayNoMoney);
        EXPECT_GT(screen.CountShowing(kNoMoneyCoin, {300, 730, 400, 768}), 20);
      })
      .Then("the money back, and the counters slowed to a second for the home's cost", [&money](Input&) {
        Town().data.parameters.Set(u"resource_max_points_per_update",
                                   Town().data.structureBuildRecords.at(kPreFabHomeGroup).money);
        Town().fvars[fMoney] = 8000.0f;
        Town().desk->UpdateButtons();
        money = 8000.0f - Town().data.structureBuildRecords.at(kPreFabHomeGroup).money;
      })
      .Wait(2)
      .Click("the first variant", [] { return DeskButton(kBuildPreFabHome1Button); })
      .WaitUntil("the money counter rolling down", [&money](Screen& screen) {
        const float shown = Town().GetShownMoney();
        if (shown > money && shown < 8000.0f) {
          screen.Save("desk money rolling");
          return true;
        }
        return false;
      }, 20)
      .Wait(10)
      .Check("building", [&money, &fill](Screen& screen) {
        screen.Save("desk building progress");
        EXPECT_EQ(Town().GetMoney(), money);
        EXPECT_EQ(StructureTab().ChooseInfo().kind, CStructureTab::InfoChoice::kProgress);
        fill = screen.CountShowing(kProgressFill, ProgressFill());
      })
      .Wait(60)
      .Check("the fill has grown", [&fill](Screen& screen) {
        screen.Save("desk building later");
        EXPECT_GT(screen.CountShowing(kProgressFill, ProgressFill()), fill + 50);
      })
      .WaitUntil("the counter down to the new amount", [&money](Screen&) { return Town().GetShownMoney() == money; })
      .WaitUntil("the home stands", [](Screen&) {
        const CLot* lot = Town().lotsById.at(kEmptyHomePlot);
        return lot->IsIdle() && lot->GetStructure() == kPreFabHome1;
      }, kBuildFrames)
      .Wait(2)
      .Check("the goal counted down", [](Screen& screen) {
        screen.Save("desk goal met");
        EXPECT_TRUE(PreFabGoal().achieved);
        EXPECT_EQ(Town().GoalText(PreFabGoal()), u"Build 0 more pre-fab homes.");
      })
      .Then("no lot selected, the structure tab open", [](Input& input) {
        Town().DeselectLot();
        Town().desk->SelectTab(kStructureTab, false);
        input.MoveTo(500, 400);
      })
      .Wait(2)
      .Check("the summary lists the older homes", [](Screen& screen) {
        screen.Save("desk summary");
        EXPECT_GT(Town().incomeByStructure[20], 0.0f);
        EXPECT_GT(screen.CountShowing(kSummaryCell, {20, 680, 350, 698}), 2000);
      })
      .Then("the window is closed", [](Input& input) { input.Close(); });
  EXPECT_EQ(run.Run(), 0);
}

// The green guide and district tabs.
namespace {

constexpr int FramesOf(int seconds) { return seconds * 1000 / GameRun::kFrameMilliseconds; }

}  // namespace

// The district's services and a research from the desk: a district upgrade
// and a materials package bought, a smart grid switched with its picture, a
// credit sale paid, a green cottage researched to its end.
TEST(Scenario, TheDistrictAndGreenGuideTabsRunTheirPurchases) {
  GameFolder folder;
  GameRun run(folder);
  StartAsTheFirstPlayer(run, "Ada");
  PlayToTheEasternSuburbs(run);
  float money = 0.0f;
  run.Click("the district tab", [] { return TabHeader(kDistrictTab); })
      .WaitUntil("the district's services", [](Screen&) { return TabOpen(kDistrictTab) && RowIs({80, 82, 78, 79, 81}); })
      .Check("the district tab", [](Screen& screen) { screen.Save("district tab"); })
      .Click("upgrades", [] { return DeskButton(kDistrictUpgradesButton); })
      .WaitUntil("the upgrades", [](Screen&) { return RowIs({83, 86, 87, 88, 84, 85, 0}); })
      .Check("the unlocked ones on", [](Screen&) {
        EXPECT_TRUE(OpenTab().IsButtonEnabled(86));
        EXPECT_EQ(OpenTab().ButtonState(83), kOverlayLocked);
      })
      .Click("bike paths", [] { return DeskButton(86); })
      .Wait(2)
      .Check("buying, every upgrade off", [](Screen& screen) {
        screen.Save("district upgrade buying");
        EXPECT_TRUE(Town().bvars[bBuyingDistrictUpgrade]);
        EXPECT_FALSE(OpenTab().IsButtonEnabled(87));
      })
      .WaitUntil("the bike paths bought", [](Screen&) { return Town().districtUpgradeBought[3]; }, FramesOf(8))
      .Check("bought", [](Screen&) { EXPECT_EQ(OpenTab().ButtonState(86), kOverlayDone); })
      .Click("BACK", [] { return DeskButton(kBackButton); })
      .WaitUntil("the services", [](Screen&) { return RowIs({80, 82, 78, 79, 81}); })
      .Click("materials", [] { return DeskButton(80); })
      .WaitUntil("the packages", [](Screen&) { return RowIs({89, 90, 91, 92, 93, 0}); })
      .Check("the money before", [&money](Screen&) { money = Town().GetMoney(); })
      .Click("the first package", [] { return DeskButton(89); })
      .Wait(2)
      .Check("paid", [&money](Screen&) {
        EXPECT_FLOAT_EQ(Town().GetMoney(), money - Town().data.materialsCosts[0].cost);
      })
      .WaitUntil("the materials arrive", [](Screen&) { return !Town().bvars[bBuyingMaterials]; }, FramesOf(14))
      .Click("BACK", [] { return DeskButton(kBackButton); })
      .WaitUntil("the services", [](Screen&) { return RowIs({80, 82, 78, 79, 81}); })
      .Check("the energy grid unlocked", [](Screen&) { Town().smartGridUnlocked[0] = true; })
      .Click("smart grids", [] { return DeskButton(81); })
      .WaitUntil("the grids", [](Screen&) { return RowIs({94, 95, 96, 97, 0}); })
      .Click("the energy grid", [] { return DeskButton(94); })
      .Wait(2)
      .Check("the energy grid on", [](Screen& screen) {
        screen.Save("energy grid on");
        EXPECT_TRUE(Town().bvars[bEnergySmartGrid]);
        EXPECT_EQ(OpenTab().ButtonSprite(94)->name, CDistrictTab::SmartGridImage(94, true));
      })
      .Click("BACK", [] { return DeskButton(kBackButton); })
      .WaitUntil("the services", [](Screen&) { return RowIs({80, 82, 78, 79, 81}); })
      .Check("credits to sell", [&money](Screen&) {
        Town().fvars[fEnergyCredits] = 5000.0f;
        money = Town().GetMoney();
      })
      .Click("sell", [] { return DeskButton(82); })
      .WaitUntil("the sales", [](Screen&) { return RowIs({98, 99, 100, 101, 102, 0}); })
      .Check("only the smallest sale", [](Screen&) {
        EXPECT_TRUE(OpenTab().IsButtonEnabled(98));
        EXPECT_FALSE(OpenTab().IsButtonEnabled(99));
      })
      .Click("sell 5000", [] { return DeskButton(98); })
      .WaitUntil("the sale paid", [](Screen&) { return !Town().bvars[bSellingEnergyCredits]; }, FramesOf(14))
      .Check("paid for the credits", [&money](Screen&) {
        EXPECT_FLOAT_EQ(Town().GetMoney(), money + 5000.0f);
        EXPECT_FLOAT_EQ(Town().GetEnergyCredits(), 0.0f);
      })
      .Check("the green cottage unlocked", [](Screen&) { Town().greenTechUnlocked[1] = true; })
      .Click("the green guide", [] { return TabHeader(kGreenGuideTab); })
      .WaitUntil("the categories", [](Screen&) { return TabOpen(kGreenGuideTab) && RowIs({103, 104, 105, 106}); })
      .Click("homes", [] { return DeskButton(kResearchResidentialButton); })
      .WaitUntil("the homes' research", [](Screen&) { return RowIs({108, 109, 111, 110, 0}); })
      .Click("the green cottage", [] { return DeskButton(108); })
      .Wait(2)
      .Check("researching, no row", [](Screen& screen) {
        screen.Save("researching");
        EXPECT_TRUE(Town().bvars[bResearching]);
        EXPECT_TRUE(ShownRow().empty());
      })
      .WaitUntil("researched", [](Screen&) { return Town().greenTechResearched[1]; }, FramesOf(24))
      .WaitUntil("the homes' research again", [](Screen&) { return RowIs({108, 109, 111, 110, 0}); })
      .Check("done", [](Screen&) { EXPECT_EQ(OpenTab().ButtonState(108), kOverlayDone); });
  QuitFromTheDistrict(run);
  EXPECT_EQ(run.Run(), 0);
}

// The level script on the demo: the first level's tutorial, the score box
// at each level's end, and the campaign through levels 2 and 3 on to the fourth.
namespace {

constexpr std::uint32_t kArrowYellow = 0xFFF6D04D;

// Pixels of the tutorial's arrow over the rectangle: its yellow, against the
// highlight's amber and the grass.
int ArrowPixels(Screen& screen, const platform::Rect& rect) {
  return screen.CountWhere(rect, [](std::uint32_t argb) {
    return (argb >> 16 & 0xFF) >= 0xE0 && (argb >> 8 & 0xFF) >= 0xC0 && (argb >> 8 & 0xFF) < 0xE0 &&
           (argb & 0xFF) < 0x70;
  });
}

// A tag of the player's slot file as it stands now; the game's store stays the current one.
std::uint16_t SlotTag(std::u16string_view name) {
  CVariableStore* game = gVariableStore;
  std::uint16_t value = kAbsentTag;
  {
    CVariableStore slot;
    if (slot.LoadSlot(1)) {
      value = slot.GetTag(name);
    }
  }
  gVariableStore = game;
  return value;
}

// The level's goals met at once, as play would meet them; the finish follows.
void MeetTheGoals(GameRun& run) {
  run.Then("the level's goals met", [](Input&) {
    for (LevelGoal& goal : Town().goals) {
      goal.achieved = true;
    }
    Town().ivars[iGoalsLeft] = 0;
    Town().CheckForLevelFinish();
  });
}

// The score box up and counted to the level's score, then Return goes on.
void ScoreBoxAndOn(GameRun& run, const char* frame) {
  run.WaitUntil("the score box, counted", [](Screen&) {
       return BoxIsUp(kScoreBox) && CurrentBoxAs<CScoreBox>().GetState() == CScoreBox::kDone;
     },
                 4 * GameRun::kDefaultWait)
      .Check("the score and the stars", [frame](Screen& screen) {
        screen.Save(frame);
        EXPECT_GE(Town().GetLevelStars(), 1.0f);
      })
      .Then("Return: on", PressReturn);
}

}  // namespace

TEST(Scenario, TheTutorialLeadsToAHomeAndTheCampaignRunsOnThroughLevelsTwoAndThreeToTheFourth) {
  GameFolder folder;
  GameRun run(folder);
  StartAsTheFirstPlayer(run, "Ada");
  PlayToTheEasternSuburbs(run, Tutorial::kPlay);
  run.WaitUntil("the clerk's welcome", Talking)
      .Wait(12)
      .Check("the welcome on screen, the clock stopped, input off", [](Screen& screen) {
        screen.Save("tutorial welcome");
        EXPECT_EQ(gDialogue->ConversationId(), u"welcome");
        EXPECT_GT(BoardPixels(screen, {175, 545, 620, 640}), 20000);
        EXPECT_FALSE(Town().bvars[bClockRunning]);
        EXPECT_FALSE(Town().bvars[bInputEnabled]);
      });
  ClickThrough(run, 5);
  run.WaitUntil("the note on the plot", [](Screen& screen) { return BoxShows(screen, kClueBox); })
      .Check("the note", [](Screen& screen) {
        screen.Save("tutorial note");
        EXPECT_TRUE(CurrentBox()->Text().starts_with(u"This empty plot is ready"));
      })
      .Then("Return closes it", PressReturn)
      .WaitUntil("no box", NoBoxIsUp)
      .Wait(4)
      .Check("the arrow over the empty plot", [](Screen& screen) {
        screen.Save("tutorial arrow");
        EXPECT_GT(ArrowPixels(screen, {126, 316, 174, 392}), 300);
        EXPECT_EQ(ArrowPixels(screen, {300, 150, 1024, 300}), 0);
      })
      .Click("lot 1, an old home, not allowed yet", [] { return LotCentre(1); })
      .Wait(2)
      .Check("the click refused", [](Screen&) {
        EXPECT_EQ(Town().selectedLot, nullptr);
        EXPECT_FALSE(Town().lotsById.at(1)->IsSelected());
      })
      .Click("the empty home plot", [] { return LotCentre(kEmptyHomePlot); })
      .WaitUntil("BUILD", [](Screen&) { return RowIs({kBuildButton}); })
      .Wait(2)
      .Check("only BUILD, under the arrow", [](Screen& screen) {
        screen.Save("tutorial build");
        EXPECT_TRUE(StructureTab().IsButtonEnabled(kBuildButton));
        const platform::Point build = DeskButton(kBuildButton);
        EXPECT_GT(ArrowPixels(screen, {build.x - 24, 608, build.x + 24, 672}), 300);
      })
      .Click("BUILD", [] { return DeskButton(kBuildButton); })
      .WaitUntil("the kinds", [](Screen&) { return RowIs({7, 6, 4, 5, 0}); })
      .Wait(2)
      .Check("homes alone enabled", [](Screen&) {
        EXPECT_TRUE(StructureTab().IsButtonEnabled(kBuildResidentialButton));
        for (const std::int32_t other : {6, 4, 5, 0}) {
          EXPECT_FALSE(StructureTab().IsButtonEnabled(other)) << other;
        }
      })
      .Click("homes", [] { return DeskButton(kBuildResidentialButton); })
      .WaitUntil("the homes", [](Screen&) { return RowIs({8, 9, 11, 12, 10, 0}); })
      .Wait(2)
      .Click("pre-fab", [] { return DeskButton(kBuildPreFabHomeButton); })
      .WaitUntil("the variants", [](Screen&) { return RowIs({13, 14, 15, 0}); })
      .Wait(2)
      .Click("the first variant", [] { return DeskButton(kBuildPreFabHome1Button); })
      .WaitUntil("the note on the builders", [](Screen& screen) { return BoxShows(screen, kClueBox); })
      .Check("no arrow, the home going up", [](Screen&) {
        EXPECT_TRUE(Town().arrowPointers.empty());
        EXPECT_TRUE(Town().lotsById.at(kEmptyHomePlot)->IsUnderConstruction());
      })
      .Then("Return closes it", PressReturn)
      .WaitUntil("the home stands", [](Screen&) {
        const CLot* lot = Town().lotsById.at(kEmptyHomePlot);
        return lot->IsIdle() && lot->GetStructure() == kPreFabHome1;
      }, kBuildFrames)
      .WaitUntil("the clerk again", Talking);
  ClickThrough(run, 3);
  run.WaitUntil("the continue prompt", [](Screen&) { return Town().GetScriptWaitEvent() == EVENT_CLICK; })
      .Wait(12)
      .Check("the prompt's box below the town", [](Screen& screen) {
        screen.Save("tutorial continue");
        EXPECT_GT(BoardPixels(screen, {320, 692, 704, 746}), 12000);
        EXPECT_FALSE(Town().bvars[bInputEnabled]);
      })
      .Click("continue", [] { return platform::Point{600, 300}; })
      .Wait(2)
      .Check("the desk, the lots and the clock the player's", [](Screen& screen) {
        EXPECT_TRUE(Town().bvars[bInputEnabled]);
        EXPECT_TRUE(Town().bvars[bClockRunning]);
        EXPECT_TRUE(Town().allowedLots.empty());
        EXPECT_LT(BoardPixels(screen, {320, 692, 704, 746}), 12000);
      })
      .Click("lot 1, an old home", [] { return LotCentre(1); })
      .Wait(2)
      .Click("lot 2, the other old home", [] { return LotCentre(2); });
  ScoreBoxAndOn(run, "level 1 score");
  run.WaitUntil("level 2 in the eastern suburbs",
                [](Screen& screen) { return DistrictShows(screen) && Town().ivars[iLevel] == 2; },
                4 * GameRun::kDefaultWait)
      .Check("level 2 kept in the slot", [](Screen&) {
        EXPECT_EQ(SlotTag(u"cur_level"), 2);
        EXPECT_EQ(SlotTag(u"player_campaign_total_stars"), 3);
      });
  TalkAndContinue(run);
  MeetTheGoals(run);
  ScoreBoxAndOn(run, "level 2 score");
  run.WaitUntil("level 3 in the town centre", [](Screen& screen) {
    return TownCentreShows(screen) && Town().ivars[iLevel] == 3;
  }, 4 * GameRun::kDefaultWait);
  TalkAndContinue(run);
  MeetTheGoals(run);
  ScoreBoxAndOn(run, "level 3 score");
  run.WaitUntil("level 4 in the farmlands",
                [](Screen&) { return InScene(u"scenes\\district0.qvf") && TownGameIsCurrent() && Town().ivars[iLevel] == 4; },
                4 * GameRun::kDefaultWait)
      .Check("level 4 kept in the slot", [](Screen& screen) {
        screen.Save("campaign on to level 4");
        EXPECT_EQ(SlotTag(u"cur_level"), 4);
      })
      .Then("the window is closed", [](Input& input) { input.Close(); });
  EXPECT_EQ(run.Run(), 0);
}

// The achievements: the screen from the main menu's trophy, an achievement
// earned in the town, and the score box at a won level's end.
namespace {

constexpr std::uint32_t kAchievementsSky = 0xFF9FD3F0;  // the achievements screen's sky, at the top
constexpr std::uint32_t kBronzeRing = 0xFFB87333;       // the ring of a first step's icon
constexpr std::uint32_t kStarYellow = 0xFFFFD23F;       // a level's star on the screen

bool AchievementsScreenShows(Screen& screen) {
  return InScene(u"scenes\\achievements.qvf") && screen.Shows(5, 5, kAchievementsSky);
}

// The place of achievement i's icon on the screen (three columns of fifteen).
platform::Rect IconPlace(std::size_t i) {
  const int left = 43 + 219 * static_cast<int>(i / 15);
  const int top = 106 + 35 * static_cast<int>(i % 15);
  return {left, top, left + 30, top + 30};
}

int BronzeRingPixels(Screen& screen, const platform::Rect& rect) {
  return screen.CountWhere(rect, [](std::uint32_t argb) {
    const auto near = [argb](int shift, int value) { return std::abs(static_cast<int>(argb >> shift & 0xFF) - value) <= 12; };
    return near(16, 0xB8) && near(8, 0x73) && near(0, 0x33);
  });
}

// Both old homes looked in on and a pre-fab home on the empty plot win the
// first level; its end asks for the score box, as the level's end does.
void WinTheFirstLevelToItsScoreBox(GameRun& run) {
  run.Click("lot 1, an old home", [] { return LotCentre(1); })
      .Wait(2)
      .Click("lot 2, the other old home", [] { return LotCentre(2); })
      .Wait(2)
      .Then("a pre-fab home started on lot 5", [](Input&) { Town().lotsById.at(5)->StartConstruction(kPreFabHome1); })
      .WaitUntil("the level won", [](Screen&) { return Town().bvars[bLevelFinished]; }, kBuildFrames)
      .Then("the score box asked for", [](Input&) { gEventManager->RunCommands(u"buttonbox 18", nullptr); })
      .WaitUntil("the score box", [](Screen&) { return BoxIsUp(kScoreBox); });
}

}  // namespace

// A player's record in the slot (five achievements, three levels' stars), the
// trophy to the screen: the earned icons and the stars show; a locked place
// opens its achievement's box with the icon faded and no sound; Escape leads
// back to the main menu.
TEST(Scenario, TheTrophyShowsTheRecordAndALockedPlaceOpensItsFadedBox) {
  GameFolder folder;
  GameRun run(folder);
  StartAsTheFirstPlayer(run, "Ada");
  run.Then("the slot's record", [](Input&) {
       std::u16string earned;
       for (int i = 0; i < 45; ++i) {
         earned += (i == 0 || i == 8 || i == 16 || i == 37 || i == 43) ? u"2:" : u"1:";
       }
       gVariableStore->SetState(u"g_achievements", earned + u"-1");
       std::u16string ratings;
       for (int level = 1; level <= 45; ++level) {
         ratings += FormatW(u"%d:", (level == 1 ? 3 : level == 2 ? 1 : level == 16 ? 2 : -1) + 2);
       }
       gVariableStore->SetState(u"g_level_star_ratings", ratings + u"-1");
     })
      .Click("the trophy", [] { return MenuButton(u"trophy"); })
      .WaitUntil("the achievements screen", AchievementsScreenShows)
      .Check("the earned icons and the stars", [](Screen& screen) {
        screen.Save("achievements screen");
        EXPECT_GT(BronzeRingPixels(screen, IconPlace(0)), 20);
        EXPECT_GT(BronzeRingPixels(screen, IconPlace(8)), 20);
        EXPECT_EQ(BronzeRingPixels(screen, IconPlace(9)), 0);
        // Level 1's three stars, level 2's one, the 16th level's two at the second column's head.
        EXPECT_TRUE(screen.Shows(201, 121, kStarYellow));
        EXPECT_TRUE(screen.Shows(245, 121, kStarYellow));
        EXPECT_TRUE(screen.Shows(201, 156, kStarYellow));
        EXPECT_FALSE(screen.Shows(223, 156, kStarYellow));
        EXPECT_TRUE(screen.Shows(420, 121, kStarYellow));
        EXPECT_TRUE(screen.Shows(442, 121, kStarYellow));
        EXPECT_FALSE(screen.Shows(201, 191, kStarYellow));
      })
      .Click("the locked place of the second", [] { return Centre(IconPlace(1)); })
      .WaitUntil("its box", [](Screen&) { return BoxIsUp(kAchievementBox); })
      .Check("locked, faded and silent", [](Screen& screen) {
        screen.Save("a locked achievement");
        const auto& box = CurrentBoxAs<CAchievementBox>();
        EXPECT_FALSE(box.IsUnlocked());
        EXPECT_EQ(box.Number(), 1);
        EXPECT_EQ(box.Title(), u"Cheerful Town");
        EXPECT_EQ(box.Text(), u"Half of the district's happiness is reached.");
        EXPECT_FALSE(gSoundManager->IsPlaying(CAchievementBox::kSound));
        // The icon's bronze ring does not show at full strength.
        const C2DObject& board = *box.Background();
        const int left = static_cast<int>(board.position.x);
        const int top = static_cast<int>(board.position.y);
        EXPECT_EQ(BronzeRingPixels(screen, {left, top + 95, left + board.width, top + 223}), 0);
      })
      .Then("Return: OK", PressReturn)
      .WaitUntil("the box gone", NoBoxIsUp)
      .Then("Escape", PressEscape)
      .WaitUntil("the main menu", MainMenuShows);
  QuitWithEscape(run);
  EXPECT_EQ(run.Run(), 0);
}

// A zero-energy home finished in the eastern suburbs earns its achievement:
// its box opens over the town with the achievement's sound, and the record
// keeps it.
TEST(Scenario, AnAchievementEarnedInTheTownOpensItsBoxWithItsSound) {
  GameFolder folder;
  GameRun run(folder);
  StartAsTheFirstPlayer(run, "Ada");
  PlayToTheEasternSuburbs(run);
  run.Then("a zero-energy home started on lot 5", [](Input&) { Town().lotsById.at(5)->StartConstruction(14); })
      .WaitUntil("an achievement's box", [](Screen&) { return BoxIsUp(kAchievementBox); }, kBuildFrames)
      .Check("the zero-energy home's, with its sound", [](Screen& screen) {
        screen.Save("an achievement earned");
        const auto& box = CurrentBoxAs<CAchievementBox>();
        EXPECT_TRUE(box.IsUnlocked());
        EXPECT_EQ(box.Number(), 43);
        EXPECT_EQ(box.Title(), u"Net Zero");
        EXPECT_TRUE(gSoundManager->IsPlaying(CAchievementBox::kSound));
        EXPECT_TRUE(Town().achievementsEarned[43]);
      })
      .Click("OK", [] { return BoxButton(0); })
      .WaitUntil("the box gone", NoBoxIsUp);
  QuitFromTheDistrict(run);
  EXPECT_EQ(run.Run(), 0);
}

// The first level won: its score box counts the bonuses and the stars to its
// total; continue keeps the player's progress, which the slot file holds.
TEST(Scenario, TheScoreBoxCountsAWonLevelAndContinuesOrReplays) {
  GameFolder folder;
  GameRun run(folder);
  StartAsTheFirstPlayer(run, "Ada");
  PlayToTheEasternSuburbs(run);
  WinTheFirstLevelToItsScoreBox(run);
  run.WaitUntil("the count done", [](Screen&) { return CurrentBoxAs<CScoreBox>().GetState() == CScoreBox::kDone; })
      .Check("the total and the stars", [](Screen& screen) {
        screen.Save("score box counted");
        const auto& box = CurrentBoxAs<CScoreBox>();
        EXPECT_EQ(box.LevelStars(), 3);
        EXPECT_EQ(box.ShownStars(), 3);
        EXPECT_EQ(box.ShownTotal(), box.FinalTotal());
        EXPECT_EQ(box.FinalTotal(), static_cast<std::int32_t>(Town().GetScoreTotal()) * 4);
        EXPECT_EQ(box.ShownCampaignStars(), 3);
        EXPECT_TRUE(Town().flowerEffectOn);
      })
      .Click("continue", [] { return BoxButton(CScoreBox::kContinueButton); })
      .WaitUntil("the box gone", NoBoxIsUp)
      .Check("the level completed, still in the town", [](Screen&) {
        EXPECT_TRUE(TownGameIsCurrent());
        EXPECT_TRUE(Town().levelCompleted);
      });
  QuitFromTheDistrict(run);
  EXPECT_EQ(run.Run(), 0);
  // The slot keeps the district's second visit and the level's three stars (stored plus 2).
  ScopedEnvironment home;
  home.Set("XDG_DATA_HOME", (folder.Root() / "share").string());
  CVariableStore slot;
  ASSERT_TRUE(slot.LoadSlot(1));
  EXPECT_EQ(slot.GetTag(u"d_5_num_visits"), 2);
  std::u16string ratings;
  ASSERT_TRUE(slot.GetState(u"g_level_star_ratings", &ratings));
  EXPECT_TRUE(ratings.starts_with(u"5:1:")) << ToUtf8(ratings);
}

// Replay drops the queue and starts the district again, its level as it first started.
TEST(Scenario, TheScoreBoxsReplayStartsTheDistrictAgain) {
  GameFolder folder;
  GameRun run(folder);
  StartAsTheFirstPlayer(run, "Ada");
  PlayToTheEasternSuburbs(run);
  WinTheFirstLevelToItsScoreBox(run);
  run.Click("replay", [] { return BoxButton(CScoreBox::kReplayButton); })
      .WaitUntil("the district again, faded in",
                 [](Screen& screen) { return DistrictShows(screen) && !gEventManager->IsBusy(); });
  SkipTheLevelScript(run);
  run.Check("the level open again", [](Screen& screen) {
        screen.Save("level replayed");
        EXPECT_EQ(Town().ivars[iLevel], 1);
        EXPECT_FALSE(Town().bvars[bLevelFinished]);
        EXPECT_TRUE(Town().bvars[bClockRunning]);
        // As the level first started: the plot empty, both goals open.
        EXPECT_TRUE(Town().lotsById.at(5)->IsEmpty());
        EXPECT_EQ(Town().ivars[iGoalsLeft], 2);
      });
  QuitFromTheDistrict(run);
  EXPECT_EQ(run.Run(), 0);
}
