#include "engine/ui/PopupManager.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/AppState.h"
#include "engine/ui/BoxFactory.h"
#include "engine/ui/HelpBox.h"
#include "engine/ui/MenuBox.h"
#include "engine/ui/NameBox.h"
#include "engine/ui/OptionsBox.h"
#include "engine/ui/PlayersBox.h"
#include "tests/support/BoxStage.h"
#include "tests/support/EventQueueText.h"
#include "tests/support/RecordingBoxes.h"

namespace {

using Calls = std::vector<std::string>;
using Commands = std::vector<std::u16string>;

class PopupManagerTest : public testing::Test {
 protected:
  // Takes the calls so far, so the next check sees only what follows.
  Calls TakeCalls() { return std::exchange(BoxCalls(), {}); }

  BoxStage stage;
  CPopupManager& popups = stage.popups;
  ScopedRecordingBoxes boxes;
};

TEST(BoxFactory, TypesWithClassesOfTheirOwnTakeThemOnceInPlace) {
  for (const std::int16_t type : std::vector<std::int16_t>{1, 2, 3, 5, 6, 17, 18, 20}) {
    SCOPED_TRACE(type);
    const BoxCreator before = SetBoxCreator(type, MakeRecordingBox);
    EXPECT_NE(dynamic_cast<RecordingBox*>(CreateBox(type).get()), nullptr);
    EXPECT_EQ(SetBoxCreator(type, before), MakeRecordingBox);
    EXPECT_EQ(dynamic_cast<RecordingBox*>(CreateBox(type).get()), nullptr);
  }
  // The engine's own boxes are in place from the start; the score and
  // achievement boxes plug in with the libraries that have them.
  EXPECT_NE(dynamic_cast<CNameBox*>(CreateBox(1).get()), nullptr);
  EXPECT_NE(dynamic_cast<CNameBox*>(CreateBox(2).get()), nullptr);
  EXPECT_NE(dynamic_cast<CPlayersBox*>(CreateBox(3).get()), nullptr);
  EXPECT_NE(dynamic_cast<COptionsBox*>(CreateBox(5).get()), nullptr);
  EXPECT_NE(dynamic_cast<CMenuBox*>(CreateBox(6).get()), nullptr);
  EXPECT_NE(dynamic_cast<CHelpBox*>(CreateBox(17).get()), nullptr);
  EXPECT_EQ(SetBoxCreator(18, nullptr), nullptr);
  EXPECT_EQ(SetBoxCreator(20, nullptr), nullptr);
  for (const std::int16_t type : std::vector<std::int16_t>{0, 4, 7, 8, 9, 12, 22, 23, -1}) {
    EXPECT_EQ(SetBoxCreator(type, MakeRecordingBox), nullptr) << type;
    EXPECT_EQ(dynamic_cast<RecordingBox*>(CreateBox(type).get()), nullptr) << type;
  }
}

TEST(ClosingWords, EachTypeReportsItsKind) {
  struct Case {
    std::int16_t type;
    std::u16string_view word;
  };
  for (const Case c : {Case{8, u"cluebox"}, Case{14, u"storybox"}, Case{15, u"letterbox"}, Case{0, u"buttonbox"},
                       Case{9, u"buttonbox"}, Case{20, u"buttonbox"}, Case{99, u"buttonbox"},
                       Case{-3, u"buttonbox"}}) {
    EXPECT_EQ(ClosingWordOfBox(c.type), c.word) << c.type;
  }
}

TEST_F(PopupManagerTest, ABoxLivesFromItsOpeningUntilItHasFadedOutAfterItsAnswer) {
  EXPECT_FALSE(popups.IsActive());
  popups.ShowBox(5, u"hello", false);
  EXPECT_TRUE(popups.IsActive());
  CButtonBox* box = popups.CurrentBox();
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(box->Text(), u"Hello");
  EXPECT_EQ(TakeCalls(), (Calls{"init 5"}));
  // Fading in: keys reach the box but do nothing.
  popups.Update(0.1f);
  popups.OnChar(13);
  EXPECT_FALSE(popups.IsClosing());
  popups.Update(0.2f);
  EXPECT_EQ(box->Alpha(), 255.0f);
  popups.OnChar(27);
  EXPECT_TRUE(popups.IsClosing());
  popups.Update(0.1f);
  EXPECT_TRUE(popups.IsActive());
  EXPECT_EQ(popups.CurrentBox(), box);
  popups.Update(0.2f);
  EXPECT_EQ(popups.CurrentBox(), nullptr);
  EXPECT_FALSE(popups.IsActive());
  EXPECT_EQ(TakeCalls(), (Calls{"update 5", "key 5 \r", "update 5", "key 5 \x1b", "update 5", "update 5",
                                "deleted 5"}));
  // Nothing to update, draw or hand input to.
  popups.Update(0.1f);
  popups.OnChar(13);
  popups.OnMouseDown(1, 1);
  popups.OnMouseUp(1, 1);
  popups.Render();
  EXPECT_TRUE(TakeCalls().empty());
}

TEST_F(PopupManagerTest, TheHeldBoxIsDrawnBeneathAndComesBackShownAndTakingInput) {
  popups.ShowBox(6, {}, false);
  stage.Frame();
  popups.ShowBox(5, {}, false);
  CButtonBox* menu = popups.HeldBox();
  ASSERT_NE(menu, nullptr);
  EXPECT_EQ(menu->Type(), 6);
  EXPECT_FALSE(menu->IsShown());
  TakeCalls();
  popups.Update(0.1f);
  popups.Render();
  popups.OnChar('x');
  popups.OnMouseDown(1, 1);
  popups.OnMouseUp(1, 1);
  popups.OnLostDevice();
  popups.OnResetDevice();
  // The held box is drawn first and otherwise left alone.
  EXPECT_EQ(TakeCalls(), (Calls{"update 5", "render 6", "render 5", "key 5 x", "down 5 1,1", "up 5 1,1", "lost 5", "lost 6",
                                "reset 5", "reset 6"}));
  stage.Frame();
  popups.OnChar(13);
  stage.Frame();
  EXPECT_EQ(popups.CurrentBox(), menu);
  EXPECT_EQ(popups.HeldBox(), nullptr);
  EXPECT_TRUE(menu->IsShown());
  EXPECT_TRUE(menu->IsUp());  // it kept its state while held
  popups.OnChar(27);
  EXPECT_TRUE(menu->IsClosing());
}

// A box that was held and is dropped for another is deleted, not kept.
TEST_F(PopupManagerTest, AThirdBoxDropsTheHeldOne) {
  popups.ShowBox(2, {}, false);
  popups.ShowBox(3, {}, false);
  popups.ShowBox(5, {}, false);
  EXPECT_EQ(popups.HeldBox()->Type(), 3);
  EXPECT_EQ(popups.CurrentBox()->Type(), 5);
  EXPECT_EQ(TakeCalls(), (Calls{"init 2", "init 3", "deleted 2", "init 5"}));
  // Replacing the current box deletes it without a word.
  stage.events.QueueEvent(u"buttonbox", u"6");
  stage.events.Update(0.0f);
  EXPECT_EQ(TakeCalls(), (Calls{"deleted 3", "init 6"}));
  popups.ShowBox(2, {}, true);
  EXPECT_EQ(TakeCalls(), (Calls{"deleted 6", "init 2"}));
  EXPECT_TRUE(stage.events.HasEvent(u"buttonbox"));
  EXPECT_EQ(popups.HeldBox()->Type(), 5);
}

// Each box carries its own closing mark. A notice queued by a box that
// is closing (the options refusing windowed mode) finishes that box and
// opens over the held menu, which comes back after the notice.
TEST_F(PopupManagerTest, ABoxOpenedOverAClosingOneIsSeenAndTheHeldBoxStillReturns) {
  popups.ShowBox(6, {}, false);
  stage.Frame();
  // A script opens the options over the menu and waits on them.
  stage.events.QueueEvent(u"buttonbox", u"5");
  stage.events.QueueEvent(u"tag", u"after");
  stage.events.Update(0.0f);
  ASSERT_EQ(popups.CurrentBox()->Type(), 5);
  stage.Frame();
  popups.OnChar(13);
  ASSERT_TRUE(popups.IsClosing());
  popups.Update(0.1f);
  TakeCalls();
  popups.ShowBox(11, u"resolution", false);
  EXPECT_EQ(TakeCalls(), (Calls{"deleted 5"}));
  EXPECT_EQ(QueuedCommands(stage.events), (Commands{u"tag|after|||"}));  // its word was heard
  CButtonBox* notice = popups.CurrentBox();
  EXPECT_EQ(notice->Type(), 11);
  EXPECT_EQ(notice->Text(), u"Too small");
  EXPECT_FALSE(notice->IsClosing());
  EXPECT_EQ(popups.HeldBox()->Type(), 6);
  stage.Frame();
  EXPECT_TRUE(notice->IsUp());
  popups.OnChar(13);
  stage.Frame();
  EXPECT_EQ(popups.CurrentBox()->Type(), 6);
  EXPECT_TRUE(popups.CurrentBox()->IsShown());
  EXPECT_EQ(popups.HeldBox(), nullptr);
}

TEST_F(PopupManagerTest, KillboxRemovesTheCurrentBoxAtOnceAndTheHeldOneReturns) {
  popups.CloseCurrent();  // nothing to close
  EXPECT_FALSE(popups.IsActive());
  popups.ShowBox(3, {}, false);
  stage.Frame();
  stage.events.QueueEvent(u"cluebox", u"hello");
  stage.events.Update(0.0f);  // the clue box over the players box; the script waits for it
  popups.Update(0.1f);
  ASSERT_EQ(popups.CurrentBox()->Type(), kClueBox);
  popups.CloseCurrent();
  EXPECT_TRUE(popups.IsClosing());
  EXPECT_EQ(popups.CurrentBox()->Alpha(), 0.0f);
  TakeCalls();
  popups.Update(0.001f);
  EXPECT_FALSE(stage.events.IsBusy());  // "cluebox" heard
  ASSERT_EQ(popups.CurrentBox()->Type(), kPlayersBox);
  EXPECT_TRUE(popups.CurrentBox()->IsShown());
  EXPECT_TRUE(popups.IsActive());
  // The command does the same at once, here with the last box.
  stage.events.QueueEvent(u"killbox");
  stage.events.Update(0.0f);
  EXPECT_FALSE(stage.events.IsBusy());
  popups.Update(0.001f);
  EXPECT_EQ(popups.CurrentBox(), nullptr);
  EXPECT_FALSE(popups.IsActive());
  EXPECT_EQ(TakeCalls(), (Calls{"update 3", "deleted 3"}));
}

TEST_F(PopupManagerTest, ClosingANoticeDoesNotEndARunningCluebox) {
  stage.events.QueueEvent(u"cluebox", u"hello");
  stage.events.Update(0.0f);
  ASSERT_EQ(popups.CurrentBox()->Type(), kClueBox);
  popups.ShowBox(9, {}, false);
  stage.Frame();
  popups.OnChar(13);
  stage.Frame();
  EXPECT_TRUE(stage.events.HasEvent(u"cluebox"));
  ASSERT_EQ(popups.CurrentBox()->Type(), kClueBox);
  // No buttons: Enter or Escape closes it.
  stage.Frame();
  popups.OnChar(27);
  stage.Frame();
  EXPECT_FALSE(stage.events.IsBusy());
  EXPECT_FALSE(popups.IsActive());
}

TEST_F(PopupManagerTest, TheNameTakenNoticeComesFirstThenThePlayersBox) {
  popups.ShowBox(3, {}, false);
  stage.Frame();
  popups.ShowBox(2, {}, false);
  stage.Frame();
  popups.SetNameTaken(true);
  popups.OnChar(13);
  stage.Frame();
  EXPECT_FALSE(popups.IsNameTaken());
  CButtonBox* notice = popups.CurrentBox();
  EXPECT_EQ(notice->Type(), kTakenNoticeBox);
  EXPECT_EQ(notice->Text(), u"Taken");
  EXPECT_EQ(notice->ButtonCount(), 1u);
  EXPECT_EQ(popups.HeldBox()->Type(), kPlayersBox);
  stage.Frame();
  popups.OnChar(13);
  stage.Frame();
  EXPECT_EQ(popups.CurrentBox()->Type(), kPlayersBox);
  EXPECT_TRUE(popups.CurrentBox()->IsShown());
}

// A box command waits for its own box only: not for a box the player opens
// over it, and no longer for a held box that another drops.
TEST_F(PopupManagerTest, ABoxCommandHearsOnlyTheBoxItOpened) {
  stage.events.QueueEvent(u"buttonbox", u"3");
  stage.events.Update(0.0f);
  stage.Frame();
  popups.ShowBox(2, {}, false);  // the players box's new player
  stage.Frame();
  popups.OnChar(13);
  stage.Frame();
  ASSERT_EQ(popups.CurrentBox()->Type(), kPlayersBox);
  EXPECT_EQ(QueuedCommands(stage.events), (Commands{u"buttonbox|3|||"}));
  popups.OnChar(27);
  stage.Frame();
  EXPECT_FALSE(stage.events.IsBusy());

  stage.events.QueueEvent(u"buttonbox", u"9");
  stage.events.Update(0.0f);
  popups.ShowBox(10, {}, false);
  EXPECT_TRUE(stage.events.IsBusy());
  popups.ShowBox(12, {}, false);
  EXPECT_EQ(popups.HeldBox()->Type(), 10);
  EXPECT_FALSE(stage.events.IsBusy());
}

TEST_F(PopupManagerTest, PEndsThePauseOnlyOnceTheVeilIsFull) {
  popups.Pause(true);
  EXPECT_TRUE(popups.IsActive());
  EXPECT_TRUE(IsPauseDimming());
  EXPECT_EQ(popups.DimState(), CPopupManager::kDimming);
  EXPECT_EQ(popups.DimAlpha(), 0.0f);
  popups.Update(0.2f);
  EXPECT_FLOAT_EQ(popups.DimAlpha(), 100.0f);
  popups.OnChar('p');
  EXPECT_EQ(popups.DimState(), CPopupManager::kDimming);
  popups.Update(0.3f);
  EXPECT_EQ(popups.DimAlpha(), 224.0f);
  popups.OnChar('x');
  EXPECT_EQ(popups.DimState(), CPopupManager::kDimming);
  popups.OnChar('P');
  EXPECT_EQ(popups.DimState(), CPopupManager::kUndimming);
  popups.Update(0.2f);
  EXPECT_FLOAT_EQ(popups.DimAlpha(), 124.0f);
  EXPECT_TRUE(popups.IsActive());
  popups.Update(0.25f);
  EXPECT_EQ(popups.DimAlpha(), 0.0f);
  EXPECT_EQ(popups.DimState(), CPopupManager::kNoDim);
  EXPECT_FALSE(popups.IsActive());
  EXPECT_FALSE(IsPauseDimming());
  // Lower case too; a pause without the fade is full at once.
  popups.Pause(false);
  EXPECT_EQ(popups.DimAlpha(), 224.0f);
  popups.OnChar('p');
  EXPECT_EQ(popups.DimState(), CPopupManager::kUndimming);
}

// With no box up, the veil's input and drawing touch no box.
TEST_F(PopupManagerTest, AClickOnlyEndsThePauseAndKeysStillReachTheBox) {
  popups.Pause(false);
  popups.OnMouseUp(1, 1);
  popups.OnChar(13);
  popups.Render();
  popups.OnMouseDown(1, 1);
  EXPECT_EQ(popups.DimState(), CPopupManager::kUndimming);
  stage.Frame();
  EXPECT_FALSE(popups.IsActive());

  popups.ShowBox(5, {}, false);
  stage.Frame();
  popups.Pause(false);
  EXPECT_TRUE(popups.IsModal());
  TakeCalls();
  popups.OnMouseDown(450, 480);
  EXPECT_EQ(popups.DimState(), CPopupManager::kUndimming);
  popups.Pause(false);  // no second pause while the first fades out
  EXPECT_EQ(popups.DimState(), CPopupManager::kUndimming);
  stage.Frame();
  popups.Pause(false);
  popups.OnChar(13);  // Enter confirms the box under the veil
  EXPECT_EQ(TakeCalls(), (Calls{"update 5", "key 5 \r"}));
  EXPECT_TRUE(popups.IsClosing());
  stage.Frame();
  // The box has gone but the veil stays, and with it the way out of the pause.
  EXPECT_EQ(popups.CurrentBox(), nullptr);
  EXPECT_EQ(popups.DimState(), CPopupManager::kDimming);
  EXPECT_TRUE(popups.IsActive());
  popups.OnMouseDown(1, 1);
  stage.Frame();
  EXPECT_FALSE(popups.IsActive());
}

TEST_F(PopupManagerTest, NoPauseWhileTheMenuIsCurrentOrHeld) {
  EXPECT_FALSE(popups.IsModal());
  popups.ShowBox(6, {}, false);
  EXPECT_TRUE(popups.IsModal());
  popups.Pause(true);
  EXPECT_EQ(popups.DimState(), CPopupManager::kNoDim);
  popups.ShowBox(17, {}, false);
  EXPECT_TRUE(popups.IsModal());
  popups.Pause(false);
  EXPECT_EQ(popups.DimState(), CPopupManager::kNoDim);
  popups.ShowBox(9, {}, false);  // the menu is dropped
  EXPECT_FALSE(popups.IsModal());
  popups.Pause(false);
  EXPECT_EQ(popups.DimState(), CPopupManager::kDimming);
  EXPECT_TRUE(popups.IsModal());
}

TEST_F(PopupManagerTest, TheVeilAndItsTextLieOverTheBoxes) {
  popups.ShowBox(5, {}, false);
  popups.Pause(true);
  popups.Update(0.3f);
  stage.ui.renderer.calls.clear();
  TakeCalls();
  popups.Render();
  EXPECT_EQ(TakeCalls(), (Calls{"render 5"}));
  const auto& calls = stage.ui.renderer.calls;
  ASSERT_EQ(calls.size(), 2u);
  EXPECT_EQ(calls[0].kind, RecordingRenderer::Call::Kind::Fill);
  EXPECT_EQ(calls[0].colour, 150u << 24);
  // "Paused" in font 4 and colour 0 with the veil's alpha, centred on the screen.
  const auto glyphs = calls[1].Quads();
  ASSERT_EQ(glyphs.size(), 6u);
  EXPECT_FLOAT_EQ(glyphs[0].x0, (1024 - 60) / 2);
  EXPECT_FLOAT_EQ(glyphs[0].y0, (768 - 20) / 2);
  EXPECT_EQ(glyphs[0].colour, 0x96FFFFFFu);
}

}  // namespace
