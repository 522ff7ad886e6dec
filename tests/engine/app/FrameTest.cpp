#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/modes/Puzzle.h"
#include "engine/scene/Scene.h"
#include "engine/scene/TextureManager.h"
#include "engine/script/EventManager.h"
#include "engine/ui/Dialogue.h"
#include "tests/engine/app/ShellFixture.h"
#include "tests/support/ImageWriter.h"
#include "tests/support/LogCapture.h"
#include "tests/support/RecordingBoxes.h"
#include "tests/support/SceneStage.h"
#include "tests/support/ScopedCreators.h"
#include "tools/lib/SceneText.h"

namespace {

namespace fs = std::filesystem;
using platform::EventType;
using Calls = std::vector<std::string>;

// A scene of a vehicle path and an image, both fading out once started, so
// that an update shows which of them moved.
void WriteFadingScene(const TempDir& dir) {
  WriteArchive(dir, "scenes",
               {{u"scenes\\test.qvf", CompileSceneText("object PATH\n  points 0,0 10,0\nend\nobject 2DOB\n  name scenes\\dot.png\nend\n")},
                {u"scenes\\dot.png", SolidPng(4, 4, 0xFF00FF00)}});
}

bool StartFadingScene(CScene& scene) {
  if (!scene.Load(u"scenes\\test.qvf")) {
    return false;
  }
  scene.Start();
  for (const auto& object : scene.Objects().Objects()) {
    object->StartFade(FadeDirection::kOut, nullptr);
  }
  return true;
}

TEST_F(ShellTest, NoFramesRunWhileInactive) {
  // Input and repaints arrive, but the game never gets the focus.
  platform_.window.Push(EventType::MouseMove);
  platform_.window.Push(EventType::Paint);
  platform_.window.Push(EventType::Char);
  EXPECT_EQ(WinMain(platform_), 0);
  EXPECT_EQ(platform_.renderer.presents, 0);
  EXPECT_EQ(platform_.window.polls, 0);
  EXPECT_EQ(platform_.log.Count("wait"), 4u);  // the last one finds the window closed
}

TEST_F(ShellTest, FramesStopWhileTheGameIsInTheBackground) {
  platform_.renderer.onPresent = [this](int presented) {
    if (presented == 2) {
      platform_.window.Push(EventType::Deactivated);
      platform_.window.Push(EventType::MouseMove);
      platform_.window.Push(EventType::Activated);
    }
  };
  RunGame(3);
  EXPECT_EQ(platform_.log.Only({"present", "wait", "confine"}),
            (Calls{"confine 2,2,1022,766", "wait", "confine 2,2,1022,766", "present", "present", "confine none",
                   "wait", "wait", "confine 2,2,1022,766", "present", "confine none"}));
}

// The start script's "wait 1.5" shows how much game time the frames counted.
TEST_F(ShellTest, StallsCountInFullButTimeInTheBackgroundDoesNot) {
  for (const bool inBackground : {false, true}) {
    SCOPED_TRACE(inBackground ? "in the background" : "stalled while active");
    FakePlatform platform;
    bool waiting = false;
    platform.renderer.onPresent = [&](int presented) {
      platform.system.milliseconds += 16;
      // By the third frame the wait runs.
      if (presented == 3) {
        platform.system.milliseconds += 100'000'000;  // a day and more
        if (inBackground) {
          platform.window.Push(EventType::Deactivated);
          platform.window.Push(EventType::Activated);
        }
      }
      if (presented == 5) {
        waiting = gEventManager->HasEvent(u"wait");
        platform.window.Push(EventType::Destroy);
      }
    };
    platform.window.Push(EventType::Activated);
    WinMain(platform);
    EXPECT_EQ(waiting, inBackground);
    ResetShellState();
  }
}

// While a box is up the pop-up manager updates and draws it, and of the scene
// only the paths move.
TEST_F(ShellTest, TheSceneUpdatesWholeWithoutABoxAndOnlyItsPathsWhileOneIsUp) {
  OpenDisplay();
  WriteFadingScene(dir_);
  CArchiveManager archives("data");
  CTextureManager textures;
  ScopedRecordingBoxes boxes;
  for (const bool boxUp : {false, true}) {
    SCOPED_TRACE(boxUp ? "a box is up" : "no box");
    CScene scene;
    ASSERT_TRUE(StartFadingScene(scene));
    gCurrentScene = &scene;
    CPopupManager popups;
    if (boxUp) {
      popups.ShowBox(5, {}, false);
    }
    BoxCalls().clear();
    UpdateFrame(0.1f);
    const auto& objects = scene.Objects().Objects();
    EXPECT_LT(objects[0]->alpha, 255);  // the path
    EXPECT_EQ(objects[1]->alpha < 255, !boxUp);  // the image
    platform_.log.Clear();
    RenderFrame();
    EXPECT_EQ(platform_.log.Calls(), (Calls{"clear", "quad"}));
    EXPECT_EQ(BoxCalls(), boxUp ? (Calls{"update 5", "render 5"}) : Calls{});
    gCurrentScene = nullptr;
  }
}

// What the renderer drew so far: q for an image, f for a fill.
std::string Drawn() {
  std::string drawn;
  for (const auto& call : static_cast<RecordingRenderer*>(gPlatform.renderer)->calls) {
    drawn += call.kind == RecordingRenderer::Call::Kind::Quad   ? "q"
             : call.kind == RecordingRenderer::Call::Kind::Fill ? "f"
                                                                : "?";
  }
  return drawn;
}

// A game mode that notes, beside the boxes' calls, what the steps of the
// frame before it had done when the frame reached it.
class FrameOrderMode : public CPuzzle {
 public:
  explicit FrameOrderMode(const CScene& scene) : scene_(scene) {}
  void Update(float) override {
    const auto& objects = scene_.Objects().Objects();
    BoxCalls().push_back(std::string("mode update after") + (objects[0]->alpha < 255 ? " paths" : "") +
                         (objects[1]->alpha < 255 ? " images" : "") + (!gRunning ? " events" : "") +
                         (gInterfaceManager->GetFadeAlpha() < 255 ? " fade" : ""));
  }
  void Render() override { BoxCalls().push_back("mode render after " + Drawn()); }
  void OnLostDevice() override { BoxCalls().push_back("lost mode"); }
  void OnResetDevice() override { BoxCalls().push_back("reset mode"); }

 private:
  const CScene& scene_;
};

class FrameOrderBox : public RecordingBox {
 public:
  void Render() override { BoxCalls().push_back("box render after " + Drawn()); }
};

TEST_F(ShellTest, EachStepOfTheFrameComesAfterTheOnesBeforeIt) {
  OpenDisplay();
  WriteFadingScene(dir_);
  CArchiveManager archives("data");
  CTextureManager textures;
  ScopedRecordingBoxes boxes;
  const ScopedCreators<std::int16_t, BoxCreator> orderBox{
      SetBoxCreator, {{5, []() -> std::unique_ptr<CButtonBox> { return std::make_unique<FrameOrderBox>(); }}}};
  struct Case {
    bool boxUp;
    Calls calls;
  };
  const Case cases[] = {
      {false, {"mode update after paths images events fade", "mode render after q"}},
      // A box holds the scene's images still, but nothing else; it is drawn over the game mode.
      {true, {"update 5", "mode update after paths events fade", "mode render after q", "box render after q"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.boxUp ? "a box is up" : "no box");
    CScene scene;
    ASSERT_TRUE(StartFadingScene(scene));
    gCurrentScene = &scene;
    CInterfaceManager ui;
    ui.SetFadedOut();
    ui.StartFade(FadeDirection::kIn, nullptr, kScreenFadeStep, kScreenFadeInterval);
    CEventManager events;
    events.RunCommands(u"quit", nullptr);
    CPopupManager popups;
    if (c.boxUp) {
      popups.ShowBox(5, {}, false);
    }
    FrameOrderMode mode(scene);
    gRunning = true;
    BoxCalls().clear();
    platform_.renderer.calls.clear();
    UpdateFrame(0.1f);
    RenderFrame();
    EXPECT_EQ(BoxCalls(), c.calls);
    EXPECT_EQ(Drawn(), "qf");  // the screen fade over everything

    // Device loss reaches the boxes, then the game mode.
    BoxCalls().clear();
    InvalidateDeviceObjects();
    RestoreDeviceObjects();
    EXPECT_EQ(BoxCalls(), c.boxUp ? (Calls{"lost 5", "lost mode", "reset 5", "reset mode"})
                                  : (Calls{"lost mode", "reset mode"}));
    gCurrentScene = nullptr;
  }
}

// A game mode that notes how far the dialogue's fade had come when the
// frame's update reached it, and what had been drawn when its turn to draw came.
class DialogueOrderMode : public CPuzzle {
 public:
  void Update(float) override { BoxCalls().push_back("mode update at " + Progress()); }
  void Render() override { BoxCalls().push_back("mode render after " + Drawn()); }
  static std::string Progress() { return std::to_string(gDialogue->Slot().progress).substr(0, 3); }
};

TEST_F(ShellTest, TheDialogueUpdatesAfterTheGameModeAndIsDrawnBetweenTheSceneAndIt) {
  OpenDisplay();
  WriteArchivesByFolder(
      dir_, {{u"scenes\\test.qvf", CompileSceneText("object 2DOB\n  name scenes\\dot.png\nend\n")},
             {u"scenes\\dot.png", SolidPng(4, 4, 0xFF00FF00)},
             {u"scenes\\characters\\ann.png", SolidPng(20, 30, 0xFFAA0000)},
             {u"interface\\text_box.png", SolidPng(50, 16, 0xFFF0F0E0)},
             {u"interface\\text_arrow.png", SolidPng(8, 8, 0xFF208020)},
             {u"text\\interface.txt", Utf16TextFile(kShellTexts)},
             {u"text\\dialogue.txt", Utf16TextFile(u"hello\tann\tHello.\nhello\tann\tAgain.\n")}});
  CArchiveManager archives("data");
  CTextureManager textures;
  ScopedRecordingBoxes boxes;
  CScene scene;
  ASSERT_TRUE(scene.Load(u"scenes\\test.qvf"));
  scene.Start();
  gCurrentScene = &scene;
  CDialogue dialogue;
  dialogue.Start(u"hello");
  DialogueOrderMode mode;
  BoxCalls().clear();
  platform_.renderer.calls.clear();
  UpdateFrame(0.1f);
  EXPECT_EQ(DialogueOrderMode::Progress(), "0.2");
  RenderFrame();
  // The scene's dot, then the portrait, the text box and the arrow.
  EXPECT_EQ(BoxCalls(), (Calls{"mode update at 0.0", "mode render after qqqq"}));
  gCurrentScene = nullptr;
}

TEST_F(ShellTest, AClockResetDuringTheUpdateCountsForTheNextFrame) {
  gPlatform = platform_.Services();
  platform_.system.milliseconds = 5'000;
  gFrameClock.last = 4.0;
  EXPECT_FLOAT_EQ(StartFrameTime(), 1.0f);
  // A scene load in the update takes 2.5 s and resets the clock.
  platform_.system.milliseconds = 7'500;
  ResetFrameClock();
  EndFrameTime();
  platform_.system.milliseconds = 7'520;
  EXPECT_FLOAT_EQ(StartFrameTime(), 0.02f);
  EndFrameTime();
  // Without a reset the next frame counts from this one.
  platform_.system.milliseconds = 7'560;
  EXPECT_FLOAT_EQ(StartFrameTime(), 0.04f);
}

TEST_F(ShellTest, TheClockIsSixtyFourBitMillisecondsFromTheStart) {
  gPlatform = platform_.Services();
  // Past the 49 days of a 32-bit millisecond count, frames still measure 1 ms.
  platform_.system.milliseconds = (1ull << 32) + 10;
  ResetFrameClock();
  platform_.system.milliseconds += 1;
  EXPECT_NEAR(StartFrameTime(), 0.001f, 1e-6f);
}

TEST_F(ShellTest, TheQuitCommandEndsTheLoopAfterItsFrame) {
  platform_.renderer.onPresent = [](int presented) {
    if (presented == 2) {
      gEventManager->Clear();
      gEventManager->RunCommands(u"quit", nullptr);
    }
  };
  platform_.window.Push(EventType::Activated);
  WinMain(platform_);
  // The quit runs in the third frame's update; that frame still shows.
  EXPECT_EQ(platform_.renderer.presents, 3);
  EXPECT_FALSE(gRunning);
}

TEST_F(ShellTest, ALostDeviceIsResetOnceItCanBeTryingEveryFrame) {
  platform_.renderer.onPresent = [this](int presented) {
    if (presented == 1) {
      platform_.renderer.lost = true;  // this present already reports it
      platform_.renderer.resettable = false;
    }
    if (presented == 2) {
      platform_.renderer.resettable = true;
      platform_.renderer.failingResets = 2;
    }
    if (presented == 3 || presented == 4) {
      EXPECT_TRUE(gDeviceLost);
      EXPECT_TRUE(DeviceObjectsReleased());
    }
  };
  LogCapture log;
  RunGame(5);
  EXPECT_EQ(platform_.log.Only({"present", "test device", "reset"}),
            (Calls{"present",                                  // lost
                   "test device", "present",                   // only lost: nothing to do yet
                   "test device", "reset failed", "present",   // tried every frame
                   "test device", "reset failed", "present",   //
                   "test device", "reset", "present"}));
  EXPECT_FALSE(gDeviceLost);
  EXPECT_FALSE(DeviceObjectsReleased());
  EXPECT_TRUE(log.Contains("Device Reset Failed"));
}

TEST_F(ShellTest, DeviceObjectsAreReleasedAndRestoredOncePerLoss) {
  EXPECT_FALSE(DeviceObjectsReleased());
  RestoreDeviceObjects();
  EXPECT_FALSE(DeviceObjectsReleased());
  InvalidateDeviceObjects();
  InvalidateDeviceObjects();
  EXPECT_TRUE(DeviceObjectsReleased());
  RestoreDeviceObjects();
  EXPECT_FALSE(DeviceObjectsReleased());
}

TEST_F(ShellTest, ToggleFullscreenSwitchesTheDisplayAndSavesTheSetting) {
  platform_.renderer.onPresent = [this](int presented) {
    if (presented == 1) {
      platform_.system.milliseconds = 9'000;
      platform_.log.Clear();
      platform_.window.Push(EventType::ToggleFullscreen);
    }
    if (presented == 2) {
      EXPECT_EQ(gFrameClock.last, 9.0);  // the switch's time is not game time
      platform_.log.Add("--");
      platform_.window.Push(EventType::ToggleFullscreen);
    }
  };
  RunGame(3);
  EXPECT_EQ(platform_.log.Only({"set", "confine", "cursor", "--"}),
            (Calls{"set windowed", "cursor hidden", "confine none", "--", "set fullscreen", "cursor hidden",
                   "confine 2,2,1022,766", "confine none"}));
  EXPECT_EQ(gSettings.fullscreen, 1);
  EXPECT_NE(ReadText(SettingsFile()).find("Fullscreen=1"), std::string::npos);
}

TEST_F(ShellTest, AFailedToggleStopsTheGameInOrderWithoutSavingTheFlip) {
  platform_.window.fullscreenFails = true;
  platform_.renderer.onPresent = [this](int presented) {
    if (presented == 2) {
      gPlayerName = u"Mayor";
      gSettings.slot = 1;
      platform_.window.Push(EventType::ToggleFullscreen);
    }
  };
  LogCapture log;
  RunGame(100);
  EXPECT_EQ(platform_.renderer.presents, 2);
  EXPECT_EQ(platform_.log.Count("set windowed"), 1u);
  EXPECT_EQ(gSettings.fullscreen, 1);
  EXPECT_FALSE(fs::exists(SettingsFile()));
  EXPECT_FALSE(gActive);
  EXPECT_TRUE(log.Contains("Device reset failed after fullscreen toggle"));
  // The usual stop, save included.
  EXPECT_TRUE(fs::exists(SlotFile(1)));
  EXPECT_EQ(platform_.log.Calls().back(), "close audio");
}

}  // namespace
