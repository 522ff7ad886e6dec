#include "engine/modes/SceneManager.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/app/Shell.h"
#include "engine/modes/Puzzle.h"
#include "engine/scene/Scene.h"
#include "engine/ui/InterfaceManager.h"
#include "tests/support/EventQueueText.h"
#include "tests/support/FakeFonts.h"
#include "tests/support/InterfaceFixture.h"
#include "tests/support/LogCapture.h"
#include "tests/support/RecordingGameModes.h"
#include "tests/support/RecordingRenderer.h"
#include "tests/support/SceneStage.h"
#include "tests/support/ScopedPlatform.h"
#include "tools/lib/SceneText.h"

namespace {

using Calls = std::vector<std::u16string>;

// A scene file whose start marks the variable store with a tag of its own name.
ArchiveEntries::value_type SceneFile(std::string_view name, std::string_view mode) {
  std::string text = "scene scenes\\" + std::string(name) + ".qvf\n";
  text += "puzzle " + std::string(mode) + "\n";
  text += "events\n  entry => tag started_" + std::string(name) + " 1\nend\n";
  text += "object SPOT\n  name button\nend\n";
  return {FromUtf8("scenes\\" + std::string(name) + ".qvf"), CompileSceneText(text)};
}

// Five fonts, so that font 4 is there, 10 pixels a code; colour 0 white.
constexpr std::u16string_view kFontTable =
    u"header\n255\t255\t255\t255\n"
    u"F0\t10\tregular\tnone\nF1\t10\tregular\tnone\nF2\t10\tregular\tnone\n"
    u"F3\t10\tregular\tnone\nF4\t10\tregular\tnone\n";

class SceneSwitching : public testing::Test {
 protected:
  void SetUp() override {
    stage_.SetArchives({SceneFile("mainmenu", "mainmenu with extras"),
                        SceneFile("district1", "quillhaven"),
                        SceneFile("district2", "quillhaven"),
                        SceneFile("map", "none"),
                        SceneFile("node3_map", "none"),
                        {u"text\\font.txt", Utf16TextFile(kFontTable)},
                        {u"text\\interface.txt", Utf16TextFile(u"key\ttext\nloading\tLoading\n")}});
    ui_ = std::make_unique<CInterfaceManager>();
  }

  // One frame as the frame loop runs it: the scene manager, the event engine,
  // then (last in the drawing) the loading text. Gives the glyphs drawn.
  size_t Frame() {
    manager_.ProcessPendingLoad();
    stage_.Events().Update(0.02f);
    renderer_.calls.clear();
    manager_.DrawLoadingText();
    size_t glyphs = 0;
    for (const auto& call : renderer_.calls) {
      glyphs += call.Quads().size();
    }
    return glyphs;
  }
  bool Started(std::u16string_view name) const {
    return gVariableStore->GetTag(u"started_" + std::u16string(name)) == 1;
  }
  std::u16string CurrentName() const { return gCurrentScene != nullptr ? gCurrentScene->SceneName() : u"none"; }
  std::u16string ModeWord() const {
    auto* mode = dynamic_cast<RecordingGameMode*>(gPuzzle);
    return mode != nullptr ? mode->Word() : u"none";
  }

  SceneStage stage_;
  RecordingRenderer renderer_;
  FakeFontLibrary fonts_{FixedWidthFaces()};
  ScopedPlatform platform_{&renderer_, &fonts_, 2048};
  std::unique_ptr<CInterfaceManager> ui_;
  ScopedRecordingGameModes modes_;
  CSceneManager manager_;
};

TEST_F(SceneSwitching, TheMainMenuLoadsAndStartsInTheCallAndTheCommandEndsAtOnce) {
  EXPECT_EQ(gSceneManager, &manager_);
  stage_.Events().RunCommands(u"scene mainmenu, tag after 1", nullptr);
  EXPECT_EQ(Frame(), 0u);
  EXPECT_EQ(CurrentName(), u"scenes\\mainmenu.qvf");
  EXPECT_EQ(ModeWord(), u"mainmenu");  // by the first word of "mainmenu with extras"
  EXPECT_TRUE(gCurrentScene->FindObject(u"button", 1, 0)->IsVisible());
  EXPECT_EQ(gLoadingScene, nullptr);
  EXPECT_FALSE(manager_.IsLoadPending());
  EXPECT_EQ(manager_.KeptScenes().size(), 1u);
  EXPECT_EQ(manager_.LastSceneName(), u"mainmenu");
  // "scene" is done; the scene's first event follows what was queued behind it.
  EXPECT_EQ(stage_.Events().CurrentCommand(), u"");
  EXPECT_EQ(QueuedCommands(stage_.Events()), (Calls{u"tag|after|1||", u"tag|started_mainmenu|1||"}));
}

TEST_F(SceneSwitching, ADistrictWaitsOneFrameBehindTheLoadingTextThenReportsScene) {
  ASSERT_TRUE(manager_.LoadScene(u"mainmenu"));
  stage_.Events().Clear();  // the menu's own event
  stage_.Events().RunCommands(u"scene district1, tag after 1", nullptr);

  // The frame of the command: the menu and its mode are gone, and only the text shows.
  EXPECT_EQ(Frame(), 7u);  // "Loading"
  EXPECT_EQ(CurrentName(), u"none");
  EXPECT_EQ(gPuzzle, nullptr);
  EXPECT_NE(gLoadingScene, nullptr);
  EXPECT_TRUE(manager_.IsLoadPending());
  EXPECT_FALSE(Started(u"district1"));
  EXPECT_EQ(stage_.Events().CurrentCommand(), u"scene");
  EXPECT_TRUE(manager_.KeptScenes().empty());  // the menu, by another name, is gone
  EXPECT_EQ(GameModeCalls(), (Calls{u"made mainmenu", u"deleted mainmenu"}));

  // The next frame loads, starts and reports; no more text.
  EXPECT_EQ(Frame(), 0u);
  EXPECT_EQ(CurrentName(), u"scenes\\district1.qvf");
  EXPECT_EQ(ModeWord(), u"quillhaven");
  EXPECT_EQ(gPuzzle->ModeNumber(), CPuzzle::kTownMode);
  EXPECT_EQ(gLoadingScene, nullptr);
  EXPECT_FALSE(manager_.IsLoadPending());
  // The report came before the event engine's update, which ran the next command.
  EXPECT_EQ(gVariableStore->GetTag(u"after"), 1);
  EXPECT_EQ(stage_.Events().CurrentCommand(), u"");
  EXPECT_EQ(QueuedCommands(stage_.Events()), (Calls{u"tag|started_district1|1||"}));
}

// The whole frame loop's update, with the screen fade and the scene manager in
// place: the scene starts in the frame after the fade-out turned black, and the
// fade-in follows in that same frame, or in the next one when the scene loads late.
TEST_F(SceneSwitching, FadeOutSceneFadeInStartsEachCommandInItsFrame) {
  struct Case {
    std::u16string_view commands;
    std::string scene;
    std::u16string file;
    int framesToFadeIn;
  };
  const Case cases[] = {
      {u"fade out, scene map, fade in", "scene map", u"scenes\\node3_map.qvf", 0},
      {u"fade out, scene district1, fade in", "scene district1", u"scenes\\district1.qvf", 1},
  };
  gVariableStore->SetTag(u"current_node", 3);
  for (const Case& c : cases) {
    SCOPED_TRACE(ToUtf8(c.commands));
    ASSERT_EQ(ui_->GetFadeDirection(), FadeDirection::kNone);
    LogCapture log;
    stage_.Events().RunCommands(c.commands, nullptr);
    // Each started command with its frame, counted from 1; the scene at each frame's end.
    std::vector<std::pair<int, std::string>> starts;
    std::vector<std::u16string> scenes{u""};
    int black = 0;
    for (int frame = 1; frame <= 200 && stage_.Events().IsBusy(); ++frame) {
      const size_t before = log.Lines().size();
      UpdateFrame(0.02f);
      for (size_t i = before; i < log.Lines().size(); ++i) {
        if (log.Lines()[i].starts_with("Event: ")) {
          starts.emplace_back(frame, log.Lines()[i].substr(7));
        }
      }
      scenes.push_back(CurrentName());
      if (black == 0 && ui_->GetFadeDirection() == FadeDirection::kOut && ui_->GetFadeAlpha() == 255) {
        black = frame;
      }
    }
    ASSERT_GT(black, 1);
    const int fadeIn = black + 1 + c.framesToFadeIn;
    ASSERT_GE(starts.size(), 3u);
    EXPECT_EQ(starts[0], std::make_pair(1, std::string("fade out")));
    EXPECT_EQ(starts[1], std::make_pair(black + 1, c.scene));
    EXPECT_EQ(starts[2], std::make_pair(fadeIn, std::string("fade in")));
    EXPECT_EQ(scenes[static_cast<size_t>(black + 1)], c.framesToFadeIn == 0 ? c.file : u"none");
    EXPECT_EQ(scenes[static_cast<size_t>(fadeIn)], c.file);
    EXPECT_FALSE(stage_.Events().IsBusy());
    EXPECT_EQ(ui_->GetFadeDirection(), FadeDirection::kNone);
  }
}

TEST_F(SceneSwitching, AMissingSceneFileLeavesNoSceneAndNoModeAndTheScriptGoesOn) {
  ASSERT_TRUE(manager_.LoadScene(u"mainmenu"));
  stage_.Events().Clear();
  LogCapture log;
  stage_.Events().RunCommands(u"scene nowhere, tag after 1", nullptr);
  EXPECT_EQ(Frame(), 0u);
  EXPECT_TRUE(log.Contains("no such file"));
  EXPECT_EQ(CurrentName(), u"none");
  EXPECT_EQ(gPuzzle, nullptr);
  EXPECT_TRUE(manager_.KeptScenes().empty());
  EXPECT_EQ(stage_.Events().CurrentCommand(), u"");
  EXPECT_EQ(QueuedCommands(stage_.Events()), (Calls{u"tag|after|1||"}));

  // A name of any length is kept whole.
  const std::u16string longName(300, u'n');
  EXPECT_TRUE(manager_.LoadScene(longName));
  EXPECT_EQ(manager_.LastSceneName(), longName);
}

TEST_F(SceneSwitching, TheMapRemovesTheDistrictAndTheSameSceneAgainReplacesItsCopy) {
  EXPECT_FALSE(manager_.LoadScene(u"district1"));
  manager_.ProcessPendingLoad();
  ASSERT_EQ(manager_.KeptScenes().size(), 1u);

  EXPECT_FALSE(manager_.LoadScene(u"DISTRICT1"));
  // The old copy stays kept (stopped) until the new one has loaded.
  ASSERT_EQ(manager_.KeptScenes().size(), 1u);
  EXPECT_FALSE(manager_.KeptScenes()[0]->FindObject(u"button", 1, 0)->IsVisible());
  manager_.ProcessPendingLoad();
  ASSERT_EQ(manager_.KeptScenes().size(), 1u);
  EXPECT_EQ(manager_.KeptScenes()[0].get(), gCurrentScene);
  EXPECT_EQ(CurrentName(), u"scenes\\district1.qvf");

  EXPECT_TRUE(manager_.LoadScene(u"map"));
  ASSERT_EQ(manager_.KeptScenes().size(), 1u);
  EXPECT_EQ(CurrentName(), u"scenes\\map.qvf");
  EXPECT_EQ(ModeWord(), u"none");  // "none" names no game mode
  EXPECT_EQ(GameModeCalls(),
            (Calls{u"made quillhaven", u"deleted quillhaven", u"made quillhaven", u"deleted quillhaven"}));
}

TEST_F(SceneSwitching, ALoadAskedForWhileOneWaitsReplacesTheWaitingOne) {
  EXPECT_FALSE(manager_.LoadScene(u"district1"));
  LogCapture log;
  EXPECT_FALSE(manager_.LoadScene(u"district2"));
  EXPECT_TRUE(log.Contains("replaces the waiting load of scenes\\district1.qvf"));
  manager_.ProcessPendingLoad();
  EXPECT_EQ(CurrentName(), u"scenes\\district2.qvf");
  EXPECT_EQ(manager_.KeptScenes().size(), 1u);
  EXPECT_FALSE(Started(u"district1"));

  // A scene that loads at once ends the wait as well: nothing loads in the next frame.
  EXPECT_FALSE(manager_.LoadScene(u"district1"));
  EXPECT_TRUE(manager_.LoadScene(u"mainmenu"));
  EXPECT_FALSE(manager_.IsLoadPending());
  EXPECT_EQ(gLoadingScene, nullptr);
  manager_.ProcessPendingLoad();
  EXPECT_EQ(CurrentName(), u"scenes\\mainmenu.qvf");
  EXPECT_EQ(manager_.KeptScenes().size(), 1u);
  EXPECT_FALSE(Started(u"district1"));
}

TEST_F(SceneSwitching, UnloadingDeletesTheModeAndStopsTheSceneThatStaysKept) {
  ASSERT_TRUE(manager_.LoadScene(u"mainmenu"));
  CScene* menu = gCurrentScene;
  manager_.UnloadCurrentScene();
  EXPECT_EQ(gPuzzle, nullptr);
  EXPECT_EQ(gCurrentScene, nullptr);
  ASSERT_EQ(manager_.KeptScenes().size(), 1u);
  EXPECT_FALSE(menu->FindObject(u"button", 1, 0)->IsVisible());
  manager_.RemoveScene(u"MAINMENU");
  EXPECT_TRUE(manager_.KeptScenes().empty());
  manager_.RemoveScene(u"mainmenu");  // nothing left of that name
}

TEST(SceneManager, GoesWithItsScenesAndItsWaitingLoad) {
  SceneStage stage;
  stage.SetArchives({SceneFile("mainmenu", "x"), SceneFile("district1", "x")});
  {
    CSceneManager manager;
    ASSERT_TRUE(manager.LoadScene(u"mainmenu"));
    EXPECT_FALSE(manager.LoadScene(u"district1"));
    EXPECT_NE(gLoadingScene, nullptr);
    manager.DrawLoadingText();  // without an interface manager: nothing to draw with
  }
  EXPECT_EQ(gSceneManager, nullptr);
  EXPECT_EQ(gLoadingScene, nullptr);
  EXPECT_EQ(gCurrentScene, nullptr);
}

}  // namespace
