/*
 * Drives the script event queue frame by frame and checks which commands start, in what order, and
 * what they leave behind. A test queues comma-separated text with RunCommands, steps it with
 * Update, then looks at the captured log, the queue's own queries or the variable store. A started
 * command shows in the log as a line beginning "Event: ", which the fixture's helpers strip and
 * collect. SceneOfCommand and EvaluateCondition are handed no store, so the fixture's store has to
 * be alive when they run.
 */
#include "engine/script/EventManager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/resources/WideText.h"
#include "engine/script/Condition.h"
#include "engine/script/EventCommands.h"
#include "engine/script/Random.h"
#include "engine/script/VariableStore.h"
#include "tests/support/EventQueueText.h"
#include "tests/support/LogCapture.h"

namespace {

using Lines = std::vector<std::string>;

class EventManagerTest : public ::testing::Test {
 protected:
  // The commands that started during one frame, as the engine traces them.
  Lines Frame(float dt) {
    // The log grows through the whole test, so the count taken before the update marks where this
    // frame's lines begin.
    const size_t before = log_.Lines().size();
    events_.Update(dt);
    return Started(before);
  }
  Lines Started(size_t from) const {
    Lines started;
    for (size_t i = from; i < log_.Lines().size(); ++i) {
      if (log_.Lines()[i].starts_with("Event: ")) {
        // Seven is the length of "Event: ", so "Event: fade in" is kept as "fade in".
        started.push_back(log_.Lines()[i].substr(7));
      }
    }
    return started;
  }
  // Frames until the queue is empty; how many it took.
  int RunToIdle(float dt = 0.1f) {
    // The cap keeps a queue that fails to empty from hanging the test; at the default step it
    // covers about ten seconds of waits.
    int frames = 0;
    while (events_.IsBusy() && frames < 100) {
      events_.Update(dt);
      ++frames;
    }
    return frames;
  }
  LogCapture log_;
  CVariableStore store_;
  // Declared last, so it is destroyed first, while the log and the store still exist.
  CEventManager events_;
};

TEST_F(EventManagerTest, OneCommandStartsPerFrameButAFadeFollowsAtOnce) {
  events_.RunCommands(u"fade out, scene map, fade in", nullptr);
  // The fade completes at once, yet the scene behind it has to wait for the next frame.
  EXPECT_EQ(Frame(0.1f), (Lines{"fade out"}));
  EXPECT_EQ(QueuedCommands(events_), (std::vector<std::u16string>{u"scene|map|||", u"fade|in|||"}));
  // The scene completes and the fade after it starts in the same frame.
  EXPECT_EQ(Frame(0.1f), (Lines{"scene map", "fade in"}));
  EXPECT_FALSE(events_.IsBusy());
  EXPECT_EQ(Frame(0.1f), Lines{});
}

TEST_F(EventManagerTest, ReportsCompleteOnlyTheRunningCommand) {
  events_.RunCommands(u"wait 100, fade in, wait 100", nullptr);
  EXPECT_EQ(Frame(0.1f), (Lines{"wait 100"}));
  const size_t before = log_.Lines().size();
  // A fade is queued but not running, and "wai" is merely the start of the running word, so
  // neither report ends the wait. The running command still counts in the queue, hence the size of
  // 3.
  events_.EventDone(u"fade");
  events_.EventDone(u"wai");
  EXPECT_EQ(events_.CurrentCommand(), u"wait");
  EXPECT_EQ(events_.Queue().size(), 3u);
  // The word alone decides, whoever reports it; the fade follows within the report.
  events_.EventDone(u"WAIT");
  // No Update lies between the report and this check: the fade started and completed inside
  // EventDone, leaving the last wait queued but not started.
  EXPECT_EQ(Started(before), (Lines{"fade in"}));
  EXPECT_EQ(events_.Queue().size(), 1u);
  EXPECT_EQ(events_.CurrentCommand(), u"");
  EXPECT_EQ(Frame(0.1f), (Lines{"wait 100"}));
  // A report after a clear, or while nothing runs, changes nothing.
  events_.Clear();
  events_.EventDone(u"wait");
  events_.RunCommands(u"wait 1", nullptr);
  // No frame has passed since the wait was queued, so there is no running command to complete.
  events_.EventDone(u"wait");
  EXPECT_EQ(events_.Queue().size(), 1u);
}

TEST_F(EventManagerTest, WaitCountsTheFramesAfterItsStart) {
  events_.RunCommands(u"wait 1.5, next", nullptr);
  // The starting frame's 0.5 is not counted. The next three frames bring 0.5, 1.0 and 1.5, and the
  // frame that completes the wait does not start "next".
  EXPECT_EQ(Frame(0.5f), (Lines{"wait 1.5"}));
  EXPECT_EQ(Frame(0.5f), Lines{});
  EXPECT_EQ(Frame(0.5f), Lines{});
  EXPECT_EQ(events_.CurrentCommand(), u"wait");
  EXPECT_EQ(Frame(0.5f), Lines{});  // 1.5 seconds counted: done
  EXPECT_EQ(events_.CurrentCommand(), u"");
  EXPECT_EQ(Frame(0.5f), (Lines{"next"}));
}

TEST_F(EventManagerTest, WaitsThatCannotCountDownEndAtOnce) {
  // None of these gives a finite number above zero to count down; 1e-60 is below the smallest
  // float.
  for (std::u16string_view wait : {u"wait 0", u"wait -2", u"wait", u"wait soon", u"wait nan", u"wait inf",
                                   u"wait 1e-60"}) {
    events_.RunCommands(wait, nullptr);
    events_.Update(0.1f);
    EXPECT_FALSE(events_.IsBusy()) << ToUtf8(wait);
    EXPECT_FALSE(events_.IsInputBlocked()) << ToUtf8(wait);
  }
}

TEST_F(EventManagerTest, LockTable) {
  events_.RunCommands(u"unlock, wait 1, wait 1", nullptr);
  struct Row {
    const char16_t* running;
    bool blocked;
    bool busyUnlocked;
  };
  const Row rows[] = {
      {u"", false, true},      // frame 1: "unlock" ran and completed
      {u"wait", false, true},  // the command after "unlock" runs unlocked
      {u"", false, true},      // the first wait completed
      {u"wait", true, false},  // the next command locks again
      {u"", false, false},     // the queue is empty: idle and unlocked
  };
  // A step of 1.0 finishes a "wait 1" on the update after its start, so each row is the state
  // after one update.
  for (const Row& row : rows) {
    events_.Update(1.0f);
    EXPECT_EQ(events_.CurrentCommand(), row.running);
    EXPECT_EQ(events_.IsInputBlocked(), row.blocked);
    EXPECT_EQ(events_.IsBusyUnlocked(), row.busyUnlocked);
  }
  // "lock" locks even the command after an "unlock".
  events_.RunCommands(u"unlock, lock, wait 1", nullptr);
  RunToIdle();
  events_.RunCommands(u"wait 1", nullptr);
  events_.Update(0.1f);
  EXPECT_TRUE(events_.IsInputBlocked());
  // Clear drops the running wait and lifts the input block by itself, without another update.
  events_.Clear();
  EXPECT_FALSE(events_.IsInputBlocked());
  EXPECT_FALSE(events_.IsBusy());
}

TEST_F(EventManagerTest, TagArithmetic) {
  store_.SetTag(u"five", 5);
  events_.RunCommands(u"tag up +1, tag down -1, tag set 7, tag set +3, tag empty, tag five -2, tag big 70000", nullptr);
  RunToIdle();
  EXPECT_EQ(store_.GetTag(u"up"), 1);
  // An absent tag is counted from 0 here, so -1 wraps to 65535 in sixteen bits. That is the value
  // of a missing tag, and the condition below treats it as one.
  EXPECT_EQ(store_.GetTag(u"down"), kAbsentTag);
  EXPECT_FALSE(EvaluateCondition(u"tag down"));
  EXPECT_EQ(store_.GetTag(u"set"), 10);
  EXPECT_EQ(store_.GetTag(u"empty"), 0);
  EXPECT_EQ(store_.GetTag(u"five"), 3);
  // Sixteen bits keep 70000 - 65536 = 4464.
  EXPECT_EQ(store_.GetTag(u"big"), static_cast<std::uint16_t>(70000));

  SeedRandom(5);
  // The same seed is drawn from beforehand: the first value predicts "rand 6", and the second must
  // still be next in line if the three commands without a range drew nothing.
  const int expected = Random() % 6;
  const int afterOneDraw = Random();
  SeedRandom(5);
  events_.RunCommands(u"tag r rand 6, tag five rand 0, tag five rand, tag five rand -1", nullptr);
  RunToIdle();
  EXPECT_EQ(store_.GetTag(u"r"), expected);
  EXPECT_EQ(store_.GetTag(u"five"), 3) << "no range: the tag stays";
  EXPECT_EQ(Random(), afterOneDraw) << "no range: nothing drawn";
}

TEST_F(EventManagerTest, StatesAndRemovals) {
  events_.RunCommands(u"state where town, tag gone 1, state lost x, removetag gone, removestate lost", nullptr);
  RunToIdle();
  std::u16string value;
  EXPECT_TRUE(store_.GetState(u"where", &value));
  EXPECT_EQ(value, u"town");
  EXPECT_EQ(store_.GetTag(u"gone"), kAbsentTag);
  EXPECT_FALSE(store_.HasState(u"lost"));
}

TEST_F(EventManagerTest, SceneNames) {
  store_.SetTag(u"current_node", 3);
  // The node number is put before "map", while "Town2" passes through unchanged.
  EXPECT_EQ(SceneOfCommand(SplitCommandWords(u"scene map")), u"node3_map");
  EXPECT_EQ(SceneOfCommand(SplitCommandWords(u"scene Town2")), u"Town2");
  EXPECT_EQ(SceneOfCommand(SplitCommandWords(u"scene last_location")), u"");
  store_.SetState(u"last_location", u"district4");
  EXPECT_EQ(SceneOfCommand(SplitCommandWords(u"scene LAST_LOCATION")), u"district4");
  store_.RemoveTag(u"current_node");
  // The missing tag is read as -1, and that number goes into the name as it is.
  EXPECT_EQ(SceneOfCommand(SplitCommandWords(u"scene map")), u"node-1_map");
}

TEST_F(EventManagerTest, PlaySandboxQueuesItsDistrictBehindItself) {
  store_.SetTag(u"sandbox_level", 2);
  events_.RunCommands(u"playsandbox, after", nullptr);
  EXPECT_EQ(Frame(0.1f), (Lines{"playsandbox"}));
  // The district's commands join the end of the queue, so "after", queued earlier, still runs
  // before them.
  EXPECT_EQ(QueuedCommands(events_), (std::vector<std::u16string>{u"after||||", u"fade|out|||",
                                                                  u"scene|district7|||", u"fade|in|||"}));
  EXPECT_EQ(events_.Owner(), nullptr);
  EXPECT_EQ(Frame(0.1f), (Lines{"after", "fade out"}));

  // Levels outside 1 to 8 start nothing.
  for (std::uint16_t level : {std::uint16_t{0}, std::uint16_t{9}, kAbsentTag}) {
    // Empties the queue for each level; the first time this also drops the scene and the fade left
    // from above.
    events_.Clear();
    store_.SetTag(u"sandbox_level", level);
    events_.RunCommands(u"playsandbox", nullptr);
    events_.Update(0.1f);
    EXPECT_FALSE(events_.IsBusy()) << level;
  }
}

TEST_F(EventManagerTest, QueriesSeeTheWholeQueue) {
  events_.RunCommands(u"wait 1, scene Map, dialogue d1, dialogue d2", nullptr);
  events_.Update(0.1f);
  // The running wait is found too, and both words and arguments match whatever their case.
  EXPECT_TRUE(events_.HasEvent(u"WAIT"));
  EXPECT_TRUE(events_.HasEvent(u"scene", u"map"));
  EXPECT_FALSE(events_.HasEvent(u"scene", u"town"));
  EXPECT_FALSE(events_.HasEvent(u"fade"));
  std::u16string arg = u"stale";
  events_.GetEventArg(u"dialogue", arg);
  // Of two dialogues, the one nearer the front answers. With no match, as for "fade" below, the
  // argument is emptied rather than left stale.
  EXPECT_EQ(arg, u"d1");
  events_.GetEventArg(u"fade", arg);
  EXPECT_EQ(arg, u"");
}

TEST_F(EventManagerTest, EveryOtherWordCompletesInTheFrameItStarts) {
  // Unknown words, and commands whose receivers are not there.
  for (std::u16string_view command :
       {u"nonsense", u"action x", u"buttonbox 3 key", u"buynow", u"cluebox k", u"storybox k", u"letterbox k",
        u"dialogue d", u"fade in", u"fade out this", u"fadea out", u"hide this", u"show x", u"killbox", u"musica m",
        u"play", u"playa x", u"puzzle splash", u"quit", u"sound s", u"sound s loop", u"sounda s", u"stop s",
        u"update", u"updatemusic", u"updatescene"}) {
    // One manager serves all the words, so a word that failed to complete would also hold up those
    // after it.
    events_.RunCommands(command, nullptr);
    events_.Update(0.1f);
    EXPECT_FALSE(events_.IsBusy()) << ToUtf8(command);
  }
}

TEST(EventManagerSingleton, SetAndCleared) {
  {
    CEventManager events;
    // The constructor sets the global pointer and the destructor resets it, which the check after
    // the block relies on.
    EXPECT_EQ(gEventManager, &events);
  }
  EXPECT_EQ(gEventManager, nullptr);
}

}  // namespace
