#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/modes/SceneManager.h"
#include "engine/script/EventManager.h"
#include "engine/script/VariableStore.h"
#include "engine/sound/SoundManager.h"
#include "engine/ui/ButtonBox.h"
#include "engine/ui/Dialogue.h"
#include "engine/ui/PopupManager.h"
#include "platform/AudioMixer.h"
#include "tests/support/EventQueueText.h"
#include "tests/support/InterfaceStage.h"
#include "tests/support/ToneWave.h"

namespace {

using Calls = std::vector<std::string>;
using Queue = std::vector<std::u16string>;

// An image whose click runs commands, a hot spot whose click runs them only
// while the tag "ready" is set, an image without any event, a hot spot bound
// to Escape, and a hot spot without any event; both spots under the mouse
// click when they get the click.
constexpr std::string_view kInputScene = R"(
scene scenes\district1.qvf
object 2DOB
  name signpost
  hitLeft 100
  hitTop 100
  hitRight 200
  hitBottom 200
  event tag clicked +1, wait 2
end
object SPOT
  name gate
  hitLeft 300
  hitTop 100
  hitRight 400
  hitBottom 200
  events tag ready => tag gate +1
  clickSound sounds\gate.wav
end
object 2DOB
  name tree
  hitLeft 500
  hitTop 100
  hitRight 600
  hitBottom 200
end
object SPOT
  name back
  keyName VK_ESCAPE
  event tag back +1
end
object SPOT
  name bell
  hitLeft 700
  hitTop 100
  hitRight 800
  hitBottom 200
  clickSound sounds\bell.wav
end
)";

class InterfaceInputTest : public ::testing::Test {
 protected:
  InterfaceInputTest() { f_.MakeMode(); }

  Queue Queued() { return QueuedCommands(f_.stage.Events()); }
  // Commands a script had queued and not yet started: input is not locked by them.
  void QueueScript() { f_.stage.Events().RunCommands(u"tag queued +1, wait 5", nullptr); }

  InterfaceStage f_{kInputScene};
  const Queue scriptQueue_ = {u"tag|queued|+1||", u"wait|5|||"};
};

TEST_F(InterfaceInputTest, AnObjectWhoseClickRunsCommandsTakesThePressInPlaceOfTheQueue) {
  QueueScript();
  f_.ui->OnMouseDown(150, 150);
  EXPECT_EQ(Queued(), (Queue{u"tag|clicked|+1||", u"wait|2|||"}));
  EXPECT_EQ(f_.stage.Events().Owner(), f_.Object(0));
  EXPECT_EQ(f_.ui->HoverObject(), f_.Object(0));
  EXPECT_TRUE(f_.calls.empty());

  // The hot spot's event holds only with its condition.
  f_.stage.Events().Clear();
  f_.ui->OnMouseDown(350, 150);
  EXPECT_TRUE(Queued().empty());
  EXPECT_EQ(f_.calls, (Calls{"down 350,150"}));
  gVariableStore->SetTag(u"ready", 1);
  QueueScript();
  f_.ui->OnMouseDown(350, 150);
  EXPECT_EQ(Queued(), (Queue{u"tag|gate|+1||"}));
  EXPECT_EQ(f_.stage.Events().Owner(), f_.Object(1));
  EXPECT_EQ(f_.calls.size(), 1u);
}

TEST_F(InterfaceInputTest, APressThatNoObjectTakesReachesTheGameMode) {
  QueueScript();
  f_.ui->OnMouseDown(550, 150);  // an object without events
  f_.ui->OnMouseDown(20, 700);   // nothing there
  EXPECT_EQ(f_.calls, (Calls{"down 550,150", "down 20,700"}));
  EXPECT_EQ(f_.ui->HoverObject(), nullptr);
  EXPECT_EQ(Queued(), scriptQueue_);
  // Without a scene the press goes to the game mode all the same.
  f_.scene.reset();
  f_.ui->OnMouseDown(150, 150);
  EXPECT_EQ(f_.calls.back(), "down 150,150");
}

TEST_F(InterfaceInputTest, RefusedInputReachesNobodyButReleasesAndKeysStillReachTheGameMode) {
  struct Case {
    const char* name;
    void (*refuse)(InterfaceStage&);
  };
  const Case cases[] = {
      {"screen held black", [](InterfaceStage& f) { f.ui->SetFadedOut(); }},
      {"fading in",
       [](InterfaceStage& f) {
         f.ui->StartFade(FadeDirection::kIn, nullptr, kScreenFadeStep, kScreenFadeInterval);
       }},
      {"a locked script runs",
       [](InterfaceStage& f) {
         f.stage.Events().RunCommands(u"wait 5", nullptr);
         f.stage.Events().Update(0.0f);
       }},
      {"the game mode is busy", [](InterfaceStage& f) { f.mode->busy = true; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    InterfaceStage f(kInputScene);
    f.MakeMode();
    c.refuse(f);
    ASSERT_FALSE(f.ui->IsInputAllowed());
    const Queue before = QueuedCommands(f.stage.Events());
    f.ui->OnMouseDown(150, 150);
    f.ui->OnMouseDown(20, 700);
    f.ui->OnRightMouseDown(20, 700);
    f.ui->OnMouseUp(21, 701);
    f.ui->OnKeyDown('A');
    EXPECT_EQ(f.calls, (Calls{"up 21,701", "key 65"}));
    EXPECT_EQ(QueuedCommands(f.stage.Events()), before);
    EXPECT_EQ(f.ui->HoverObject(), nullptr);
  }
}

// The spots' clicks are their click sounds: a spot whose event runs clicks and
// its commands replace the queue; a spot without one clicks before the game
// mode hears the press.
TEST(InterfaceClicks, AHotSpotClicksBeforeItsCommandsOrTheGameMode) {
  ArchiveEntries entries = CursorImages();
  entries.push_back({u"sounds\\gate.wav", ToneWave(4000)});
  entries.push_back({u"sounds\\bell.wav", ToneWave(4000)});
  InterfaceStage f(kInputScene, entries);
  platform::AudioMixer mixer;
  CSoundManager sounds;
  ASSERT_EQ(sounds.Init(&mixer), 0);
  class ListeningMode : public InputRecordingMode {
   public:
    ListeningMode(std::vector<std::string>& calls, const CSoundManager& sounds)
        : InputRecordingMode(calls), calls_(calls), sounds_(sounds) {}
    void OnMouseDown(std::int16_t x, std::int16_t y) override {
      calls_.push_back(sounds_.IsPlaying(u"bell.wav") ? "after the bell" : "before the bell");
      InputRecordingMode::OnMouseDown(x, y);
    }

   private:
    std::vector<std::string>& calls_;
    const CSoundManager& sounds_;
  };
  f.mode = std::make_unique<ListeningMode>(f.calls, sounds);

  gVariableStore->SetTag(u"ready", 1);
  f.ui->OnMouseDown(350, 150);
  EXPECT_TRUE(sounds.IsPlaying(u"gate.wav"));
  EXPECT_EQ(QueuedCommands(f.stage.Events()), (Queue{u"tag|gate|+1||"}));
  EXPECT_TRUE(f.calls.empty());

  f.ui->OnMouseDown(750, 150);
  EXPECT_EQ(f.calls, (Calls{"after the bell", "down 750,150"}));
  EXPECT_EQ(QueuedCommands(f.stage.Events()), (Queue{u"tag|gate|+1||"}));
}

// While a conversation is open, a press that no object takes and every key
// reach it before the game mode sees them too; a press that an object's event
// takes, refused input and a box up keep it from the dialogue.
TEST(InterfaceDialogue, TheOpenDialogueSeesWhatNoObjectTakesBeforeTheGameMode) {
  ArchiveEntries entries = CursorImages();
  std::u16string lines;
  for (int line = 0; line < 9; ++line) {
    lines += u"talk\tann\tLine.\n";
  }
  entries.push_back({u"text\\dialogue.txt", Utf16TextFile(lines)});
  InterfaceStage f(kInputScene, entries);
  f.MakeMode();
  CPopupManager popups;
  CDialogue dialogue;
  const auto index = [&dialogue] { return dialogue.CurrentIndex(); };

  f.ui->OnKeyDown(32);  // closed: nothing to move on
  dialogue.Start(u"talk");
  f.ui->OnMouseDown(20, 700);  // nothing there
  EXPECT_EQ(index(), 1);
  f.ui->OnMouseDown(550, 150);  // an object without events
  EXPECT_EQ(index(), 2);
  f.ui->OnKeyDown(32);
  EXPECT_EQ(index(), 3);
  EXPECT_EQ(f.calls, (Calls{"key 32", "down 20,700", "down 550,150", "key 32"}));

  f.ui->OnMouseDown(150, 150);  // the object's commands take the press
  f.ui->OnKeyDown(27);          // a hot spot's key
  EXPECT_EQ(index(), 3);
  f.stage.Events().Clear();

  popups.ShowBox(kNoticeBox, {}, false);
  f.ui->OnMouseDown(20, 700);
  f.ui->OnKeyDown(32);
  EXPECT_EQ(index(), 3);
  popups.CloseCurrent();
  popups.Update(1.0f);

  f.ui->SetFadedOut();
  f.ui->OnMouseDown(20, 700);
  EXPECT_EQ(index(), 3);
  // Keys are not held back by refused input: only a box or a closed dialogue stops them.
  f.ui->OnKeyDown(32);
  EXPECT_EQ(index(), 4);
}

TEST_F(InterfaceInputTest, RightClicksAndReleasesGoToTheGameMode) {
  f_.ui->OnRightMouseDown(150, 150);
  f_.ui->OnMouseUp(150, 150);
  EXPECT_EQ(f_.calls, (Calls{"right 150,150", "up 150,150"}));
  EXPECT_TRUE(Queued().empty());
}

TEST_F(InterfaceInputTest, AKeyFiredByAHotSpotNeverReachesTheGameMode) {
  f_.ui->OnKeyDown(27);
  EXPECT_TRUE(f_.calls.empty());
  EXPECT_EQ(Queued(), (Queue{u"tag|back|+1||"}));
  f_.ui->OnKeyDown(13);
  f_.ui->OnKeyDown('P');
  EXPECT_EQ(f_.calls, (Calls{"key 13", "key 80"}));
}

TEST(InterfaceKeys, EscapeOpensTheMenuOutsideTheMenusAndPPausesTheTown) {
  enum class Opens { kNothing, kMenu, kPause };
  enum class Script { kNone, kQueued, kRunningLocked };
  struct Case {
    const char* scene;  // empty: no scene
    std::uint16_t mode;
    Script script;
    std::uint16_t key;
    Opens opens;
  };
  const Case cases[] = {
      {"scenes\\district1.qvf", CPuzzle::kOtherMode, Script::kNone, 27, Opens::kMenu},
      {"scenes\\district1.qvf", CPuzzle::kTownMode, Script::kNone, 27, Opens::kMenu},
      {"scenes\\MainMenu.qvf", CPuzzle::kOtherMode, Script::kNone, 27, Opens::kNothing},
      {"scenes\\splash.qvf", CPuzzle::kOtherMode, Script::kNone, 27, Opens::kNothing},
      {"", CPuzzle::kOtherMode, Script::kNone, 27, Opens::kNothing},
      // A script that runs or waits to, locked or not.
      {"scenes\\district1.qvf", CPuzzle::kOtherMode, Script::kQueued, 27, Opens::kNothing},
      {"scenes\\district1.qvf", CPuzzle::kOtherMode, Script::kRunningLocked, 27, Opens::kNothing},
      {"scenes\\district1.qvf", CPuzzle::kTownMode, Script::kNone, 'P', Opens::kPause},
      {"scenes\\district1.qvf", CPuzzle::kIntroMode, Script::kNone, 'P', Opens::kNothing},
      {"scenes\\district1.qvf", CPuzzle::kOtherMode, Script::kNone, 'P', Opens::kNothing},
      {"scenes\\district1.qvf", CPuzzle::kTownMode, Script::kQueued, 'P', Opens::kNothing},
      {"scenes\\district1.qvf", CPuzzle::kTownMode, Script::kRunningLocked, 'P', Opens::kNothing},
      {"scenes\\district1.qvf", CPuzzle::kTownMode, Script::kNone, 'Q', Opens::kNothing},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.scene << " mode " << c.mode << " key " << c.key << " script "
                                    << static_cast<int>(c.script));
    const std::string sceneText = *c.scene != 0 ? std::string("scene ") + c.scene + "\n" : std::string();
    InterfaceStage f(sceneText);
    CPopupManager popups;
    f.MakeMode(c.mode);
    if (c.script != Script::kNone) {
      f.stage.Events().RunCommands(u"wait 5", nullptr);
    }
    if (c.script == Script::kRunningLocked) {
      f.stage.Events().Update(0.0f);
    }
    f.ui->OnKeyDown(c.key);
    EXPECT_EQ(f.calls, (Calls{"key " + std::to_string(c.key)}));
    const CButtonBox* box = popups.CurrentBox();
    EXPECT_EQ(box != nullptr && box->Type() == kInGameMenuBox, c.opens == Opens::kMenu);
    EXPECT_EQ(popups.DimState(), c.opens == Opens::kPause ? CPopupManager::kDimming : CPopupManager::kNoDim);
    // The pause veil fades in from clear.
    EXPECT_EQ(popups.DimAlpha(), 0.0f);
  }
}

TEST_F(InterfaceInputTest, TheHoverFollowsTheMouseWhileInputIsAllowed) {
  f_.MoveMouse(150.9f, 199.9f);
  f_.ui->Update(0.01f);
  EXPECT_EQ(f_.ui->HoverObject(), f_.Object(0));
  f_.MoveMouse(200.0f, 150.0f);  // right and bottom edges lie outside
  f_.ui->Update(0.01f);
  EXPECT_EQ(f_.ui->HoverObject(), nullptr);
  f_.MoveMouse(550.0f, 150.0f);
  f_.ui->Update(0.01f);
  EXPECT_EQ(f_.ui->HoverObject(), f_.Object(2));
  f_.mode->busy = true;
  f_.ui->Update(0.01f);
  EXPECT_EQ(f_.ui->HoverObject(), nullptr);
}

// The scene manager deletes the scene it switches away from; the hover must
// not be left pointing into it.
TEST(InterfaceHover, TheObjectUnderTheMouseIsForgottenWhenItsSceneStops) {
  SceneStage stage;
  stage.SetArchives({{u"scenes\\first.qvf", CompileSceneText("scene scenes\\first.qvf\nobject 2DOB\n  name sign\n"
                                                             "  hitRight 100\n  hitBottom 100\n  event tag a +1\nend\n")},
                     {u"scenes\\second.qvf", CompileSceneText("scene scenes\\second.qvf\n")}});
  CInterfaceManager ui;
  CSceneManager scenes;
  ASSERT_TRUE(scenes.LoadScene(u"first"));
  gMouseX = 50.0f;
  gMouseY = 50.0f;
  ui.Update(0.01f);
  ASSERT_NE(ui.HoverObject(), nullptr);
  ASSERT_TRUE(scenes.LoadScene(u"second"));
  EXPECT_EQ(scenes.KeptScenes().size(), 1u);
  EXPECT_EQ(ui.HoverObject(), nullptr);
  ui.Render();
  gMouseX = 400.0f;
  gMouseY = 300.0f;
}

}  // namespace
