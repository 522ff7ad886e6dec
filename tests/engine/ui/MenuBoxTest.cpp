/*
 * Opens the menu through the pop-up manager, clicks and types at it, and checks which box is then
 * current, which commands are queued and what is drawn. Showing the box is not enough to use it: a
 * stage frame must pass first, since clicks are ignored while it fades in. A box opened from one
 * of its buttons becomes current while the menu is held, and the menu returns when that box has
 * gone. Closing likewise takes a frame to finish.
 */
#include "engine/ui/MenuBox.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "engine/modes/Puzzle.h"
#include "engine/ui/InterfaceManager.h"
#include "tests/support/BoxStage.h"
#include "tests/support/EventQueueText.h"
#include "tests/support/RecordingGameModes.h"

namespace {

using Commands = std::vector<std::u16string>;
using Edges = std::array<int, 4>;

constexpr std::u16string_view kMenuTexts =
    u"key\ttext\toverride\r\nrestart\tStart again?\t0\r\nconfirmrestart\tStart the sandbox again?\t0\r\n";

// The menu (300 x 320) lies at (362, 224); its buttons are as wide as resume
// (200), 32 high and 48 apart from (414, 270).
constexpr std::int16_t kButtonX = 500;
// Ten pixels below the button's top edge: button 2 spans 366 to 398 and is pressed at 376.
std::int16_t ButtonY(int button) { return static_cast<std::int16_t>(280 + 48 * button); }

class MenuBox : public testing::Test {
 protected:
  // Box type 6 is the menu. The frame brings it fully up, so a press straight after this counts.
  CButtonBox* Open() {
    stage.popups.ShowBox(6, {}, false);
    stage.Frame();
    return stage.popups.CurrentBox();
  }
  void Press(int button) { stage.popups.OnMouseDown(kButtonX, ButtonY(button)); }

  BoxStage stage{kMenuTexts};
  ScopedRecordingGameModes modes;
};

TEST_F(MenuBox, FiveButtonsInAColumnAsWideAsResume) {
  CButtonBox* menu = Open();
  ASSERT_NE(dynamic_cast<CMenuBox*>(menu), nullptr);
  ASSERT_EQ(menu->ButtonCount(), 5u);
  for (int i = 0; i < 5; ++i) {
    const platform::Rect& r = menu->GetButton(i).rect;
    // Button 1, for example, runs from 318 to 350: 270 + 48 and 302 + 48.
    EXPECT_EQ((Edges{r.left, r.top, r.right, r.bottom}), (Edges{414, 270 + 48 * i, 614, 302 + 48 * i})) << i;
  }
  EXPECT_NE(menu->GetButton(CMenuBox::kRestartButton).disabledImage, nullptr);
  EXPECT_TRUE(menu->Text().empty());
}

// Only the town game has a level to restart.
TEST_F(MenuBox, RestartIsDisabledInEveryGameModeButTheTown) {
  struct Case {
    const char* what;
    bool withMode;
    std::uint16_t modeNumber;
    bool sandbox;
    bool disabled;
    std::u16string_view question;
  };
  // Without any game mode restart stays enabled; it takes a mode other than the town to disable
  // it. The sandbox is the town mode with a flag, which changes only the question asked.
  for (const Case c : {Case{"no game mode", false, 0, false, false, u"Start again?"},
                       Case{"the main menu", true, CPuzzle::kOtherMode, false, true, {}},
                       Case{"the intro", true, CPuzzle::kIntroMode, false, true, {}},
                       Case{"the town", true, CPuzzle::kTownMode, false, false, u"Start again?"},
                       Case{"the sandbox", true, CPuzzle::kTownMode, true, false, u"Start the sandbox again?"}}) {
    SCOPED_TRACE(c.what);
    // Made before the menu opens, because the button's state is checked as soon as it is up, and
    // kept until both boxes have closed.
    std::unique_ptr<RecordingGameMode> mode;
    if (c.withMode) {
      mode = std::make_unique<RecordingGameMode>(u"mode", c.modeNumber);
      mode->sandbox = c.sandbox;
    }
    CButtonBox* menu = Open();
    EXPECT_EQ(menu->GetButton(CMenuBox::kRestartButton).disabled, c.disabled);
    Press(CMenuBox::kRestartButton);
    if (c.disabled) {
      // A press on the disabled button opens nothing.
      EXPECT_EQ(stage.popups.CurrentBox(), menu);
    } else {
      ASSERT_EQ(stage.popups.CurrentBox()->Type(), 21);
      EXPECT_EQ(stage.popups.CurrentBox()->Text(), c.question);
      EXPECT_EQ(stage.popups.HeldBox(), menu);
    }
    // The first round closes the question and the second the menu behind it. With restart disabled
    // the menu goes in the first round, and the second must do no harm with no box open.
    stage.popups.CloseCurrent();
    stage.Frame();
    stage.popups.CloseCurrent();
    stage.Frame();
    ASSERT_FALSE(stage.popups.IsActive());
  }
}

TEST_F(MenuBox, OptionsAndHelpOpenOverTheMenuAndQuitGoesToTheMainMenu) {
  for (const auto& [button, type] : {std::pair{CMenuBox::kOptionsButton, 5}, std::pair{CMenuBox::kHelpButton, 17}}) {
    CButtonBox* menu = Open();
    Press(button);
    EXPECT_TRUE(stage.sounds.IsPlaying(u"dialog_click"));
    ASSERT_EQ(stage.popups.CurrentBox()->Type(), type);
    EXPECT_EQ(stage.popups.HeldBox(), menu);
    EXPECT_TRUE(stage.popups.IsModal());
    // Lets the new box come up before Escape closes it; the next frame takes it away and hands the
    // place back to the menu.
    stage.Frame();
    stage.popups.OnChar(27);
    stage.Frame();
    EXPECT_EQ(stage.popups.CurrentBox(), menu);
    EXPECT_TRUE(menu->IsUp());
    stage.popups.CloseCurrent();
    stage.Frame();
  }

  // Something is already waiting in the queue, to show that quitting discards it: "wait" is
  // missing from the commands expected below.
  stage.events.RunCommands(u"wait 5", nullptr);
  CButtonBox* menu = Open();
  Press(CMenuBox::kQuitButton);
  // The box is killed only after the fade out, so the menu does not vanish from a visible screen.
  EXPECT_EQ(QueuedCommands(stage.events),
            (Commands{u"fade|out|||", u"killbox||||", u"scene|mainmenu|||", u"fade|in|||"}));
  EXPECT_EQ(stage.popups.CurrentBox(), menu);  // until the screen is black
  EXPECT_FALSE(menu->IsClosing());
}

TEST_F(MenuBox, ResumeEnterAndEscapeCloseTheMenuAndNothingElse) {
  // 0 stands for a click on resume, 13 is Enter and 27 Escape.
  for (const int way : {0, 13, 27}) {
    SCOPED_TRACE(way);
    CButtonBox* menu = Open();
    if (way == 0) {
      Press(CMenuBox::kResumeButton);
    } else {
      stage.popups.OnChar(static_cast<std::uint16_t>(way));
    }
    EXPECT_TRUE(menu->IsClosing());
    EXPECT_TRUE(QueuedCommands(stage.events).empty());
    stage.Frame();
    EXPECT_FALSE(stage.popups.IsActive());
  }
}

TEST_F(MenuBox, ClicksCountOnlyOnceTheMenuIsUpAndNoScreenFadeRuns) {
  stage.popups.ShowBox(6, {}, false);
  // A tenth of a second leaves the menu still fading in.
  stage.popups.Update(0.1f);
  Press(CMenuBox::kResumeButton);
  EXPECT_FALSE(stage.popups.IsClosing());
  stage.Frame();
  stage.popups.OnMouseDown(kButtonX, 250);  // above the column
  EXPECT_FALSE(stage.popups.IsClosing());
  EXPECT_FALSE(stage.sounds.IsPlaying(u"dialog_click"));
  // Nor while the screen fades, out or in.
  CInterfaceManager& ui = *stage.ui.ui;
  // The menu itself is fully up from here on, so only the screen fade can be what holds the clicks
  // back.
  ui.StartFade(FadeDirection::kOut, nullptr, kScreenFadeStep, kScreenFadeInterval);
  Press(CMenuBox::kResumeButton);
  EXPECT_FALSE(stage.popups.IsClosing());
  ui.StartFade(FadeDirection::kIn, nullptr, kScreenFadeStep, kScreenFadeInterval);
  ui.UpdateFade(0.02f);
  Press(CMenuBox::kResumeButton);
  EXPECT_FALSE(stage.popups.IsClosing());
  // The step limit makes a fade that never ends fail the assertion below instead of hanging the
  // test.
  for (int step = 0; step < 40 && ui.GetFadeDirection() != FadeDirection::kNone; ++step) {
    ui.UpdateFade(0.02f);
  }
  ASSERT_EQ(ui.GetFadeDirection(), FadeDirection::kNone);
  Press(CMenuBox::kResumeButton);
  EXPECT_TRUE(stage.popups.IsClosing());
}

// The game behind darkens with the menu's fade, to 224 at most.
TEST_F(MenuBox, TheMenuDarkensTheGameBehindIt) {
  stage.popups.ShowBox(6, {}, false);
  // After 0.1 seconds the dimming is at 100; another full second would carry it well beyond 224,
  // where it stops.
  for (const auto& [dt, dim] : {std::pair{0.1f, 100u}, std::pair{1.0f, 224u}}) {
    stage.popups.Update(dt);
    stage.ui.renderer.calls.clear();
    stage.popups.Render();
    const auto& calls = stage.ui.renderer.calls;
    ASSERT_FALSE(calls.empty());
    EXPECT_EQ(calls[0].kind, RecordingRenderer::Call::Kind::Fill);
    // Black with the dimming as its alpha: 100 gives 0x64000000. It has to be the first call, or
    // it would darken the menu too.
    EXPECT_EQ(calls[0].colour, dim << 24);
    EXPECT_EQ(stage.DrawnImages()[0].texture, stage.TextureOf(u"interface\\menubox.png"));
  }
}

}  // namespace
