/*
 * Sends events, device-loss calls and a full stop through the shell while a pop-up manager exists,
 * and compares what reaches the boxes. SetUp opens the display before it creates the manager.
 * After that the tests show boxes by number, and the recording boxes add a line for what reaches
 * them to the shared BoxCalls list. The last test goes through AppStartUp and Shutdown instead, to
 * see when the manager comes and goes.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/engine/app/ShellFixture.h"
#include "tests/support/RecordingBoxes.h"

namespace {

using platform::Event;
using platform::EventType;
using Calls = std::vector<std::string>;

// The shell with a pop-up manager whose options and menu boxes record what
// reaches them.
class PopupShellTest : public ShellTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    OpenDisplay();
    // Opening the display is logged as well; clearing here leaves only the calls a test causes
    // itself.
    platform_.log.Clear();
    gAppSingletons.popupManager = std::make_unique<CPopupManager>();
  }
  void Send(EventType type, char16_t character = 0) {
    Event event;
    event.type = type;
    event.character = character;
    WndProc(event);
  }
  void MoveMouse(float x, float y) {
    Event move;
    move.type = EventType::MouseMove;
    move.x = x;
    move.y = y;
    WndProc(move);
  }
  // Empties the list as it returns it, so each check sees only the calls made since the one
  // before.
  Calls TakeCalls() { return std::exchange(BoxCalls(), {}); }

  ScopedRecordingBoxes boxes_;
};

TEST_F(PopupShellTest, WhileABoxIsUpItTakesTheButtonAndTheCharactersButNoKeys) {
  Send(EventType::Char, u'a');  // no box: characters go nowhere
  gPopupManager->ShowBox(5, {}, false);
  TakeCalls();
  // The button events below carry no position, so the box gets that of this last move, with the
  // fraction cut rather than rounded: 450.7 becomes 450.
  MoveMouse(450.7f, 480.2f);
  Send(EventType::LeftDown);
  Send(EventType::LeftUp);
  Send(EventType::KeyDown);
  Send(EventType::RightDown);
  Send(EventType::Char, u'q');
  // The whole list is compared, so an entry for the key or the right button would fail the test.
  EXPECT_EQ(TakeCalls(), (Calls{"down 5 450,480", "up 5 450,480", "key 5 q"}));
}

TEST_F(PopupShellTest, LosingTheFocusDimsAtOnceAndShowsItUnlessTheMenuIsUp) {
  gSettings.fullscreen = 0;
  gActive = true;
  Send(EventType::Deactivated);
  EXPECT_EQ(gPopupManager->DimState(), CPopupManager::kDimming);
  EXPECT_EQ(gPopupManager->DimAlpha(), CPopupManager::kFullDim);
  EXPECT_TRUE(PopupBoxActive());
  // No UpdateFrame has run yet, so this picture was drawn while the event itself was handled.
  EXPECT_EQ(platform_.log.Only({"clear", "present"}), (Calls{"clear", "present"}));  // the dimmed picture

  // A click ends the pause; over the in-game menu none starts.
  Send(EventType::LeftDown);
  UpdateFrame(1.0f);
  EXPECT_FALSE(PopupBoxActive());
  gPopupManager->ShowBox(6, {}, false);
  gActive = true;
  Send(EventType::Deactivated);
  EXPECT_EQ(gPopupManager->DimState(), CPopupManager::kNoDim);
}

TEST_F(PopupShellTest, DeviceLossReachesTheCurrentBoxThenTheHeldOne) {
  gPopupManager->ShowBox(6, {}, false);
  gPopupManager->ShowBox(5, {}, false);
  TakeCalls();
  InvalidateDeviceObjects();
  RestoreDeviceObjects();
  // Box 5 was shown over box 6, so 5 is current and 6 is held. The reset keeps this order and does
  // not reverse it.
  EXPECT_EQ(TakeCalls(), (Calls{"lost 5", "lost 6", "reset 5", "reset 6"}));
}

// A box still up at the stop goes with the pop-up manager, after the event
// engine and before the interface manager.
class StopWatchingBox : public CButtonBox {
 public:
  ~StopWatchingBox() override {
    // Looks at the global managers at the moment of deletion, so the text tells which of them
    // still existed.
    BoxCalls().push_back(std::string("deleted with") + (gEventManager != nullptr ? " events" : "") +
                         (gInterfaceManager != nullptr ? " interface" : ""));
  }
};

TEST_F(PopupShellTest, TheStartMakesThePopupManagerAndTheStopDeletesItInItsPlace) {
  // Without this the check for a manager after the start would pass on the one SetUp made.
  gAppSingletons.popupManager.reset();
  const BoxCreator previous =
      SetBoxCreator(5, []() -> std::unique_ptr<CButtonBox> { return std::make_unique<StopWatchingBox>(); });
  gAppSingletons.OpenArchives();
  ASSERT_TRUE(AppStartUp(platform_));
  ASSERT_NE(gPopupManager, nullptr);
  gPopupManager->ShowBox(5, {}, false);
  Shutdown();
  SetBoxCreator(5, previous);
  EXPECT_EQ(gPopupManager, nullptr);
  EXPECT_EQ(TakeCalls(), (Calls{"deleted with interface"}));
}

}  // namespace
