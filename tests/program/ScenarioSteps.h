#pragma once

// The steps and looks that the scenarios on the demo share: the player's
// way from the first start to a district, the boxes, the desk's row and the
// talks, named by what the player sees; what they read of the running game
// to find where to click is town_steps'.

#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/ui/ButtonBox.h"
#include "platform/Renderer.h"
#include "tests/program/GameRun.h"
#include "tests/program/TownSteps.h"

class CQuillhavenDesk;

// Colours of the demo's art.
inline constexpr std::uint32_t kMenuSky = 0xFF8FD3EF;         // the main menu's and the emblem card's sky, at the top
inline constexpr std::uint32_t kBoardCream = 0xFFF7FBEF;      // the title board and every box's board
inline constexpr std::uint32_t kMapGrass = 0xFF8CCF7A;        // the map's ground, at the top left
inline constexpr std::uint32_t kSuburbSky = 0xFFCFE9F4;       // the band over the eastern suburbs
inline constexpr std::uint32_t kTownCentreBand = 0xFFF1E4CF;  // the band over the town centre
inline constexpr std::uint32_t kFarmlandsBand = 0xFFF3E9C6;   // the band over the farmlands
inline constexpr std::uint32_t kEnergyBand = 0xFFE3E8E4;      // the band over the energy and waste district

// The desk's buttons that the farmlands' tour waits on: the farms' research
// in the green guide, the district's smart grid and its environmental grid.
inline constexpr std::int32_t kResearchFarmsButton = 109;
inline constexpr std::int32_t kSmartGridButton = 81;
inline constexpr std::int32_t kEnvironmentalGridButton = 95;

// Faded in whole: the title board and the sky at full light.
bool MainMenuShows(Screen& screen);

// The box of that type is current and takes input, and its board is on the screen.
bool BoxShows(Screen& screen, std::int16_t type);
bool NoBoxIsUp(Screen&);

// The middle of the current scene's hot spot of that name (the main menu's, the map's).
platform::Point MenuButton(std::u16string_view name);

void PressReturn(Input& input);
void PressEscape(Input& input);

// A first start up to the name box, over the main menu.
void StartToTheNameBox(GameRun& run);
// A first start that names the first player with the keyboard.
void StartAsTheFirstPlayer(GameRun& run, const char* name);
// Escape asks the quit question; Return answers yes, and the game fades out and ends.
void QuitWithEscape(GameRun& run);

// The map of Quillhaven at full light.
bool MapShows(Screen& screen);
// The eastern suburbs at full light, with their town; the sky is read right
// of the desk's level line, calendar and time of day.
bool DistrictShows(Screen& screen);
// The town centre at full light, with its town.
bool TownCentreShows(Screen& screen);
// The farmlands at full light, with their town; the band is read right of
// the desk's level line, calendar and time of day.
bool FarmlandsShows(Screen& screen);
// The energy and waste district at full light, with its town.
bool EnergyDistrictShows(Screen& screen);


// A level's script given up once its first talk has begun (a level resumed
// after one was given up has none left), for the
// scenarios about something else: the script goes, and the desk, the lots
// and the clock are the player's at once, as the script's end gives them.
void SkipTheLevelScript(GameRun& run);

// From the map: its marker, and the eastern suburbs after their frame of
// loading text; the first level's tutorial is skipped unless it is to be played.
enum class Tutorial { kSkip, kPlay };
void EnterTheEasternSuburbs(GameRun& run, Tutorial tutorial = Tutorial::kSkip);
// From the main menu: Play, the story skipped, and the map.
void PlayToTheMap(GameRun& run);
// From the main menu: Play, the story skipped, the map, and the eastern suburbs.
void PlayToTheEasternSuburbs(GameRun& run, Tutorial tutorial = Tutorial::kSkip);
// Leaves the district for the main menu through the in-game menu.
void LeaveForTheMainMenu(GameRun& run);
// Leaves the district through the in-game menu and the game from the main menu.
void QuitFromTheDistrict(GameRun& run);

CQuillhavenDesk& Desk();
// The middle of a tab's header.
platform::Point TabHeader(std::int32_t tab);
bool TabOpen(std::int32_t tab);

bool Talking(Screen&);
// A conversation clicked through to its end, a click a line.
void ClickThrough(GameRun& run, int lines);
// The light of a board (the dialogue's text box, the continue prompt's box) over the rectangle.
int BoardPixels(Screen& screen, const platform::Rect& rect);
// The talk that opens levels 2, 3 and 5, its pause and its continue prompt.
void TalkAndContinue(GameRun& run);
// A script's talk of that many lines, its pause and its continue prompt.
void TalkAndContinue(GameRun& run, int lines);
// Each button of the path pressed once it shows in the desk's row.
void PressInTurn(GameRun& run, const std::vector<std::int32_t>& buttons);
// A lot's work started from the desk as the player starts it: the lot
// clicked, then each button of the path once it shows in the desk's row.
void StartFromTheDesk(GameRun& run, std::int32_t lot, const std::vector<std::int32_t>& buttons);
