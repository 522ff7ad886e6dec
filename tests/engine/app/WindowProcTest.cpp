/*
 * Feeds hand-made platform events into the window procedure and checks what they leave behind: the
 * game's global state, the recorded platform calls and the input handed to the interface. The
 * routing table is tested by itself through RouteInput, with no fixture. The other tests share a
 * fixture that opens a display and then empties the call log, so an expected log holds only what
 * the test itself caused. Handlers act on globals such as gActive and gSettings as they stand, so
 * the order of assignments and events matters.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/sound/SoundManager.h"
#include "tests/engine/app/ShellFixture.h"
#include "tests/support/InputRecordingMode.h"
#include "tests/support/InterfaceStage.h"
#include "tools/lib/WaveWriter.h"

namespace {

using platform::Event;
using platform::EventType;
using Calls = std::vector<std::string>;

// Sets no position; a test that needs one fills in x and y afterwards.
Event Make(EventType type, std::uint16_t key = 0, bool repeat = false) {
  Event event;
  event.type = type;
  event.key = key;
  event.repeat = repeat;
  return event;
}

TEST(InputRouting, EachInputGoesWhereTheTableSays) {
  struct Case {
    Event event;
    InputRoute withoutBox;
    InputRoute withBox;
  };
  // The two result columns differ by whether a box is open. Where a keystroke arrives as both
  // KeyDown and Char, only the KeyDown is taken without a box and only the Char with one, so it
  // acts once in either state. The right button goes to the interface in both.
  const Case cases[] = {
      {Make(EventType::KeyDown, 'A'), InputRoute::InterfaceKeyDown, InputRoute::None},
      {Make(EventType::KeyDown, 8), InputRoute::InterfaceKeyDown, InputRoute::None},
      {Make(EventType::KeyDown, 'A', true), InputRoute::None, InputRoute::None},  // held keys count once
      {Make(EventType::Char, 'a'), InputRoute::None, InputRoute::PopupChar},
      {Make(EventType::Char, 8, true), InputRoute::None, InputRoute::PopupChar},
      {Make(EventType::LeftDown), InputRoute::InterfaceMouseDown, InputRoute::PopupMouseDown},
      {Make(EventType::LeftUp), InputRoute::InterfaceMouseUp, InputRoute::PopupMouseUp},
      {Make(EventType::RightDown), InputRoute::InterfaceRightMouseDown, InputRoute::InterfaceRightMouseDown},
      {Make(EventType::MouseMove), InputRoute::None, InputRoute::None},
      {Make(EventType::ToggleFullscreen), InputRoute::None, InputRoute::None},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.event.type));
    EXPECT_EQ(RouteInput(c.event, false), c.withoutBox);
    EXPECT_EQ(RouteInput(c.event, true), c.withBox);
  }
}

class WindowProcTest : public ShellTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    OpenDisplay();
    // Cleared last, so that calls logged while the display opens stay out of the expected lists.
    platform_.log.Clear();
  }
  void Send(EventType type) { WndProc(Make(type)); }
};

TEST_F(WindowProcTest, TheWindowsDestructionEndsTheLoop) {
  Send(EventType::Destroy);
  EXPECT_FALSE(gRunning);
}

TEST_F(WindowProcTest, MouseMovesStoreTheLogicalPosition) {
  // Both values are exact in binary, so EXPECT_EQ can compare them; their fractions show that the
  // position is stored unrounded.
  Event move = Make(EventType::MouseMove);
  move.x = 511.5f;
  move.y = 2.25f;
  WndProc(move);
  EXPECT_EQ(gMouseX, 511.5f);
  EXPECT_EQ(gMouseY, 2.25f);
}

TEST_F(WindowProcTest, ActivationConfinesTheMouseAndResetsTheClock) {
  // 3000 ms become 3.0 s. Both now and last take that value, so the time before the activation
  // does not count as elapsed.
  platform_.system.milliseconds = 3'000;
  Send(EventType::Activated);
  EXPECT_TRUE(gActive);
  EXPECT_EQ(gFrameClock.now, 3.0);
  EXPECT_EQ(gFrameClock.last, 3.0);
  Send(EventType::Deactivated);
  EXPECT_FALSE(gActive);
  // Of the three events only the fullscreen activation confines the mouse. The deactivation and
  // the windowed activation each log a release, hence two "confine none" entries.
  gSettings.fullscreen = 0;
  Send(EventType::Activated);
  EXPECT_EQ(platform_.log.Only({"confine"}),
            (Calls{"confine 2,2,1022,766", "confine none", "confine none"}));
}

TEST_F(WindowProcTest, SoundsHoldInTheBackgroundAndComeBackAtTheCurrentVolume) {
  std::vector<std::uint8_t> samples(4000, 0);
  WriteArchive(dir_, "sounds", {{u"sounds\\music\\theme.wav", PcmWaveFile(1, 22050, 16, samples)}});
  CArchiveManager archives("data");
  CSoundManager sounds;
  ASSERT_EQ(sounds.Init(&platform_.audio), 0);
  ASSERT_TRUE(sounds.Play(u"sounds\\music\\theme.wav", true, nullptr));
  // The reference is held across both switches, so the checks below rely on the channel keeping
  // the same voice object while the game is in the background.
  const platform::IVoice& voice = *sounds.Channel(0).voice;
  Send(EventType::Activated);
  Send(EventType::Deactivated);
  EXPECT_FALSE(voice.IsPlaying());
  // Changed while the sound is held: the activation must apply level 3, not the volume the voice
  // had when it stopped.
  gSettings.music = 3;
  Send(EventType::Activated);
  EXPECT_TRUE(voice.IsPlaying());
  EXPECT_TRUE(voice.IsLooping());
  EXPECT_EQ(voice.Volume(), VolumeOfLevel(3));
}

TEST_F(WindowProcTest, TheGameHidesTheSystemCursorWhereItDrawsItsOwn) {
  // Inactive: the system's cursor.
  Send(EventType::MouseLeft);
  EXPECT_TRUE(gMouseOutside);
  Send(EventType::MouseEntered);
  EXPECT_FALSE(gMouseOutside);
  Send(EventType::Activated);
  Send(EventType::MouseLeft);  // fullscreen: always the game's cursor
  gSettings.fullscreen = 0;
  Send(EventType::MouseMove);  // windowed and outside: the system's
  Send(EventType::MouseEntered);
  Send(EventType::MouseMove);
  // A minimised window gets the system's cursor although the mouse last counted as inside.
  platform_.window.minimised = true;
  Send(EventType::MouseMove);
  // Each of the eight events logs one entry, in the order sent. Changing the fullscreen setting or
  // the minimised flag logs nothing by itself; the next event picks it up.
  EXPECT_EQ(platform_.log.Only({"cursor"}),
            (Calls{"cursor shown", "cursor shown", "cursor hidden", "cursor hidden", "cursor shown", "cursor hidden",
                   "cursor hidden", "cursor shown"}));
}

TEST_F(WindowProcTest, TheMouseAndKeysReachTheInterfaceInWholePixels) {
  gAppSingletons.interfaceManager = std::make_unique<CInterfaceManager>();
  std::vector<std::string> calls;
  InputRecordingMode mode(calls);
  Event move = Make(EventType::MouseMove);
  move.x = 12.75f;
  move.y = 30.5f;
  WndProc(move);
  // Button events made by Send carry no position, so the 12,30 comes from the move before them.
  // 12.75 becomes 12 and not 13: the fraction is cut off.
  Send(EventType::LeftDown);
  Send(EventType::LeftUp);
  Send(EventType::RightDown);
  WndProc(Make(EventType::KeyDown, 'A'));
  WndProc(Make(EventType::KeyDown, 'A', true));  // held: counts once
  WndProc(Make(EventType::KeyDown, 8));
  Send(EventType::Char);  // characters are for the boxes
  EXPECT_EQ(calls, (Calls{"down 12,30", "up 12,30", "right 12,30", "key 65", "key 8"}));
}

// Windowed, the system's cursor shows over the frame and the game's cursor
// inside; never both, and the game draws none where the system's shows.
TEST_F(WindowProcTest, TheSystemCursorOutsideTheGamesCursorInside) {
  // The archive has to be on disk before OpenArchives.
  WriteArchive(dir_, "interface", CursorImages());
  gAppSingletons.OpenArchives();
  gAppSingletons.textureManager = std::make_unique<CTextureManager>();
  gAppSingletons.interfaceManager = std::make_unique<CInterfaceManager>();
  CScene scene;
  gCurrentScene = &scene;
  gSettings.fullscreen = 0;
  Send(EventType::Activated);
  struct Step {
    EventType event;
    const char* cursor;
    bool gameCursorDrawn;
  };
  for (const Step step : {Step{EventType::MouseMove, "cursor hidden", true},
                          Step{EventType::MouseLeft, "cursor shown", false},
                          Step{EventType::MouseEntered, "cursor hidden", true}}) {
    platform_.log.Clear();
    Send(step.event);
    UpdateFrame(0.01f);
    // The scene is empty, so the one quad that can appear after the clear is the game's cursor.
    RenderFrame();
    Calls expected = {step.cursor, "clear"};
    if (step.gameCursorDrawn) {
      expected.push_back("quad");
    }
    EXPECT_EQ(platform_.log.Calls(), expected);
  }
  // The scene lives on this test's stack, so the global must let go of it before the test returns.
  gCurrentScene = nullptr;
}

TEST_F(WindowProcTest, AnInactiveWindowedGameRepaintsItsLastPicture) {
  struct Case {
    bool active;
    int fullscreen;
    bool repaints;
  };
  for (const Case c : {Case{false, 0, true}, Case{false, 1, false}, Case{true, 0, false}}) {
    platform_.log.Clear();
    gActive = c.active;
    gSettings.fullscreen = c.fullscreen;
    Send(EventType::Paint);
    const Calls expected = c.repaints ? Calls{"clear", "present"} : Calls{};
    EXPECT_EQ(platform_.log.Calls(), expected);
  }
  // A present that finds the device lost marks it for recovery.
  platform_.renderer.lost = true;
  // The last row left the game active and windowed. Making it inactive again meets the condition
  // for a repaint, without which no present would discover the lost device.
  gActive = false;
  Send(EventType::Paint);
  EXPECT_TRUE(gDeviceLost);
}

TEST_F(WindowProcTest, EveryHandlerCopesWithoutWindowOrSingletons) {
  // Closing the display alone is not enough: gPlatform is fetched again so that the handlers see
  // the services without it.
  platform_.CloseDisplay();
  gPlatform = platform_.Services();
  platform_.log.Clear();
  // Destroy is left out because it would clear gRunning, which is expected to stay true below.
  for (const EventType type :
       {EventType::KeyDown, EventType::Char, EventType::ToggleFullscreen, EventType::MouseMove, EventType::LeftDown,
        EventType::LeftUp, EventType::RightDown, EventType::MouseLeft, EventType::MouseEntered,
        EventType::Activated, EventType::Deactivated, EventType::Paint}) {
    Send(type);
  }
  UpdateFrame(0.1f);
  RenderFrame();
  // Set by hand so that RecoverLostDevice is called with a loss pending but nothing to recover.
  gDeviceLost = true;
  RecoverLostDevice();
  Shutdown();
  EXPECT_TRUE(gRunning);
  EXPECT_EQ(gSettings.fullscreen, 1);
  EXPECT_EQ(platform_.log.Calls(), Calls{"unlock"});
}

}  // namespace
