#include "engine/ui/OptionsBox.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/AppState.h"
#include "engine/resources/ArchiveManager.h"
#include "engine/ui/MenuBox.h"
#include "tests/support/BoxStage.h"
#include "tests/support/EventQueueText.h"
#include "tests/support/FakePlatform.h"
#include "tests/support/ImageWriter.h"

namespace {

using Commands = std::vector<std::u16string>;

// The options (384 x 340) lie at (320, 214): the music track is (392, 330,
// 632, 353), the sound track (392, 397, 632, 420), the check box (449, 436,
// 580, 462) and done (457, 484, 567, 524). The knob is 20 wide, so a level
// is (240 - 20) / 10 = 22 pixels.
constexpr std::int16_t kMusicY = 340, kSoundY = 405, kTrackX = 400;
constexpr std::int16_t kCheckX = 460, kCheckY = 450;
constexpr std::int16_t kDoneX = 500, kDoneY = 500;

class OptionsBox : public testing::Test {
 protected:
  OptionsBox() {
    gPlatform.window = &platform.window;
    gPlatform.system = &platform.system;
  }
  COptionsBox* Open() {
    stage.popups.ShowBox(5, {}, false);
    stage.Frame();
    auto* box = dynamic_cast<COptionsBox*>(stage.popups.CurrentBox());
    EXPECT_NE(box, nullptr);
    platform.log.Clear();
    return box;
  }
  // The pop-up manager, then the event engine, in the order of the game's frame.
  void GameFrame(float dt) {
    stage.popups.Update(dt);
    stage.events.Update(dt);
  }
  std::string Settings() const {
    const auto bytes = ReadFileBytes(stage.SettingsFile());
    return {bytes.begin(), bytes.end()};
  }
  // The x of each knob as drawn: music, then sound.
  std::vector<float> KnobsDrawn() {
    stage.ui.renderer.calls.clear();
    stage.popups.Render();
    std::vector<float> knobs;
    for (const auto& image : stage.DrawnImages()) {
      if (image.texture == stage.TextureOf(u"interface\\slider.png")) {
        knobs.push_back(image.x1);
      }
    }
    return knobs;
  }

  // Declared first: the boxes let go of the mouse when they go.
  FakePlatform platform;
  BoxStage stage;
};

TEST_F(OptionsBox, AKnobDraggedAndLetGoTakesTheNearestLevel) {
  struct Case {
    const char* what;
    std::int16_t y;
    float mouseX;
    std::int32_t level;
  };
  const Case cases[] = {
      {"music far left", kMusicY, 10.0f, 0},
      {"music far right", kMusicY, 900.0f, 10},
      {"music short of the half way to 4", kMusicY, 468.0f, 3},
      {"music past the half way to 4", kMusicY, 470.0f, 4},
      {"sound left of the window", kSoundY, -300.0f, 0},
      {"sound right of the window", kSoundY, 1500.0f, 10},
      {"sound at level 7", kSoundY, 546.0f, 7},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    gSettings.music = 5;
    gSettings.sound = 5;
    COptionsBox* box = Open();
    stage.popups.OnMouseDown(kTrackX, c.y);
    EXPECT_EQ(box->Dragging(), c.y == kMusicY ? COptionsBox::kMusicDrag : COptionsBox::kSoundDrag);
    EXPECT_EQ(platform.log.Calls(), (std::vector<std::string>{"capture"}));
    gMouseX = c.mouseX;
    stage.popups.Update(0.01f);
    stage.sounds.StopAll();
    stage.popups.OnMouseUp(static_cast<std::int16_t>(c.mouseX), c.y);
    EXPECT_EQ(c.y == kMusicY ? gSettings.music : gSettings.sound, c.level);
    EXPECT_EQ(c.y == kMusicY ? gSettings.sound : gSettings.music, 5);
    EXPECT_EQ(box->Dragging(), COptionsBox::kNoDrag);
    EXPECT_EQ(platform.log.Calls(), (std::vector<std::string>{"capture", "release capture"}));
    // Only the sound slider lets the player hear its level.
    EXPECT_EQ(stage.sounds.IsPlaying(u"soundtest"), c.y == kSoundY);
    const std::string line = (c.y == kMusicY ? "Music=" : "Sound=") + std::to_string(c.level);
    EXPECT_NE(Settings().find(line), std::string::npos);
    stage.popups.OnChar(27);
    stage.Frame();
  }
}

TEST_F(OptionsBox, TheKnobFollowsTheMouseAndAPressAndReleaseInOneFrameTakeThePress) {
  gSettings.sound = 2;
  COptionsBox* box = Open();
  EXPECT_EQ(box->Step(), 22);
  EXPECT_EQ(KnobsDrawn(), (std::vector<float>{392.0f + 7 * 22, 392.0f + 2 * 22}));
  // Pressed at level 4's knob and let go before a frame has passed.
  stage.popups.OnMouseDown(480, kSoundY);
  EXPECT_EQ(box->DragPosition(), 392 + 4 * 22);
  stage.popups.OnMouseUp(480, kSoundY);
  EXPECT_EQ(gSettings.sound, 4);

  stage.popups.OnMouseDown(kTrackX, kMusicY);
  gMouseX = 600.0f;
  stage.popups.Update(0.01f);
  EXPECT_EQ(KnobsDrawn(), (std::vector<float>{392.0f + 9 * 22, 392.0f + 4 * 22}));
  EXPECT_EQ(gSettings.music, 7);  // nothing is set before the release
  // A second press while dragging starts nothing new.
  stage.popups.OnMouseDown(kTrackX, kSoundY);
  EXPECT_EQ(box->Dragging(), COptionsBox::kMusicDrag);
  stage.popups.OnMouseUp(600, kMusicY);
  EXPECT_EQ(gSettings.music, 9);
  // A release with nothing dragged still lets go of the mouse.
  platform.log.Clear();
  stage.popups.OnMouseUp(600, kMusicY);
  EXPECT_EQ(platform.log.Calls(), (std::vector<std::string>{"release capture"}));
}

TEST_F(OptionsBox, LevelsOutOfRangeInTheSettingsAreDrawnAtTheEnds) {
  gSettings.music = 15;
  gSettings.sound = -3;
  Open();
  EXPECT_EQ(KnobsDrawn(), (std::vector<float>{612.0f, 392.0f}));
}

// A knob nearly as wide as its track leaves less than a pixel a level: each
// level still moves it one pixel, and a release still finds its level.
TEST_F(OptionsBox, AKnobNearlyAsWideAsItsTrackStillMovesAPixelALevel) {
  ArchiveEntries images = BoxImages();
  for (auto& [path, bytes] : images) {
    if (path == u"interface\\slider.png") {
      bytes = SolidPng(235, 23, 0xFF00FF00);
    }
  }
  WriteArchive(stage.ui.dir, "interface", images);
  stage.ui.archives = std::make_unique<CArchiveManager>(stage.ui.dir / "data");
  gSettings.music = 0;
  gSettings.sound = 4;
  COptionsBox* box = Open();
  ASSERT_EQ(box->Step(), 1);
  EXPECT_EQ(KnobsDrawn(), (std::vector<float>{392.0f, 396.0f}));
  struct Case {
    float mouseX;
    std::int32_t level;
  };
  for (const Case c : {Case{900.0f, 10}, Case{395.0f, 3}, Case{-20.0f, 0}}) {
    SCOPED_TRACE(c.mouseX);
    stage.popups.OnMouseDown(kTrackX, kSoundY);
    gMouseX = c.mouseX;
    stage.popups.Update(0.01f);
    stage.popups.OnMouseUp(static_cast<std::int16_t>(c.mouseX), kSoundY);
    EXPECT_EQ(gSettings.sound, c.level);
    EXPECT_EQ(KnobsDrawn(), (std::vector<float>{392.0f, 392.0f + static_cast<float>(c.level)}));
  }
}

TEST_F(OptionsBox, ABoxThatGoesMidDragLetsGoOfTheMouse) {
  Open();
  stage.popups.OnMouseDown(kTrackX, kMusicY);
  stage.popups.OnChar(27);
  ASSERT_TRUE(stage.popups.IsClosing());
  stage.Frame();
  EXPECT_EQ(stage.popups.CurrentBox(), nullptr);
  EXPECT_EQ(platform.log.Calls(), (std::vector<std::string>{"capture", "release capture"}));
}

TEST_F(OptionsBox, TheCheckBoxMarksTheChoiceAndEscapeForgetsIt) {
  gSettings.fullscreen = 1;
  COptionsBox* box = Open();
  const auto* check = stage.TextureOf(u"interface\\check.jpg");
  auto checkDrawn = [&] {
    stage.ui.renderer.calls.clear();
    stage.popups.Render();
    for (const auto& image : stage.DrawnImages()) {
      if (image.texture == check) {
        return image.x1 == 449.0f && image.y1 == 436.0f;
      }
    }
    return false;
  };
  EXPECT_TRUE(box->FullscreenChoice());
  EXPECT_TRUE(checkDrawn());
  stage.popups.OnMouseDown(kCheckX, kCheckY);
  EXPECT_FALSE(box->FullscreenChoice());
  EXPECT_TRUE(stage.sounds.IsPlaying(u"dialog_click"));
  EXPECT_FALSE(checkDrawn());
  stage.popups.OnChar(27);
  stage.Frame();
  EXPECT_EQ(gSettings.fullscreen, 1);
  EXPECT_TRUE(platform.log.Calls().empty());
}

TEST_F(OptionsBox, AWindowNeedsAScreenLargerThanTheGame) {
  struct Case {
    int width;
    int height;
    bool windowed;
  };
  for (const Case c : {Case{1024, 768, false}, Case{1280, 1024, true}, Case{1280, 768, false}}) {
    SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
    platform.system.screen = platform::ScreenSize{c.width, c.height};
    gSettings.fullscreen = 1;
    platform.window.fullscreen = true;
    COptionsBox* box = Open();
    stage.popups.OnMouseDown(kCheckX, kCheckY);
    stage.popups.OnMouseDown(kDoneX, kDoneY);
    EXPECT_TRUE(stage.popups.IsClosing());
    EXPECT_EQ(gSettings.fullscreen, c.windowed ? 0 : 1);
    EXPECT_EQ(box->FullscreenChoice(), !c.windowed);
    EXPECT_EQ(platform.log.Count("set windowed"), c.windowed ? 1u : 0u);
    EXPECT_EQ(QueuedCommands(stage.events),
              c.windowed ? Commands{} : Commands{u"buttonbox|11|resolution||"});
    EXPECT_NE(Settings().find(c.windowed ? "Fullscreen=0" : "Fullscreen=1"), std::string::npos);
    stage.events.Clear();
    stage.Frame();
  }
  // An unchanged choice switches nothing.
  gSettings.fullscreen = 0;
  COptionsBox* box = Open();
  ASSERT_FALSE(box->FullscreenChoice());
  stage.popups.OnChar(13);
  EXPECT_TRUE(stage.popups.IsClosing());
  EXPECT_EQ(platform.log.Count("set fullscreen"), 0u);
}

// The menu holds the options; the refused window's notice takes their
// place, and after its OK the menu is back and answers.
TEST_F(OptionsBox, TheRefusedNoticeOpensOverTheMenuWhichComesBackAfterIt) {
  platform.system.screen = platform::ScreenSize{1024, 768};
  gSettings.fullscreen = 1;
  stage.popups.ShowBox(6, {}, false);
  stage.Frame();
  stage.popups.OnMouseDown(500, 380);  // options
  ASSERT_EQ(stage.popups.CurrentBox()->Type(), 5);
  ASSERT_EQ(stage.popups.HeldBox()->Type(), 6);
  stage.Frame();
  stage.popups.OnMouseDown(kCheckX, kCheckY);
  stage.popups.OnMouseDown(kDoneX, kDoneY);
  // The notice's command starts while the options still fade out.
  GameFrame(0.1f);
  CButtonBox* notice = stage.popups.CurrentBox();
  ASSERT_EQ(notice->Type(), 11);
  EXPECT_EQ(notice->Text(), u"Too small");
  EXPECT_EQ(stage.popups.HeldBox()->Type(), 6);
  // The options' closing ended nothing: the command waits for the notice.
  for (int frame = 0; frame < 3; ++frame) {
    GameFrame(0.5f);
    EXPECT_EQ(stage.popups.CurrentBox(), notice);
    EXPECT_EQ(stage.events.CurrentCommand(), u"buttonbox");
    EXPECT_TRUE(stage.events.IsInputBlocked());
  }
  stage.popups.OnChar(13);
  GameFrame(1.0f);
  EXPECT_FALSE(stage.events.IsBusy());
  CButtonBox* menu = stage.popups.CurrentBox();
  ASSERT_NE(menu, nullptr);
  ASSERT_EQ(menu->Type(), 6);
  EXPECT_TRUE(menu->IsUp());
  EXPECT_EQ(gSettings.fullscreen, 1);
  stage.popups.OnMouseDown(500, 280);  // resume
  EXPECT_TRUE(stage.popups.IsClosing());
  stage.Frame();
  EXPECT_FALSE(stage.popups.IsActive());
}

// Options opened by the main menu's command: that command ends with the
// options, and the refused window's notice holds its own until its OK.
TEST_F(OptionsBox, TheRefusedNoticeHoldsItsOwnCommandUntilItCloses) {
  platform.system.screen = platform::ScreenSize{1024, 768};
  gSettings.fullscreen = 1;
  stage.events.RunCommands(u"buttonbox 5", nullptr);
  GameFrame(0.1f);
  GameFrame(1.0f);
  ASSERT_EQ(stage.popups.CurrentBox()->Type(), 5);
  stage.popups.OnMouseDown(kCheckX, kCheckY);
  stage.popups.OnMouseDown(kDoneX, kDoneY);
  GameFrame(0.1f);
  EXPECT_EQ(QueuedCommands(stage.events), (Commands{u"buttonbox|5|||", u"buttonbox|11|resolution||"}));
  GameFrame(1.0f);  // the options go and their command with them
  EXPECT_EQ(QueuedCommands(stage.events), Commands{u"buttonbox|11|resolution||"});
  GameFrame(0.1f);
  CButtonBox* notice = stage.popups.CurrentBox();
  ASSERT_NE(notice, nullptr);
  ASSERT_EQ(notice->Type(), 11);
  for (int frame = 0; frame < 3; ++frame) {
    GameFrame(0.5f);
    EXPECT_EQ(stage.popups.CurrentBox(), notice);
    EXPECT_EQ(QueuedCommands(stage.events), Commands{u"buttonbox|11|resolution||"});
    EXPECT_TRUE(stage.events.IsInputBlocked());
  }
  stage.popups.OnChar(13);
  GameFrame(1.0f);
  EXPECT_FALSE(stage.events.IsBusy());
  EXPECT_FALSE(stage.popups.IsActive());
}

}  // namespace
