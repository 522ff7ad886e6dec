// The level script's waits: which reported events meet the front wait, the
// waiting flags, the dialogue sequence in front of the script, pauses, the
// level's end, and the score notice the end shows.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/script/VariableStore.h"
#include "tests/support/EventQueueText.h"
#include "tests/support/LogCapture.h"
#include "tests/support/ScriptStage.h"
#include "town/DeskIds.h"
#include "town/GameEvents.h"
#include "town/ScoreNotice.h"

namespace {

using C = ScriptCommand;

class ScriptWaitTest : public ::testing::Test {
 protected:
  ScriptStage stage_;
  CQuillhaven* town_ = &stage_.Start();
};

// What must match besides the event depends on the wait. Goals compare the id, building work
// compares the lot, a tab press compares the desk's active tab, and button presses and lot
// selections look in a list. A number left out reads 0, so goal 0 meets it and lot 3 does not; a
// list left out is empty and not even button 0 meets it. A negative lot filter accepts a lot it
// does not name, and also a report without a lot.
TEST_F(ScriptWaitTest, AFrontWaitIsMetByItsEventAndFilter) {
  constexpr std::int32_t kNoLot = 0;
  const struct {
    std::u16string_view wait;
    std::int32_t event;
    std::int32_t lot;  // lot id reported, kNoLot for none
    std::int32_t id;
    std::int32_t pressed;
    std::int32_t activeTab;
    bool met;
  } cases[] = {
      {u"EVENT_LEVEL_START", EVENT_LEVEL_START, kNoLot, -1, -1, -1, true},
      {u"EVENT_LEVEL_START", EVENT_LEVEL_END, kNoLot, -1, -1, -1, false},
      {u"EVENT_LEVEL_END", EVENT_LEVEL_END, kNoLot, -1, -1, -1, true},
      {u"EVENT_DIALOGUE_TEXT_FINISHED", EVENT_DIALOGUE_TEXT_FINISHED, kNoLot, -1, -1, -1, true},
      {u"EVENT_DIALOGUE_FINISHED", EVENT_DIALOGUE_TEXT_FINISHED, kNoLot, -1, -1, -1, false},
      {u"EVENT_RESEARCH_FINISHED", EVENT_RESEARCH_FINISHED, kNoLot, -1, -1, -1, true},
      {u"EVENT_MATERIALS_PURCHASE_FINISHED", EVENT_MATERIALS_PURCHASE_FINISHED, kNoLot, -1, -1, -1, true},
      {u"EVENT_SELL_ENERGY_CREDITS_FINISHED", EVENT_SELL_ENERGY_CREDITS_FINISHED, kNoLot, -1, -1, -1, true},
      {u"EVENT_BUTTON_PRESS\tBUTTON_STRUCTURE_BUILD,BUTTON_BUILD_RESIDENTIAL", EVENT_BUTTON_PRESS, kNoLot, -1, 7, 0,
       true},
      {u"EVENT_BUTTON_PRESS\tBUTTON_STRUCTURE_BUILD", EVENT_BUTTON_PRESS, kNoLot, -1, 4, 0, false},
      {u"EVENT_BUTTON_PRESS", EVENT_BUTTON_PRESS, kNoLot, -1, 0, 0, false},  // an empty list
      {u"EVENT_BUTTON_PRESS", EVENT_BUTTON_PRESS, kNoLot, -1, -1, -1, false},
      {u"EVENT_TAB_PRESS\tDISTRICT_TAB", EVENT_TAB_PRESS, kNoLot, -1, -1, 2, true},
      {u"EVENT_TAB_PRESS\tDISTRICT_TAB", EVENT_TAB_PRESS, kNoLot, -1, -1, 0, false},
      {u"EVENT_GOAL_REACHED\t2", EVENT_GOAL_REACHED, kNoLot, 2, -1, -1, true},
      {u"EVENT_GOAL_REACHED\t2", EVENT_GOAL_REACHED, kNoLot, 1, -1, -1, false},
      {u"EVENT_GOAL_REACHED", EVENT_GOAL_REACHED, kNoLot, 0, -1, -1, true},
      {u"EVENT_LOT_CONSTRUCTION_FINISHED\t2", EVENT_LOT_CONSTRUCTION_FINISHED, 2, -1, -1, -1, true},
      {u"EVENT_LOT_CONSTRUCTION_FINISHED\t2", EVENT_LOT_CONSTRUCTION_FINISHED, 3, -1, -1, -1, false},
      {u"EVENT_LOT_CONSTRUCTION_FINISHED\t2", EVENT_LOT_CONSTRUCTION_FINISHED, kNoLot, -1, -1, -1, false},
      {u"EVENT_LOT_CONSTRUCTION_FINISHED", EVENT_LOT_CONSTRUCTION_FINISHED, 3, -1, -1, -1, false},  // lot 0
      {u"EVENT_LOT_DEMOLISH_FINISHED\t-1", EVENT_LOT_DEMOLISH_FINISHED, 3, -1, -1, -1, true},
      {u"EVENT_LOT_UPGRADE_START\t-4", EVENT_LOT_UPGRADE_START, kNoLot, -1, -1, -1, true},
      {u"EVENT_LOT_UPGRADE_FINISHED\t1", EVENT_LOT_DEMOLISH_FINISHED, 1, -1, -1, -1, false},
      {u"EVENT_LOT_SELECTED\t1,3", EVENT_LOT_SELECTED, 3, -1, -1, -1, true},
      {u"EVENT_LOT_SELECTED\t1,3", EVENT_LOT_SELECTED, 2, -1, -1, -1, false},
      {u"EVENT_LOT_SELECTED\t-1", EVENT_LOT_SELECTED, 2, -1, -1, -1, true},
      {u"EVENT_LOT_SELECTED", EVENT_LOT_SELECTED, 2, -1, -1, -1, false},  // an empty list
      {u"EVENT_CLICK", EVENT_CLICK, kNoLot, -1, -1, -1, true},
      {u"EVENT_NONE", EVENT_NONE, kNoLot, -1, -1, -1, false},
  };
  for (const auto& c : cases) {
    const std::string name = ToUtf8(c.wait) + " / " + std::to_string(c.event);
    // The cases share one town. The clock is started so that the stop_clock behind the wait can
    // serve as a witness: a met wait lets it run, leaving the script empty and the clock stopped,
    // while an unmet one leaves both as they are.
    town_->script.clear();
    town_->bvars[bClockRunning] = true;
    stage_.Queue(u"wait_for_event\t" + std::u16string(c.wait) + u"\nstop_clock\n");
    town_->ExecuteScript();
    const std::int32_t waited = town_->script.front()->event;
    const BankBool flag = waited == EVENT_BUTTON_PRESS ? bWaitButtonPress
                          : waited == EVENT_TAB_PRESS  ? bWaitTabPress
                                                       : bWaitLotSelected;
    const bool flagged = waited == EVENT_BUTTON_PRESS || waited == EVENT_TAB_PRESS || waited == EVENT_LOT_SELECTED;
    if (flagged) {
      EXPECT_TRUE(town_->bvars[flag]) << name;
    }
    // ScriptNotify is given the lot and the id, but not the button or the tab. Those come from the
    // desk, so they have to be set before the event is reported.
    stage_.Desk().pressedButton = c.pressed;
    stage_.Desk().activeTab = c.activeTab;
    town_->ScriptNotify(c.event, c.lot == kNoLot ? nullptr : stage_.Lot(c.lot), c.id);
    EXPECT_EQ(town_->script.empty(), c.met) << name;
    EXPECT_EQ(!town_->bvars[bClockRunning], c.met) << name;
    if (flagged) {
      EXPECT_EQ(town_->bvars[flag], !c.met) << name;
    }
    // An unmet wait leaves its flag up, and emptying the script does not lower it, so the flags
    // are lowered by hand before the next case.
    town_->bvars[bWaitButtonPress] = town_->bvars[bWaitTabPress] = town_->bvars[bWaitLotSelected] = false;
  }
}

TEST_F(ScriptWaitTest, EventsThatFindNoFrontWaitForThemAreLost) {
  stage_.Queue(u"stop_clock\nwait_for_event\tEVENT_CLICK\nenable_clock\n");
  // The click finds stop_clock at the front and the wait second, and it is not kept: when
  // ExecuteScript later gets to that wait, the script halts there with two commands left.
  town_->ScriptNotify(EVENT_CLICK, nullptr, -1);
  EXPECT_EQ(town_->script.size(), 3u);
  EXPECT_EQ(town_->GetScriptWaitEvent(), -1);
  town_->ExecuteScript();
  town_->ScriptNotify(EVENT_LEVEL_END, nullptr, -1);
  EXPECT_EQ(stage_.Opcodes(), (std::vector<std::int32_t>{C::kWaitForEvent, C::kEnableClock}));
  // A lot event raised by a command while it runs finds that command at the front.
  town_->script.clear();
  // select_lot reports lot 1 while it is itself the front, and so misses the wait right behind it.
  // A script cannot use such a wait to follow its own selection.
  stage_.Queue(u"select_lot\t1\nwait_for_event\tEVENT_LOT_SELECTED\t1\nstop_clock\n");
  town_->bvars[bClockRunning] = true;
  town_->ExecuteScript();
  EXPECT_EQ(town_->GetScriptWaitEvent(), EVENT_LOT_SELECTED);
  EXPECT_TRUE(town_->bvars[bClockRunning]);
}

// The dialogue's seven commands go in front and run at once up to its wait;
// afterwards the earlier wait is the front again and sets its flag again.
TEST_F(ScriptWaitTest, ADialogueSequenceRunsInFrontOfTheWaitAndGivesItBack) {
  stage_.Queue(u"wait_for_event\tEVENT_TAB_PRESS\tDISTRICT_TAB\nstop_clock\n");
  town_->ExecuteScript();
  ASSERT_TRUE(town_->bvars[bWaitTabPress]);
  gEventManager->Clear();
  LogCapture log;
  town_->SpawnDialogue(u"dialogue rep1");
  EXPECT_FALSE(town_->bvars[bWaitTabPress]);
  EXPECT_FALSE(town_->bvars[bInputEnabled]);
  EXPECT_EQ(QueuedCommands(*gEventManager), (std::vector<std::u16string>{u"dialogue|rep1|||"}));
  // Two of the seven, switching input off and starting the dialogue, have run already. The other
  // five stand before the two older commands: 7 - 2 + 2 = 7.
  EXPECT_EQ(stage_.Opcodes(), (std::vector<std::int32_t>{C::kWaitForEvent, C::kSpawnEvent, C::kPause,
                                                          C::kWaitForEvent, C::kEnablePlayerInput, C::kWaitForEvent,
                                                          C::kStopClock}));
  EXPECT_EQ(town_->GetScriptWaitEvent(), EVENT_DIALOGUE_FINISHED);
  town_->ScriptNotify(EVENT_DIALOGUE_FINISHED, nullptr, -1);
  EXPECT_TRUE(town_->bvars[bScriptPause]);
  EXPECT_EQ(town_->fvars[fPauseTime], 0.5f);
  EXPECT_EQ(QueuedCommands(*gEventManager), (std::vector<std::u16string>{u"dialogue|rep1|||", u"dialogue|clear|||"}));
  town_->ScriptNotify(EVENT_PAUSE_FINISHED, nullptr, -1);
  EXPECT_TRUE(town_->bvars[bInputEnabled]);
  EXPECT_TRUE(town_->bvars[bWaitTabPress]);
  EXPECT_EQ(town_->GetScriptWaitEvent(), EVENT_TAB_PRESS);
  std::vector<std::string> traces;
  for (const std::string& line : log.Lines()) {
    if (line.starts_with("SCRIPT_")) {
      traces.push_back(line);
    }
  }
  // The log was opened after the tab wait had first run, so the trace at the end, for event 4,
  // comes from running that wait a second time, which is also what raises its flag again.
  EXPECT_EQ(traces, (std::vector<std::string>{"SCRIPT_DISABLE_PLAYER_INPUT", "SCRIPT_SPAWN_EVENT: dialogue rep1",
                                              "SCRIPT_WAIT_FOR_EVENT: 6", "SCRIPT_SPAWN_EVENT: dialogue clear",
                                              "SCRIPT_PAUSE: 0.500000", "SCRIPT_WAIT_FOR_EVENT: 7",
                                              "SCRIPT_ENABLE_PLAYER_INPUT", "SCRIPT_WAIT_FOR_EVENT: 4"}));
}

// The representative's button, pressed while the script waits for it, plays
// its dialogue and counts as the press the script waited for.
TEST_F(ScriptWaitTest, PressingTheWaitedButtonBothTalksAndCounts) {
  stage_.Queue(u"wait_for_event\tEVENT_BUTTON_PRESS\tBUTTON_DISTRICT_REP\nstop_clock\n");
  town_->ExecuteScript();
  RecordingTownDesk& desk = stage_.Desk();
  desk.buttonRect = {0, 700, 100, 768};
  desk.buttonToPress = 78;
  desk.command = [this] { town_->SpawnDialogue(u"dialogue rep5"); };
  // The desk runs the button's command first, so the dialogue's sequence already stands in front
  // of the button wait when the press is counted. The press must still reach that wait; otherwise
  // the script would come back to it after the dialogue and the clock would keep running.
  town_->OnMouseDown(50, 720);
  EXPECT_FALSE(town_->bvars[bWaitButtonPress]);
  EXPECT_EQ(town_->GetScriptWaitEvent(), EVENT_DIALOGUE_FINISHED);
  town_->ScriptNotify(EVENT_DIALOGUE_FINISHED, nullptr, -1);
  town_->ScriptNotify(EVENT_PAUSE_FINISHED, nullptr, -1);
  EXPECT_FALSE(town_->bvars[bClockRunning]);
  EXPECT_TRUE(town_->script.empty());
  // Another button's dialogue leaves the wait for later.
  stage_.Queue(u"wait_for_event\tEVENT_BUTTON_PRESS\tBUTTON_DISTRICT_REP\n");
  town_->ExecuteScript();
  desk.buttonToPress = 106;
  town_->OnMouseDown(50, 720);
  town_->ScriptNotify(EVENT_DIALOGUE_FINISHED, nullptr, -1);
  town_->ScriptNotify(EVENT_PAUSE_FINISHED, nullptr, -1);
  EXPECT_EQ(town_->GetScriptWaitEvent(), EVENT_BUTTON_PRESS);
  EXPECT_TRUE(town_->bvars[bWaitButtonPress]);
}

TEST_F(ScriptWaitTest, APauseThatNothingWaitsForEndsAndClicksReachTheDeskAgain) {
  RecordingTownDesk& desk = stage_.Desk();
  desk.buttonRect = {0, 700, 100, 768};
  desk.buttonToPress = 3;
  stage_.Queue(u"pause\t1\n");
  town_->ExecuteScript();
  town_->OnMouseDown(50, 720);
  // While the script pause lasts the click does not get to the desk, so pressedButton keeps its
  // -1. With no wait in the script, the pause has to end by itself once 1.5 has passed its length
  // of 1, or the desk would stay shut.
  EXPECT_EQ(desk.pressedButton, -1);
  town_->Update(1.5f);
  EXPECT_FALSE(town_->bvars[bScriptPause]);
  town_->OnMouseDown(50, 720);
  EXPECT_EQ(desk.pressedButton, 3);
}

TEST_F(ScriptWaitTest, APausesWaitFurtherDownStillMeetsItOnceItIsTheFront) {
  stage_.Queue(u"pause\t1\nwait_for_event\tEVENT_CLICK\nwait_for_event\tEVENT_PAUSE_FINISHED\nstop_clock\n");
  town_->ExecuteScript();
  town_->Update(1.5f);
  // The time is up, but the pause is kept because a wait for it still stands further down; ending
  // it now would leave the script stuck there. The click meets its own wait in spite of the pause,
  // and the next frame then finds the pause's wait at the front.
  EXPECT_TRUE(town_->bvars[bScriptPause]);
  town_->OnMouseDown(500, 100);
  EXPECT_EQ(town_->GetScriptWaitEvent(), EVENT_PAUSE_FINISHED);
  EXPECT_TRUE(town_->bvars[bClockRunning]);
  town_->Update(0.1f);
  EXPECT_FALSE(town_->bvars[bScriptPause]);
  EXPECT_FALSE(town_->bvars[bClockRunning]);
  EXPECT_TRUE(town_->script.empty());
}

// The script that the level's end wakes selects a lot, whose event tests for
// the finish again before the first test has marked the level finished.
TEST(ScriptLevelEnd, ALotSelectedByTheLevelsEndDoesNotCountTheStarsTwice) {
  ScriptStage stage;
  CQuillhaven& town = stage.Start(u"wait_for_event\tEVENT_LEVEL_END\nselect_lot\t1\n", u"");
  gVariableStore->SetTag(u"player_campaign_total_stars", 4);
  // Selecting lot 2 ends the level, which meets the script's wait, and the script selects lot 1
  // inside this same call. The stars must be added once: 4 + 3 = 7, where a second count would
  // give 10. The inner selection is the one that stands on return.
  town.SelectLot(stage.Lot(2), -1);
  EXPECT_TRUE(town.bvars[bLevelFinished]);
  EXPECT_EQ(town.selectedLot, stage.Lot(1));
  EXPECT_EQ(town.GetLevelStars(), 3.0f);
  EXPECT_EQ(town.GetCampaignStars(), 7.0f);
  EXPECT_EQ(gVariableStore->GetTag(u"player_campaign_total_stars"), 7);
}

TEST(ScoreNotice, OnlyTheScoresPlaceholdersAreFilledIn) {
  ScriptStage stage;
  CQuillhaven& town = stage.Start(
      u"", ScriptStage::kOpenGoal,
      {{u"text\\interface.txt",
        Utf16TextFile(u"key\ttext\toverride\nlevel_score\t%n%s%1 points, %2 stars, %3 in all, %2 again\t0\n")}});
  town.fvars[fScoreTotalCopy] = 1234.9f;
  town.fvars[fLevelStars] = 2.0f;
  town.fvars[fCampaignStars] = 11.0f;
  CScoreNotice notice;
  notice.Init(kScoreBox, u"level_score");
  // %1 is the score cut to a whole number, 1234.9 giving 1234; %2 is the level's stars and %3 the
  // campaign's. The first %2 is filled in and the second stays, and %n and %s come through as
  // plain text instead of being read as format codes.
  EXPECT_EQ(notice.Text(), u"%n%s1234 points, 2 stars, 11 in all, %2 again");
  EXPECT_EQ(notice.ButtonCount(), 1u);
}

}  // namespace
