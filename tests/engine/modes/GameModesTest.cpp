#include "engine/modes/GameModes.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/Scene.h"
#include "engine/script/Condition.h"
#include "engine/script/VariableStore.h"
#include "tests/support/EventQueueText.h"
#include "tests/support/LogCapture.h"
#include "tests/support/RecordingGameModes.h"
#include "tests/support/SceneStage.h"
#include "tools/lib/SceneText.h"

namespace {

using Calls = std::vector<std::u16string>;

// Runs commands through the event engine until the queue is empty.
void RunAll(CEventManager& events, std::u16string_view commands) {
  events.RunCommands(commands, nullptr);
  for (int frame = 0; frame < 20 && events.IsBusy(); ++frame) {
    events.Update(0.02f);
  }
}

TEST(GameModes, WithoutTheirClassesTheNamesMakeNothing) {
  LogCapture log;
  EXPECT_EQ(CreateGameMode(u"achieve", GameModeCaller::kScene), nullptr);
  EXPECT_TRUE(log.Contains("Game mode achieve: its class is not in place"));
  EXPECT_EQ(CreateGameMode(u"puzzlebox", GameModeCaller::kScene), nullptr);
  EXPECT_TRUE(log.Contains("Game mode \"puzzlebox\": none of that name"));
  EXPECT_EQ(gPuzzle, nullptr);
  EXPECT_EQ(SetGameModeCreator(u"puzzlebox", nullptr), nullptr);
}

TEST(GameModes, ASceneMakesTheModeOfItsFirstWordOnlyWhenNoneIsCurrent) {
  SceneStage stage;
  ScopedRecordingGameModes modes;
  struct Case {
    std::string mode;
    std::u16string made;
  };
  const Case cases[] = {
      {"MainMenu and more", u"made mainmenu"},
      {"SPLASH", u"made splash"},
      {"quillhaven", u"made quillhaven"},
      {"intro", u"made intro"},
      {"achieve", u"made achieve"},
      {"mainmenus", u""},
      {"none", u""},
  };
  for (const Case& c : cases) {
    stage.SetArchives({{u"scenes\\s.qvf", CompileSceneText("puzzle " + c.mode + "\n")}});
    CScene scene;
    ASSERT_TRUE(scene.Load(u"scenes\\s.qvf"));
    GameModeCalls().clear();
    scene.CreatePuzzle();
    EXPECT_EQ(GameModeCalls(), c.made.empty() ? Calls{} : Calls{c.made}) << c.mode;
    scene.CreatePuzzle();  // a mode is current now: nothing more is made
    EXPECT_EQ(GameModeCalls().size(), c.made.empty() ? 0u : 1u) << c.mode;
    DeleteCurrentGameMode();
  }
}

// The old mode's destructor saves (the intro its last location, the town its
// level) before the new mode's constructor reads the store.
TEST(GameModes, ANewModeIsMadeOnlyAfterTheCurrentOneIsDeleted) {
  SceneStage stage;
  ScopedRecordingGameModes modes;
  ASSERT_NE(CreateGameMode(u"intro", GameModeCaller::kScene), nullptr);
  CPuzzle* town = CreateGameMode(u"quillhaven", GameModeCaller::kScene);
  EXPECT_EQ(GameModeCalls(), (Calls{u"made intro", u"deleted intro", u"made quillhaven"}));
  EXPECT_EQ(gPuzzle, town);
  // A word that makes nothing leaves the current mode as it is.
  EXPECT_EQ(CreateGameMode(u"intro", GameModeCaller::kPuzzleCommand), nullptr);
  EXPECT_EQ(CreateGameMode(u"nothing", GameModeCaller::kScene), nullptr);
  EXPECT_EQ(gPuzzle, town);
  EXPECT_EQ(GameModeCalls().size(), 3u);
  DeleteCurrentGameMode();
}

TEST(GameModes, TheIntroStartsWithoutTheScenesEvent) {
  SceneStage stage;
  ScopedRecordingGameModes modes;
  for (const std::string mode : {"intro", "splash"}) {
    stage.SetArchives(
        {{u"scenes\\s.qvf", CompileSceneText("puzzle " + mode + "\nevents\n  entry => tag run 1\nend\n")}});
    CScene scene;
    ASSERT_TRUE(scene.Load(u"scenes\\s.qvf"));
    stage.Events().Clear();
    scene.Start();
    EXPECT_EQ(QueuedCommands(stage.Events()), mode == "intro" ? Calls{} : Calls{u"tag|run|1||"}) << mode;
    DeleteCurrentGameMode();
  }
}

TEST(GameModes, ThePuzzleCommandReplacesTheModeByOneOfThree) {
  SceneStage stage;
  ScopedRecordingGameModes modes;
  RunAll(stage.Events(),
         u"puzzle mainmenu, puzzle SPLASH, puzzle quillhaven, puzzle intro,"
         u" puzzle achieve, puzzle mainmenu, puzzle nothing");
  EXPECT_EQ(GameModeCalls(), (Calls{u"made mainmenu", u"deleted mainmenu", u"made splash", u"deleted splash",
                                    u"made quillhaven", u"deleted quillhaven", u"made mainmenu", u"deleted mainmenu"}));
  EXPECT_EQ(gPuzzle, nullptr);
}

TEST(GameModes, ActionUpdateAndTheActionTermReachTheCurrentMode) {
  SceneStage stage;
  ScopedRecordingGameModes modes;
  // Without a mode each does nothing and the term is false.
  RunAll(stage.Events(), u"action player one two, update");
  EXPECT_FALSE(EvaluateCondition(u"action yes"));
  EXPECT_TRUE(GameModeCalls().empty());

  RunAll(stage.Events(), u"puzzle mainmenu, action player one two three, action, update");
  EXPECT_TRUE(EvaluateCondition(u"action yes"));
  EXPECT_FALSE(EvaluateCondition(u"action no"));
  EXPECT_TRUE(EvaluateCondition(u"!action no"));
  EXPECT_EQ(GameModeCalls(),
            (Calls{u"made mainmenu", u"action mainmenu player|one|two", u"action mainmenu ||", u"refresh mainmenu",
                   u"test mainmenu yes", u"test mainmenu no", u"test mainmenu no"}));
}

// "updatescene" asks only the town for its next green stage.
TEST(GameModes, UpdateSceneReachesOnlyTheTown) {
  SceneStage stage;
  ScopedRecordingGameModes modes;
  RunAll(stage.Events(), u"updatescene");
  RunAll(stage.Events(), u"puzzle mainmenu, updatescene");
  const auto* menu = dynamic_cast<RecordingGameMode*>(gPuzzle);
  ASSERT_NE(menu, nullptr);
  EXPECT_TRUE(menu->townCalls.empty());
  RunAll(stage.Events(), u"puzzle quillhaven, updatescene, updatescene");
  const auto* town = dynamic_cast<RecordingGameMode*>(gPuzzle);
  ASSERT_NE(town, nullptr);
  EXPECT_EQ(town->townCalls, (Calls{u"updatescene", u"updatescene"}));
}

// A mode whose action hands the event engine new commands, as the town and the
// boxes do: "restart" drops the rest of the queue first, anything else adds behind it.
class ReplanningMode : public CPuzzle {
 public:
  void OnAction(std::u16string_view name, std::u16string_view, std::u16string_view) override {
    if (name == u"restart") {
      gEventManager->Clear();
    }
    gEventManager->RunCommands(u"tag " + std::u16string(name) + u" 1", nullptr);
  }
};

// The action completes only while its own command still runs: it never takes
// a command of the new queue with it.
TEST(GameModes, AnActionThatClearsOrExtendsTheQueueLeavesTheNewQueueWhole) {
  SceneStage stage;
  CEventManager& events = stage.Events();
  ReplanningMode mode;

  events.RunCommands(u"action restart, tag lost 1", nullptr);
  events.Update(0.02f);
  EXPECT_EQ(events.CurrentCommand(), u"");
  EXPECT_EQ(QueuedCommands(events), (Calls{u"tag|restart|1||"}));
  RunAll(events, u"");
  EXPECT_EQ(gVariableStore->GetTag(u"restart"), 1);
  EXPECT_EQ(gVariableStore->GetTag(u"lost"), kAbsentTag);

  events.RunCommands(u"action extend, tag next 1", nullptr);
  events.Update(0.02f);
  EXPECT_EQ(QueuedCommands(events), (Calls{u"tag|next|1||", u"tag|extend|1||"}));
  RunAll(events, u"");
  EXPECT_EQ(gVariableStore->GetTag(u"next"), 1);
  EXPECT_EQ(gVariableStore->GetTag(u"extend"), 1);
}

}  // namespace
