#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/AppState.h"
#include "engine/sound/SoundManager.h"
#include "engine/ui/ButtonBox.h"
#include "engine/ui/Dialogue.h"
#include "engine/ui/PopupManager.h"
#include "platform/AudioMixer.h"
#include "tests/support/RecordingTownDesk.h"
#include "tests/support/ScriptRecordingTown.h"
#include "tests/support/ShellState.h"
#include "tests/support/ToneWave.h"
#include "tests/support/TownStage.h"
#include "town/GameEvents.h"
#include "town/Lot.h"
#include "town/Quillhaven.h"

namespace {

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

// An old home, an empty residential lot, an old shop and an old farm.
std::string TownLots() {
  return LotText(1, 100, 100, "Occupied Residential", "OLD_HOME_1") + LotText(2, 160, 100, "Empty Residential") +
         LotText(4, 280, 100, "Occupied Commercial", "OLD_SHOP_1") +
         LotText(7, 400, 100, "Occupied Residential", "OLD_FARM_1");
}

class TownClockTest : public ::testing::Test {
 protected:
  ~TownClockTest() override { ResetMouse(); }

  ScriptRecordingTown& Start(ArchiveEntries entries = {}) {
    stage_.Start(TownLots(), std::move(entries));
    ScriptRecordingTown* town = ScopedScriptRecordingTown::Current();
    EXPECT_NE(town, nullptr);
    for (const auto& [name, value] : {std::pair{u"game_max_days", 100.0f}, std::pair{u"game_max_money", 1e6f},
                                      std::pair{u"game_max_materials", 1e6f},
                                      std::pair{u"game_max_energy_credits", 1e6f},
                                      std::pair{u"resource_max_points_per_update", 1e6f},
                                      std::pair{u"popup_emit_time", 0.5f}}) {
      town->data.parameters.Set(name, value);
    }
    town->data.materialsCosts = {{0, 500.0f, 1000.0f}, {1, 1200.0f, 2000.0f}};
    town->fvars[fTimePerDay] = 30.0f;
    town->fvars[fNumberPopupDy] = 40.0f;
    town->fvars[fNumberPopupTtl] = 2.0f;
    town->Update(0.0f);  // the first frame only starts the clock
    desk_.log.clear();
    return *town;
  }
  CLot& Lot(std::int32_t id) { return *stage_.SceneLot(id); }
  std::vector<std::string> Log() const { return desk_.log; }

  ScopedRecordingDesk desk_;
  ScopedScriptRecordingTown recording_;
  TownStage stage_;
};

// One day at most a frame: the rest of a long frame is kept for the next.
TEST_F(TownClockTest, ALongFramePassesOneDayAndKeepsTheRest) {
  ScriptRecordingTown& town = Start();
  town.Update(75.0f);
  EXPECT_EQ(town.GetCurrentDay(), 2);
  EXPECT_FLOAT_EQ(town.fvars[fTimeOfDay], 45.0f);
  town.Update(0.0f);
  EXPECT_EQ(town.GetCurrentDay(), 3);
  EXPECT_FLOAT_EQ(town.fvars[fTimeOfDay], 15.0f);
  town.Update(0.0f);
  EXPECT_EQ(town.GetCurrentDay(), 3);
  EXPECT_EQ(Log(), (std::vector<std::string>{"update buttons", "update buttons"}));
  town.bvars[bClockRunning] = false;
  town.Update(100.0f);
  EXPECT_EQ(town.GetCurrentDay(), 3);
}

TEST_F(TownClockTest, TheDayStopsAtItsLast) {
  ScriptRecordingTown& town = Start();
  town.fvars[fDay] = 100.0f;
  town.Update(30.0f);
  EXPECT_EQ(town.GetCurrentDay(), 100);
  town.sandboxMode = true;
  town.fvars[fDay] = 998.0f;
  town.Update(30.0f);
  town.Update(30.0f);
  EXPECT_EQ(town.GetCurrentDay(), 999);
}

// A day of no length, or of none that counts, would pass (and pay) every frame.
TEST_F(TownClockTest, ADayOfNoLengthHoldsTheClock) {
  for (const float length : {0.0f, -5.0f, kNaN, std::numeric_limits<float>::infinity()}) {
    ScriptRecordingTown& town = Start();
    town.fvars[fTimePerDay] = length;
    const float money = town.GetMoney();
    for (int frame = 0; frame < 3; ++frame) {
      town.Update(1.0f);
    }
    EXPECT_EQ(town.GetCurrentDay(), 1) << length;
    EXPECT_EQ(town.GetMoney(), money) << length;
    stage_.manager.UnloadCurrentScene();
  }
}

// With 3 stars and 10 days for the bonus, each day past the tenth costs one.
TEST_F(TownClockTest, EachDayPastTheBonusDaysCostsAStar) {
  ScriptRecordingTown& town = Start();
  town.data.parameters.Set(u"max_star_bonus", 3.0f);
  town.ivars[iDaysForBonus] = 10;
  town.ivars[iStarBonus] = 3;
  for (const auto& [day, stars] : {std::pair{10, 3}, std::pair{11, 2}, std::pair{13, 0}, std::pair{20, 0}}) {
    town.fvars[fDay] = static_cast<float>(day - 1);
    town.Update(30.0f);
    EXPECT_EQ(town.GetCurrentDay(), day);
    EXPECT_EQ(town.ivars[iStarBonus], stars) << day;
  }
}

// A day pays what the standing lots earn, up to the caps, and each lot shows
// an icon for every thousand begun; a recomputation pays nothing.
TEST_F(TownClockTest, TheDayPaysTheLotsIncomeUpToTheCaps) {
  ScriptRecordingTown& town = Start();
  town.data.structureBuildRecords[0].income = 999.0f;
  town.data.structureBuildRecords[9].income = 2500.0f;
  town.data.structureBuildRecords[9].energyCredits = 150.0f;
  town.data.structureBuildRecords[5].income = 0.0f;
  town.fvars[fMoney] = 20000.0f;
  town.data.parameters.Set(u"game_max_money", 22000.0f);
  town.fvars[fEnergyCredits] = 100.0f;
  town.UpdateDailyIncome(true);
  EXPECT_EQ(town.fvars[fDailyIncome], 3499.0f);
  EXPECT_EQ(town.fvars[fDailyEnergyCredits], 150.0f);
  EXPECT_EQ(town.GetMoney(), 20000.0f);
  EXPECT_TRUE(town.moneyChanges.empty());
  EXPECT_TRUE(town.lotMoneyPopupQueue[1].empty());
  town.UpdateDailyIncome(false);
  EXPECT_EQ(town.GetMoney(), 22000.0f);
  EXPECT_EQ(town.GetEnergyCredits(), 250.0f);
  EXPECT_EQ(town.moneyChanges, (std::deque<float>{3499.0f}));
  EXPECT_EQ(town.creditChanges, (std::deque<float>{150.0f}));
  EXPECT_EQ(town.lotMoneyPopupQueue[1].size(), 1u);
  EXPECT_EQ(town.lotMoneyPopupQueue[4].size(), 3u);
  EXPECT_EQ(town.lotMoneyPopupQueue[7].size(), 0u);
  EXPECT_EQ(town.lotWattsPopupQueue[4].size(), 1u);
  ASSERT_EQ(town.numberPopups.size(), 2u);
  EXPECT_EQ(town.numberPopups.front().kind, kMoneyNumberPopup);
  EXPECT_EQ(town.numberPopups.front().dy, 40.0f);
  EXPECT_EQ(town.numberPopups.back().kind, kWattsNumberPopup);
  // The day's end pays the same way.
  town.data.parameters.Set(u"game_max_money", 1e6f);
  town.Update(30.0f);
  EXPECT_EQ(town.GetMoney(), 22000.0f + 3499.0f);
}

// Each purchase ends in the frame its time is reached; a time of 0, or one
// that is not a number, ends it in the first frame.
TEST_F(TownClockTest, PurchasesEndInTheFrameTheirTimeIsReached) {
  for (const float time : {2.0f, 0.0f, kNaN}) {
    SCOPED_TRACE(time);
    ScriptRecordingTown& town = Start();
    town.bvars[bResearching] = true;
    town.ivars[iResearchTech] = 3;
    town.fvars[fResearchTime] = time;
    town.bvars[bBuyingMaterials] = true;
    town.ivars[iMaterialsPackage] = 1;
    town.fvars[fMaterialsTime] = time;
    town.data.parameters.Set(u"game_max_materials", 6000.0f);
    town.bvars[bSellingEnergyCredits] = true;
    town.fvars[fCreditSaleAmount] = 5000.0f;
    town.fvars[fCreditSaleTime] = time;
    town.bvars[bBuyingDistrictUpgrade] = true;
    town.ivars[iDistrictUpgradeBuying] = 3;
    town.fvars[fDistrictUpgradeTime] = time;
    town.Update(1.0f);
    EXPECT_EQ(town.bvars[bResearching], time == 2.0f);
    EXPECT_EQ(town.bvars[bBuyingMaterials], time == 2.0f);
    EXPECT_EQ(town.bvars[bSellingEnergyCredits], time == 2.0f);
    EXPECT_EQ(town.bvars[bBuyingDistrictUpgrade], time == 2.0f);
    town.Update(1.0f);
    EXPECT_FALSE(town.bvars[bResearching]);
    EXPECT_TRUE(town.greenTechResearched[3]);
    EXPECT_EQ(town.ivars[iResearchTech], 3);
    EXPECT_FALSE(town.bvars[bBuyingMaterials]);
    EXPECT_EQ(town.ivars[iMaterialsPackage], -1);
    EXPECT_EQ(town.GetMaterials(), 6000.0f);  // capped
    EXPECT_EQ(town.materialsChanges.size(), 0u);  // the counter has shown it
    EXPECT_EQ(town.GetShownMaterials(), 6000.0f);
    EXPECT_EQ(town.GetMoney(), 25000.0f);
    EXPECT_FALSE(town.bvars[bBuyingDistrictUpgrade]);
    EXPECT_TRUE(town.districtUpgradeBought[3]);
    EXPECT_TRUE(town.districtUpgradesApplied[3]);
    EXPECT_TRUE(town.districtUpgradeTracking[1][5]);
    EXPECT_EQ(town.ivars[iDistrictUpgradeBuying], -1);
    EXPECT_EQ(town.events, (std::vector<std::int32_t>{EVENT_RESEARCH_FINISHED, EVENT_MATERIALS_PURCHASE_FINISHED,
                                                      EVENT_SELL_ENERGY_CREDITS_FINISHED}));
    EXPECT_EQ(std::count(desk_.log.begin(), desk_.log.end(), "tab 1 shows previous group"), 1);
    stage_.manager.UnloadCurrentScene();
  }
}

TEST_F(TownClockTest, TheRecyclingCentreAndChargingStationsWaitForTheirBuilding) {
  for (const std::int32_t upgrade : {0, 2}) {
    ScriptRecordingTown& town = Start();
    town.bvars[bBuyingDistrictUpgrade] = true;
    town.ivars[iDistrictUpgradeBuying] = upgrade;
    town.fvars[fDistrictUpgradeTime] = 1.0f;
    town.Update(5.0f);
    town.Update(5.0f);
    EXPECT_TRUE(town.bvars[bBuyingDistrictUpgrade]);
    EXPECT_EQ(town.fvars[fDistrictUpgradeElapsed], 10.0f);
    EXPECT_FALSE(town.districtUpgradeBought[static_cast<std::size_t>(upgrade)]);
    stage_.manager.UnloadCurrentScene();
  }
}

// A damaged save names a tech, package or upgrade no table has: the purchase ends with nothing gained.
TEST_F(TownClockTest, APurchaseOfNothingKnownEndsWithoutEffect) {
  ScriptRecordingTown& town = Start();
  town.bvars[bResearching] = true;
  town.ivars[iResearchTech] = 13;
  town.bvars[bBuyingMaterials] = true;
  town.ivars[iMaterialsPackage] = 2;
  town.bvars[bBuyingDistrictUpgrade] = true;
  town.ivars[iDistrictUpgradeBuying] = 6;
  town.fvars[fResearchTime] = 0.0f;
  town.fvars[fMaterialsTime] = 0.0f;
  town.fvars[fDistrictUpgradeTime] = 0.0f;
  const float materials = town.GetMaterials();
  town.Update(1.0f);
  EXPECT_FALSE(town.bvars[bResearching]);
  EXPECT_FALSE(town.bvars[bBuyingMaterials]);
  EXPECT_FALSE(town.bvars[bBuyingDistrictUpgrade]);
  EXPECT_EQ(town.ivars[iMaterialsPackage], -1);
  EXPECT_EQ(town.ivars[iDistrictUpgradeBuying], -1);
  EXPECT_EQ(town.GetMaterials(), materials);
  EXPECT_TRUE(town.events.empty());
  for (const bool researched : town.greenTechResearched) {
    EXPECT_FALSE(researched);
  }
  // A district outside the nine keeps no tracking row; the upgrade is still bought.
  town.ivars[iDistrict] = 12;
  town.bvars[bBuyingDistrictUpgrade] = true;
  town.ivars[iDistrictUpgradeBuying] = 5;
  town.Update(1.0f);
  EXPECT_TRUE(town.districtUpgradeBought[5]);
}

// The district tab showing its sales gets an icon for every 10000 credits sold;
// showing its packages, one for each package from the first.
TEST_F(TownClockTest, SalesAndMaterialsShowIconsAtTheDistrictTab) {
  for (const auto& [amount, icons] : {std::pair{25000.0f, 2u}, std::pair{5000.0f, 0u}}) {
    ScriptRecordingTown& town = Start();
    desk_.desk->activeTab = 2;
    desk_.desk->currentGroup = 34;
    town.bvars[bSellingEnergyCredits] = true;
    town.fvars[fCreditSaleAmount] = amount;
    town.Update(1.0f);
    EXPECT_EQ(town.wattsPopupQueue.size() + town.wattsPopups.size(), icons) << amount;
    stage_.manager.UnloadCurrentScene();
  }
  ScriptRecordingTown& town = Start();
  desk_.desk->activeTab = 2;
  desk_.desk->currentGroup = 32;
  town.bvars[bBuyingMaterials] = true;
  town.ivars[iMaterialsPackage] = 1;
  town.fvars[fMaterialsTime] = 0.0f;
  town.Update(1.0f);
  EXPECT_EQ(town.materialsPopupQueue.size() + town.materialsPopups.size(), 2u);
}

// Under the pause veil nothing runs; under a box only the leaves and the
// traffic's spawn clocks; in a conversation or a fade the clock and the
// purchases hold; a finished level counts and tells its script every frame.
TEST_F(TownClockTest, FrozenStatesHoldWhatTheyHold) {
  enum class Freeze { kVeil, kBox, kConversation, kFade, kLevelOver };
  const struct {
    const char* what;
    Freeze freeze;
    bool spawnClocks;
    bool counters;
  } cases[] = {{"the pause veil", Freeze::kVeil, false, false},
               {"a box", Freeze::kBox, true, false},
               {"a conversation", Freeze::kConversation, true, true},
               {"a fade", Freeze::kFade, true, true},
               {"the level's end", Freeze::kLevelOver, true, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    std::optional<CPopupManager> popups(std::in_place);
    ScriptRecordingTown& town = Start({{u"text\\dialogue.txt", Utf16TextFile(u"hello\tclerk\tGood morning.\n")}});
    CDialogue dialogue;
    town.fvars[fBikeSpawnTime] = 100.0f;
    town.bvars[bResearching] = true;
    town.ivars[iResearchTech] = 0;
    town.fvars[fResearchTime] = 5.0f;
    town.moneyChanges.push_back(-50.0f);
    town.data.parameters.Set(u"resource_max_points_per_update", 10.0f);
    town.fvars[fShownMoney] = town.GetMoney() + 50.0f;
    switch (c.freeze) {
      case Freeze::kVeil:
        popups->Pause(false);
        break;
      case Freeze::kBox:
        popups->ShowBox(9, u"", false);
        break;
      case Freeze::kConversation:
        dialogue.Start(u"hello");
        break;
      case Freeze::kFade:
        stage_.ui->StartFade(FadeDirection::kOut, nullptr, 8, 0.025f);
        break;
      case Freeze::kLevelOver:
        town.bvars[bLevelFinished] = true;
        break;
    }
    town.Update(1.0f);
    town.Update(1.0f);
    EXPECT_EQ(town.fvars[fTimeOfDay], 0.0f);
    EXPECT_EQ(town.fvars[fResearchElapsed], 0.0f);
    EXPECT_EQ(town.fvars[fBikeSpawnElapsed], c.spawnClocks ? 2.0f : 0.0f);
    EXPECT_EQ(town.fvars[fShownMoney], town.GetMoney() + (c.counters ? 30.0f : 50.0f));
    EXPECT_EQ(desk_.desk->updates, c.counters ? 2 : 0);
    const std::vector<std::int32_t> told =
        c.freeze == Freeze::kLevelOver ? std::vector<std::int32_t>{EVENT_LEVEL_END, EVENT_LEVEL_END}
                                       : std::vector<std::int32_t>{};
    EXPECT_EQ(town.events, told);
    stage_.manager.UnloadCurrentScene();
  }
}

TEST_F(TownClockTest, TheScriptPauseEndsWhenItsTimeIsReached) {
  ScriptRecordingTown& town = Start();
  town.bvars[bScriptPause] = true;
  town.fvars[fPauseTime] = 1.5f;
  town.Update(1.0f);
  EXPECT_TRUE(town.events.empty());
  town.Update(1.0f);
  EXPECT_EQ(town.events, (std::vector<std::int32_t>{EVENT_PAUSE_FINISHED}));
}

// Two payments of 100 at 30 a frame: the counter shows 30, 60, 90, then 100
// below, then the second, and rests on the real money.
TEST_F(TownClockTest, CountersStepTowardTheRealValueOneChangeAfterAnother) {
  ScriptRecordingTown& town = Start();
  town.bvars[bClockRunning] = false;
  town.data.parameters.Set(u"resource_max_points_per_update", 30.0f);
  town.fvars[fMoney] = 800.0f;
  town.fvars[fShownMoney] = 1000.0f;
  town.moneyChanges = {-100.0f, -100.0f};
  std::vector<float> shown;
  for (int frame = 0; frame < 9; ++frame) {
    town.Update(1.0f);
    shown.push_back(town.GetShownMoney());
  }
  EXPECT_EQ(shown, (std::vector<float>{970, 940, 910, 900, 870, 840, 810, 800, 800}));
  EXPECT_TRUE(town.moneyChanges.empty());
  // Up to the cap and never below 0.
  town.data.parameters.Set(u"game_max_materials", 5100.0f);
  town.fvars[fMaterials] = 6000.0f;
  town.fvars[fShownMaterials] = 5090.0f;
  town.materialsChanges = {1000.0f};
  town.fvars[fShownEnergyCredits] = -20.0f;
  town.Update(1.0f);
  EXPECT_EQ(town.GetShownMaterials(), 5100.0f);
  EXPECT_EQ(town.GetShownEnergyCredits(), 0.0f);
  // Counters that cannot step show the real values at once.
  town.data.parameters.Set(u"resource_max_points_per_update", 0.0f);
  town.Update(1.0f);
  EXPECT_EQ(town.GetShownMaterials(), 6000.0f);
  EXPECT_TRUE(town.materialsChanges.empty());
}

// The clicks' order: a script waiting for a click takes every click; the menu
// button opens the menu and lets the click go on; a script pause keeps the
// rest; then the desk's headers, its buttons, the desk itself, and the lots.
TEST_F(TownClockTest, ClicksGoToTheFirstThatTakesThem) {
  const struct {
    const char* what;
    std::int32_t waitEvent;
    bool scriptPause;
    std::int16_t x;
    std::int16_t y;
    std::vector<std::int32_t> events;
    std::vector<std::string> log;
    bool menu;
    bool selected;
  } cases[] = {
      {"waiting, on a lot", EVENT_CLICK, false, 100, 100, {EVENT_CLICK}, {}, false, false},
      {"waiting, on the menu", EVENT_CLICK, false, 980, 5, {EVENT_CLICK}, {}, false, false},
      {"the menu", EVENT_NONE, false, 980, 5, {}, {"deselect tabs", "select tab 2"}, true, false},
      {"paused, on the menu", EVENT_NONE, true, 980, 5, {}, {}, true, false},
      {"paused, on a lot", EVENT_NONE, true, 100, 100, {}, {}, false, false},
      {"a tab header", EVENT_NONE, false, 10, 600, {EVENT_TAB_PRESS}, {"header click"}, false, false},
      {"a button", EVENT_NONE, false, 60, 700, {EVENT_BUTTON_PRESS}, {"button press 94", "action"}, false, false},
      {"the desk", EVENT_NONE, false, 300, 700, {}, {}, false, false},
      {"a lot", EVENT_NONE, false, 100, 100, {}, {"select tab 0", "tab hears 18"}, false, true},
      {"open ground", EVENT_NONE, false, 600, 300, {}, {"deselect tabs", "select tab 2"}, false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    std::optional<CPopupManager> popups(std::in_place);
    ScriptRecordingTown& town = Start();
    RecordingTownDesk& desk = *desk_.desk;
    desk.hitRect = {0, 580, 1024, 768};
    desk.headerRect = {0, 580, 50, 620};
    desk.headerTab = 1;
    desk.buttonRect = {50, 680, 100, 720};
    desk.buttonToPress = 94;
    desk.command = [this, &town] {
      desk_.log.push_back("action");
      EXPECT_TRUE(town.events.empty());
    };
    town.waitEvent = c.waitEvent;
    town.bvars[bScriptPause] = c.scriptPause;
    town.OnMouseDown(c.x, c.y);
    EXPECT_EQ(town.events, c.events);
    EXPECT_EQ(Log(), c.log);
    EXPECT_EQ(popups->CurrentBox() != nullptr && popups->CurrentBox()->Type() == kInGameMenuBox, c.menu);
    EXPECT_EQ(town.selectedLot == &Lot(1), c.selected);
    stage_.manager.UnloadCurrentScene();
  }
}

TEST_F(TownClockTest, AHeaderClickOnTheDistrictTabShowsItsDefaultGroup) {
  ScriptRecordingTown& town = Start();
  desk_.desk->hitRect = {0, 580, 1024, 768};
  desk_.desk->headerRect = {0, 580, 50, 620};
  desk_.desk->headerTab = 2;
  town.OnMouseDown(10, 600);
  EXPECT_EQ(Log(), (std::vector<std::string>{"header click", "tab 2 shows default group", "update buttons"}));
}

// The continue prompt stands below the town only while the script waits for
// a click: on level 2 its text blinks with the cursor, on level 4 it stays.
TEST_F(TownClockTest, TheContinuePromptShowsWhileTheScriptWaitsForAClick) {
  // Colour 1 lit, so that the prompt's text shows; the box is narrower than the text.
  std::u16string fonts = u"name\tsize\tstyle\teffect\n255\t255\t255\t255\n255\t255\t255\t255\n";
  for (int i = 0; i < 12; ++i) {
    fonts += u"Test Sans\t10\tregular\tnone\n";
  }
  ScriptRecordingTown& town = Start(
      {{u"interface\\continue_box.png", SolidPng(40, 20, 0xFFFFFFFF)},
       {u"text\\font.txt", Utf16TextFile(fonts)},
       {u"text\\mayors_desk_text.csv", Utf16TextFile(u"cur_level\tLevel \ncur_day\tDay \ncontinue\tGo on, go on\n")}});
  const auto boxShown = [this]() { return stage_.Draw().At(512, 719) == 0xFFFFFFFF; };
  const auto textShown = [this]() {
    const platform::Frame frame = stage_.Draw();
    for (int y = 690; y < 748; ++y) {
      for (int x = 400; x < 490; ++x) {
        if (frame.At(x, y) != 0xFF000000) {
          return true;
        }
      }
    }
    return false;
  };
  EXPECT_FALSE(boxShown());
  ASSERT_EQ(stage_.ui->Colour(1), 0xFFFFFFFFu);
  town.waitEvent = EVENT_CLICK;
  EXPECT_TRUE(boxShown());
  for (const auto& [level, steady] : {std::pair{2, false}, std::pair{4, true}}) {
    town.ivars[iLevel] = level;
    std::vector<bool> shown;
    for (int pulse = 0; pulse < 2; ++pulse) {
      shown.push_back(textShown());
      stage_.ui->Update(0.34f);
    }
    EXPECT_EQ(shown[0] && shown[1], steady) << level;
    EXPECT_TRUE(shown[0] || shown[1]) << level;
  }
}

// A research's work sound loops while it runs and gives way to its chime;
// a sale that cannot go ahead plays nothing.
TEST_F(TownClockTest, AResearchLoopsItsSoundUntilItsChime) {
  platform::AudioMixer mixer;
  CSoundManager sounds;
  ASSERT_EQ(sounds.Init(&mixer), 0);
  ScriptRecordingTown& town = Start({{u"sounds\\research_start.wav", ToneWave(4000)},
                                     {u"sounds\\research_complete.wav", ToneWave(4000)}});
  town.data.greenTechRecords[0] = {0, 100.0f, u"Pre-fab homes", u""};
  town.fvars[fResearchTime] = 2.0f;
  desk_.desk->pressedButton = 98;
  town.SellEnergyCredits();
  EXPECT_FALSE(sounds.IsPlaying(u"research_start"));
  desk_.desk->pressedButton = 107;
  town.ResearchGreenTech();
  EXPECT_TRUE(sounds.IsPlaying(u"research_start"));
  town.Update(1.0f);
  EXPECT_TRUE(sounds.IsPlaying(u"research_start"));
  town.Update(1.0f);
  EXPECT_FALSE(sounds.IsPlaying(u"research_start"));
  EXPECT_TRUE(sounds.IsPlaying(u"research_complete"));
}

}  // namespace
