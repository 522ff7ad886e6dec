// The level script's commands carried out on a recording desk: input, tabs,
// buttons and their script sets, lots, arrows, the clock, command strings, and
// when a script runs at all.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/EventQueueText.h"
#include "tests/support/LogCapture.h"
#include "tests/support/ScriptStage.h"
#include "town/DeskIds.h"
#include "town/GameEvents.h"

namespace {

using Log = std::vector<std::string>;
using C = ScriptCommand;

// Each test gets its own stage with a started town and a desk that logs the calls made on it.
// TakeLog empties the log as it reads it, so a second reading shows just what the later command
// did.
class ScriptRunTest : public ::testing::Test {
 protected:
  // Runs the lines at once, as a met wait would run them.
  void Run(std::u16string_view lines) {
    // Queue alone runs nothing. ExecuteScript then carries out commands from the front until it
    // comes to a wait or the script is empty.
    stage_.Queue(lines);
    town_->ExecuteScript();
  }
  // Every tab's two script sets hold button 5 and 6 before the command.
  void FillScriptSets() {
    for (auto& tab : stage_.Desk().scriptTabs) {
      tab.scriptEnabled = {5};
      tab.scriptDisabled = {6};
    }
  }
  std::set<std::int32_t>& Enabled(int tab) { return stage_.Desk().scriptTabs[static_cast<size_t>(tab)].scriptEnabled; }
  std::set<std::int32_t>& Disabled(int tab) {
    return stage_.Desk().scriptTabs[static_cast<size_t>(tab)].scriptDisabled;
  }

  // stage_ has to stand before town_: members are initialised in the order they are declared, and
  // town_'s initialiser calls stage_.Start().
  ScriptStage stage_;
  CQuillhaven* town_ = &stage_.Start();
};

// Both input commands do more than flip bInputEnabled: they also empty allowedLots and each tab's
// two script sets, switch the tabs' buttons and clear their states. What an earlier button or lot
// command set up therefore does not outlive them.
TEST_F(ScriptRunTest, InputOffAndOnResetEveryTabAndItsScriptSets) {
  town_->allowedLots = {2};
  FillScriptSets();
  stage_.Lot(1)->SetHovered(true);
  Run(u"disable_player_input\n");
  EXPECT_FALSE(town_->bvars[bInputEnabled]);
  EXPECT_TRUE(town_->allowedLots.empty());
  EXPECT_FALSE(stage_.Lot(1)->IsHovered());
  Log off = {"disable tabs"};
  Log on = {"enable tabs"};
  for (const std::string tab : {"tab 0", "tab 1", "tab 2"}) {
    off.insert(off.end(), {tab + " all buttons off", tab + " states cleared", tab + " update buttons"});
    on.insert(on.end(), {tab + " all buttons on", tab + " states cleared", tab + " update buttons"});
  }
  on.push_back("update buttons");
  EXPECT_EQ(stage_.TakeLog(), off);
  for (int tab = 0; tab < 3; ++tab) {
    EXPECT_TRUE(Enabled(tab).empty() && Disabled(tab).empty()) << tab;
  }

  // Filled again because the first command emptied them; without this the checks on the second
  // command would hold whatever it did.
  town_->allowedLots = {2};
  FillScriptSets();
  Run(u"enable_player_input\n");
  EXPECT_TRUE(town_->bvars[bInputEnabled]);
  EXPECT_TRUE(town_->allowedLots.empty());
  EXPECT_EQ(stage_.TakeLog(), on);
  for (int tab = 0; tab < 3; ++tab) {
    EXPECT_TRUE(Enabled(tab).empty() && Disabled(tab).empty()) << tab;
  }
}

// The two sets are not opposites. Disabling puts a button into the disabled set and takes it out
// of the enabled one, but enabling leaves the disabled set alone. Button 3 goes from disabled {3,
// 7} to enabled {3} with disabled still {3, 7}, then to enabled {}. Code that reads the sets must
// expect a button in both.
TEST_F(ScriptRunTest, EnableButtonAfterDisableButtonLeavesTheButtonInBothSets) {
  Run(u"disable_button\tSTRUCTURE_TAB\tBUTTON_STRUCTURE_BUILD,BUTTON_BUILD_RESIDENTIAL\n");
  EXPECT_EQ(stage_.TakeLog(), (Log{"tab 0 update buttons"}));
  EXPECT_EQ(Disabled(0), (std::set<std::int32_t>{3, 7}));
  Run(u"enable_button\tSTRUCTURE_TAB\tBUTTON_STRUCTURE_BUILD\n");
  EXPECT_EQ(stage_.TakeLog(),
            (Log{"tab 0 enable button 3", "tab 0 button 3 state 0", "tab 0 update buttons"}));
  EXPECT_EQ(Enabled(0), (std::set<std::int32_t>{3}));
  EXPECT_EQ(Disabled(0), (std::set<std::int32_t>{3, 7}));
  // Disabling takes a button out of the enabled set only.
  Run(u"disable_button\tSTRUCTURE_TAB\tBUTTON_STRUCTURE_BUILD\n");
  EXPECT_TRUE(Enabled(0).empty());
  EXPECT_TRUE(Enabled(1).empty() && Disabled(1).empty());
}

// Which sets survive depends on the command and its reach. Enabling empties both sets of the tabs
// it names. Disabling one tab empties its enabled set and keeps its disabled one, while disabling
// with ALL_TABS empties both. A tab that is not named keeps both, as tab 0 does when
// GREEN_GUIDE_TAB is switched off.
TEST_F(ScriptRunTest, TheAllButtonsCommandsTakeOneTabOrAllThree) {
  const struct {
    std::u16string_view line;
    Log log;
    // Whether tab 0 and tab 1 keep the enabled and the disabled set afterwards.
    bool keepsEnabled0, keepsDisabled0, keepsEnabled1, keepsDisabled1;
  } cases[] = {
      {u"enable_all_tab_buttons\tSTRUCTURE_TAB", {"tab 0 all buttons on", "tab 0 update buttons"},
       false, false, true, true},
      {u"enable_all_tab_buttons\tALL_TABS",
       {"tab 0 all buttons on", "tab 0 update buttons", "tab 1 all buttons on", "tab 1 update buttons",
        "tab 2 all buttons on", "tab 2 update buttons"},
       false, false, false, false},
      // One tab keeps the buttons the script holds off.
      {u"disable_all_tab_buttons\tSTRUCTURE_TAB", {"tab 0 all buttons off", "tab 0 update buttons"},
       false, true, true, true},
      {u"disable_all_tab_buttons\tALL_TABS",
       {"tab 0 all buttons off", "tab 0 update buttons", "tab 1 all buttons off", "tab 1 update buttons",
        "tab 2 all buttons off", "tab 2 update buttons"},
       false, false, false, false},
      {u"disable_all_tab_buttons\tGREEN_GUIDE_TAB", {"tab 1 all buttons off", "tab 1 update buttons"},
       true, true, false, true},
  };
  for (const auto& c : cases) {
    FillScriptSets();
    stage_.TakeLog();
    Run(std::u16string(c.line) + u"\n");
    EXPECT_EQ(stage_.TakeLog(), c.log) << ToUtf8(c.line);
    // The sets were filled just before the command, so a set found empty here was emptied by it.
    EXPECT_EQ(!Enabled(0).empty(), c.keepsEnabled0) << ToUtf8(c.line);
    EXPECT_EQ(!Disabled(0).empty(), c.keepsDisabled0) << ToUtf8(c.line);
    EXPECT_EQ(!Enabled(1).empty(), c.keepsEnabled1) << ToUtf8(c.line);
    EXPECT_EQ(!Disabled(1).empty(), c.keepsDisabled1) << ToUtf8(c.line);
  }
}

// A command for a single tab that is given ALL_TABS gets 3, one past the last tab's index 2, and
// so logs nothing instead of reaching the three tabs. A misspelt tab is different: it reads 0 and
// acts on tab 0. Reaching the three at once takes a command such as enable_all_tabs.
TEST_F(ScriptRunTest, TabCommandsActOnTheirTabAndNothingOnATabThatIsNone) {
  const struct {
    std::u16string_view line;
    Log log;
  } cases[] = {
      {u"activate_tab\tDISTRICT_TAB", {"select tab 2"}},
      {u"activate_tab\tSTRUCTURE_TAB\tBUTTON_GROUP_BUILD_STRUCTURES",
       {"select tab 0", "tab 0 shows group 3", "tab 0 update buttons", "tab 0 enable"}},
      {u"activate_tab\tALL_TABS\tBUTTON_GROUP_BUILD_STRUCTURES", {}},
      {u"reset_tabs", {"deselect tabs"}},
      {u"enable_tab\tGREEN_GUIDE_TAB", {"tab 1 enable"}},
      {u"disable_tab\tDISTRICT_TAB", {"tab 2 disable"}},
      {u"disable_tab\tALL_TABS", {}},
      {u"enable_tab\tNO_SUCH_TAB", {"tab 0 enable"}},  // an unknown name reads 0
      {u"enable_all_tabs", {"enable tabs"}},
      {u"disable_all_tabs", {"disable tabs"}},
      {u"enable_button\tALL_TABS\tBUTTON_BACK", {}},
  };
  for (const auto& c : cases) {
    stage_.TakeLog();
    Run(std::u16string(c.line) + u"\n");
    EXPECT_EQ(stage_.TakeLog(), c.log) << ToUtf8(c.line);
  }
  EXPECT_TRUE(town_->script.empty());
}

TEST_F(ScriptRunTest, LotSelectionAndTheClockFollowTheirCommands) {
  // allow_lot makes an exception to the switched-off input: bInputEnabled is false, yet a lot
  // whose number is in allowedLots can still be clicked. With {2, 3} the click at x 100 on lot 1
  // selects nothing, and the one at x 200 selects lot 2.
  Run(u"disable_lot_selection\tallow_lot\t2,3\nstop_clock\n");
  EXPECT_FALSE(town_->bvars[bInputEnabled]);
  EXPECT_EQ(town_->allowedLots, (std::set<std::int32_t>{2, 3}));
  EXPECT_FALSE(town_->bvars[bClockRunning]);
  // Lot 1 takes no click; lot 2 does.
  town_->OnMouseDown(100, 300);
  EXPECT_EQ(town_->selectedLot, nullptr);
  town_->OnMouseDown(200, 300);
  EXPECT_EQ(town_->selectedLot, stage_.Lot(2));

  Run(u"enable_lot_selection\nenable_clock\n");
  EXPECT_TRUE(town_->bvars[bInputEnabled]);
  EXPECT_TRUE(town_->allowedLots.empty());
  EXPECT_TRUE(town_->bvars[bClockRunning]);
}

TEST_F(ScriptRunTest, SelectLotSelectsAsAPlayerWouldAndANumberOfNoLotDoesNothing) {
  Run(u"select_lot\t99\n");
  EXPECT_EQ(town_->selectedLot, nullptr);
  EXPECT_EQ(stage_.TakeLog(), Log{});
  Run(u"select_lot\t3\n");
  EXPECT_EQ(town_->selectedLot, stage_.Lot(3));
  EXPECT_TRUE(stage_.Lot(3)->IsSelected());
  EXPECT_EQ(stage_.TakeLog(), (Log{"select tab 0", "tab hears 18"}));
  // The hovered lot is not the selected lot 3, which shows that deselecting clears the hover
  // beyond the lot that was selected.
  stage_.Lot(2)->SetHovered(true);
  Run(u"deselect_lot\n");
  EXPECT_EQ(town_->selectedLot, nullptr);
  EXPECT_FALSE(stage_.Lot(3)->IsSelected());
  EXPECT_FALSE(stage_.Lot(2)->IsHovered());
  EXPECT_EQ(stage_.TakeLog(), (Log{"deselect tabs"}));
}

// The fields are arrow id, kind, x and y. arrowPointers and arrowKinds are both keyed by the id,
// so they have to gain and lose entries together. Id 1 starts as kind 0 with two frames and
// becomes kind 2 with one frame at (30, 40), while the count stays at 2.
TEST_F(ScriptRunTest, AnArrowIdUsedAgainReplacesItsArrow) {
  Run(u"spawn_arrow_pointer\t1\t0\t10\t20\nspawn_arrow_pointer\t4\t2\t50\t60\n");
  ASSERT_EQ(town_->arrowPointers.size(), 2u);
  EXPECT_EQ(town_->arrowPointers.at(1)->FrameCount(), 2u);
  EXPECT_EQ(town_->arrowPointers.at(1)->State(), C2DAnimation::kForward);
  EXPECT_EQ(town_->arrowPointers.at(1)->framesPerSecond, 15.0f);
  EXPECT_EQ(town_->arrowPointers.at(1)->flags, C2DAnimation::kPlayContinuously);

  Run(u"spawn_arrow_pointer\t1\t2\t30\t40\n");
  ASSERT_EQ(town_->arrowPointers.size(), 2u);
  EXPECT_EQ(town_->arrowPointers.at(1)->FrameCount(), 1u);
  EXPECT_EQ(town_->arrowKinds.at(1), 2);
  EXPECT_EQ(town_->arrowPointers.at(1)->position.x, 30.0f);
  EXPECT_EQ(town_->arrowPointers.at(1)->position.y, 40.0f);

  // A kind without pictures removes the old arrow and makes none.
  LogCapture log;
  Run(u"spawn_arrow_pointer\t4\t7\t0\t0\nremove_arrow_pointer\t9\n");
  EXPECT_TRUE(log.Contains("kind 7 has no pictures"));
  EXPECT_EQ(town_->arrowPointers.size(), 1u);
  EXPECT_EQ(town_->arrowKinds.size(), 1u);
  Run(u"remove_arrow_pointer\t1\n");
  EXPECT_TRUE(town_->arrowPointers.empty());
  EXPECT_TRUE(town_->arrowKinds.empty());
}

TEST_F(ScriptRunTest, SpawnedCommandStringsAreQueuedNotRunAndTheLevelEndsIsKept) {
  gEventManager->Clear();
  Run(u"spawn_event\tsound a.wav, wait 2\nspawn_level_end_event\tscene district5\n");
  EXPECT_EQ(QueuedCommands(*gEventManager),
            (std::vector<std::u16string>{u"sound|a.wav|||", u"wait|2|||", u"scene|district5|||"}));
  EXPECT_TRUE(town_->hasLevelEndEvent);
  EXPECT_EQ(town_->levelEndEvent, u"scene district5");
}

TEST_F(ScriptRunTest, APauseRunsTheCommandsAfterItAtOnceAndItsWaitHoldsTheRest) {
  Run(u"pause\t2\nstop_clock\nwait_for_event\tEVENT_PAUSE_FINISHED\nenable_clock\n");
  EXPECT_TRUE(town_->bvars[bScriptPause]);
  EXPECT_FALSE(town_->bvars[bClockRunning]);
  EXPECT_EQ(town_->GetScriptWaitEvent(), EVENT_PAUSE_FINISHED);
  town_->Update(1.0f);
  EXPECT_FALSE(town_->bvars[bClockRunning]);
  // 1 + 1 reaches the pause of 2, and reaching it is enough. The same frame meets the wait and
  // runs enable_clock; after that the script has no front command, which GetScriptWaitEvent gives
  // as -1.
  town_->Update(1.0f);
  EXPECT_TRUE(town_->bvars[bClockRunning]);
  EXPECT_FALSE(town_->bvars[bScriptPause]);
  EXPECT_EQ(town_->fvars[fPauseTime], 0.0f);
  EXPECT_TRUE(town_->script.empty());
  EXPECT_EQ(town_->GetScriptWaitEvent(), -1);
}

TEST_F(ScriptRunTest, EachCommandWritesItsTrace) {
  LogCapture log;
  Run(u"pause\t0.5\nactivate_tab\tSTRUCTURE_TAB\nenable_player_input\nselect_lot\t2\nspawn_event\tfade in\n"
      u"wait_for_event\tEVENT_CLICK\n");
  for (const char* trace : {"SCRIPT_PAUSE: 0.5", "SCRIPT_ACTIVATE_TAB: 0 (button group: -1)",
                            "SCRIPT_ENABLE_PLAYER_INPUT", "SCRIPT_SELECT_LOT: 2", "SCRIPT_SPAWN_EVENT: fade in",
                            "SCRIPT_WAIT_FOR_EVENT: 19"}) {
    EXPECT_TRUE(log.Contains(trace)) << trace;
  }
}

// A script runs only once its front wait is met: a first command that is no
// wait waits for the first dialogue sequence.
TEST(ScriptStart, AScriptWhoseFirstCommandIsNoWaitDoesNotRunAtTheLevelsStart) {
  ScriptStage stage;
  CQuillhaven& town = stage.Start(u"stop_clock\nwait_for_event\tEVENT_LEVEL_START\nselect_lot\t1\n");
  // The level's start is reported while stop_clock is at the front. There is no wait to meet, so
  // the event is lost and the three commands stay.
  EXPECT_TRUE(town.bvars[bClockRunning]);
  EXPECT_EQ(stage.Opcodes(), (std::vector<std::int32_t>{C::kStopClock, C::kWaitForEvent, C::kSelectLot}));
  // The dialogue's sequence runs first, then what the queue held.
  town.SpawnDialogue(u"dialogue hello");
  EXPECT_EQ(town.GetScriptWaitEvent(), EVENT_DIALOGUE_FINISHED);
  town.ScriptNotify(EVENT_DIALOGUE_FINISHED, nullptr, -1);
  EXPECT_TRUE(town.bvars[bClockRunning]);
  // This meets the last wait of the dialogue's sequence. The script runs on through stop_clock and
  // halts at the wait for the level's start, although that event was reported long before: it is
  // not remembered.
  town.ScriptNotify(EVENT_PAUSE_FINISHED, nullptr, -1);
  EXPECT_FALSE(town.bvars[bClockRunning]);
  EXPECT_EQ(town.GetScriptWaitEvent(), EVENT_LEVEL_START);
}

TEST(ScriptStart, AScriptThatWaitsForTheLevelsStartRunsToItsNextWait) {
  ScriptStage stage;
  CQuillhaven& town =
      stage.Start(u"wait_for_event\tEVENT_LEVEL_START\nstop_clock\nwait_for_event\tEVENT_LOT_SELECTED\t2\n");
  EXPECT_FALSE(town.bvars[bClockRunning]);
  EXPECT_TRUE(town.bvars[bWaitLotSelected]);
  EXPECT_EQ(town.GetScriptWaitEvent(), EVENT_LOT_SELECTED);
}

}  // namespace
