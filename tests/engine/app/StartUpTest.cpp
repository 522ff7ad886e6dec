/*
 * Runs whole games through WinMain on a recording platform and compares the log of platform calls,
 * from the instance lock to the launches at exit. Most tests arrange files and platform answers
 * first, then run a few frames or close at once. Others call one step directly, such as
 * RunExitLaunches, ShowErrorBox or ReadWindowTitle, and for platform calls must then hand over
 * gPlatform themselves. Loops that run the game several times use a new platform and call
 * ResetShellState for each case, since the fixture resets the state only around the whole test.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/resources/WideText.h"
#include "engine/script/EventManager.h"
#include "engine/script/Random.h"
#include "engine/ui/Dialogue.h"
#include "tests/engine/app/ShellFixture.h"
#include "tests/support/EventQueueText.h"
#include "tests/support/LogCapture.h"

namespace {

namespace fs = std::filesystem;
using Calls = std::vector<std::string>;

constexpr std::string_view kShortcut = "[InternetShortcut]\r\nURL=https://example.org/play\r\n";

TEST_F(ShellTest, NormalStartRunsFramesAndStopsInOrder) {
  dir_.Write("play.url", kShortcut);
  RunGame(2);
  // The log is compared whole, so an extra, missing or moved call fails as well.
  const Calls expected = {
      "lock Quill Test", "memory", "screen",
      "display Quill Test fullscreen",  // fullscreen unless the settings say otherwise
      "audio",
      "cursor shown",  // the start's cursor update comes before activation
      "seed", "confine 2,2,1022,766",
      // Waiting until the window is active, then two frames.
      "wait", "confine 2,2,1022,766", "cursor hidden", "clear", "present", "clear", "present",
      // The stop.
      "confine none", "unlock", "close display", "close audio", "url https://example.org/play"};
  EXPECT_EQ(platform_.log.Calls(), expected);
  EXPECT_EQ(gWindowTitle, u"Quill Test");
  EXPECT_EQ(platform_.renderer.clears, (std::vector<std::uint32_t>{0x01000000, 0x01000000}));
  // Nothing is left behind for a later start.
  EXPECT_EQ(gArchiveManager, nullptr);
  EXPECT_EQ(gEventManager, nullptr);
  EXPECT_EQ(gVariableStore, nullptr);
  EXPECT_EQ(gDialogue, nullptr);
  EXPECT_EQ(gPlatform.system, nullptr);
}

TEST_F(ShellTest, DeviceLimitsAreReadWhenTheDisplayOpens) {
  // The limits are checked during a frame, while the display is open. RunGame chains its own close
  // onto this hook, so the hook must be set before it.
  platform_.renderer.onPresent = [](int) {
    EXPECT_EQ(gMaxTextureWidth, 1024);
    EXPECT_EQ(gMaxTextureHeight, 1024);
    EXPECT_EQ(gMaxPointSize, 32.0f);
  };
  RunGame(1);
}

// Refusals before the display opens: a box, nothing opened, no exit launches.
TEST_F(ShellTest, RefusedStartsShowTheirBoxAndLaunchNothing) {
  struct Case {
    const char* name;
    platform::InstanceLockResult lock;
    std::optional<platform::MemoryStatus> memory;
    std::string box;
  };
  // Memory is given as total, then available. The second instance gets 1 and 1, so that only the
  // lock can refuse it; each of the others has a zero in at least one place.
  const Case cases[] = {
      {"second instance", platform::InstanceLockResult::AlreadyRunning, platform::MemoryStatus{1, 1},
       "box Oops|Already running"},
      {"no memory at all", platform::InstanceLockResult::Acquired, platform::MemoryStatus{0, 0}, "box Oops|No memory"},
      {"none available", platform::InstanceLockResult::Acquired, platform::MemoryStatus{1 << 20, 0},
       "box Oops|No memory"},
      {"no total", platform::InstanceLockResult::Acquired, platform::MemoryStatus{0, 1 << 20}, "box Oops|No memory"},
  };
  dir_.Write("play.url", kShortcut);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FakePlatform platform;
    platform.system.lockResult = c.lock;
    platform.system.memory = c.memory;
    // A refused start returns 0, just like a normal end.
    EXPECT_EQ(WinMain(platform), 0);
    EXPECT_EQ(platform.log.Count(c.box), 1u);
    EXPECT_TRUE(platform.log.Only({"display", "audio", "url"}).empty());
    EXPECT_EQ(gArchiveManager, nullptr);
    ResetShellState();
  }
}

TEST_F(ShellTest, UnknownMemoryOrNoLockStillStarts) {
  // Unknown memory is not the same as zero memory, which is refused above.
  platform_.system.memory = std::nullopt;
  platform_.system.lockResult = platform::InstanceLockResult::Unavailable;
  RunGame(1);
  EXPECT_EQ(platform_.renderer.presents, 1);
  EXPECT_TRUE(platform_.log.Only({"box"}).empty());
}

TEST_F(ShellTest, WindowedStartOnASmallScreenGoesFullscreenAndSaysSo) {
  struct Case {
    int width;
    int height;
    bool fullscreen;
  };
  // To stay windowed the screen must be larger than 1024 by 768 both ways: 1280x768 fails on the
  // height, 1024x1024 on the width, and only 1280x1024 passes.
  for (const Case c : {Case{1024, 768, true}, Case{1280, 768, true}, Case{1024, 1024, true},
                       Case{1280, 1024, false}}) {
    SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
    // Written again for each case, because a run that was forced to fullscreen leaves Fullscreen=1
    // in the file.
    dir_.Write("config/varnock/Quill Test/settings.ini", "Fullscreen=0\n");
    FakePlatform platform;
    platform.system.screen = platform::ScreenSize{c.width, c.height};
    // With the close already queued, the run ends without needing a frame.
    platform.window.Push(platform::EventType::Destroy);
    WinMain(platform);
    EXPECT_EQ(platform.log.Count("box Oops|Screen too small"), c.fullscreen ? 1u : 0u);
    EXPECT_EQ(platform.log.Count(c.fullscreen ? "display Quill Test fullscreen" : "display Quill Test windowed"),
              1u);
    EXPECT_NE(ReadText(SettingsFile()).find(c.fullscreen ? "Fullscreen=1" : "Fullscreen=0"), std::string::npos);
    ResetShellState();
  }
}

TEST_F(ShellTest, FailedDeviceShowsError6AndStillRunsTheExitLaunches) {
  dir_.Write("play.url", kShortcut);
  platform_.displayOpens = false;
  EXPECT_EQ(WinMain(platform_), 0);
  // Unlike the refusals above, this start got as far as the display, so the stop still closes both
  // devices and opens the shortcut. There is no "audio" entry: sound is not opened after the
  // display has failed.
  const Calls expected = {"lock Quill Test",    "memory",       "screen",
                          "display Quill Test fullscreen", "box Oops|No graphics", "unlock",
                          "close display",      "close audio",  "url https://example.org/play"};
  EXPECT_EQ(platform_.log.Calls(), expected);
}

TEST_F(ShellTest, WithoutSoundDeviceTheGameRunsSilent) {
  for (const bool opens : {true, false}) {
    SCOPED_TRACE(opens ? "sound" : "silent");
    FakePlatform platform;
    platform.audioOpens = opens;
    int frames = 0;
    platform.renderer.onPresent = [&](int presented) {
      ++frames;
      // Without a device the game sees a null audio service and has no sound manager, so code that
      // plays sound must allow for both.
      EXPECT_EQ(gPlatform.audio, opens ? &platform.audio : nullptr);
      EXPECT_EQ(gSoundManager != nullptr, opens);
      if (presented == 2) {
        platform.window.Push(platform::EventType::Destroy);
      }
    };
    platform.window.Push(platform::EventType::Activated);
    WinMain(platform);
    // The checks above sit in the frame hook; this count proves that they ran.
    EXPECT_EQ(frames, 2);
    ResetShellState();
  }
}

TEST_F(ShellTest, TheStartScriptShowsTheSplashWhenThereIsOne) {
  gPlatform = platform_.Services();
  gAppSingletons.OpenArchives();
  // Started by hand rather than through WinMain, so the queue can be read before a frame takes
  // commands from it.
  ASSERT_TRUE(AppStartUp(platform_));
  EXPECT_EQ(QueuedCommands(*gEventManager),
            (std::vector<std::u16string>{u"scene|mainmenu|||", u"wait|1.5|||", u"action|player|||", u"fade|in|||"}));
  Shutdown();

  // Either picture is enough, and the case of folder and file name does not matter.
  for (const char* splash : {"fsdata/splash1.jpg", "FSDATA/Splash2.JPG"}) {
    SCOPED_TRACE(splash);
    dir_.Write(splash, "jpeg");
    ASSERT_TRUE(AppStartUp(platform_));
    EXPECT_EQ(QueuedCommands(*gEventManager),
              (std::vector<std::u16string>{u"scene|splash|||", u"wait|1.5|||", u"fade|in|||"}));
    Shutdown();
    // Takes the picture away again, so that the next round depends on its own file alone.
    fs::remove_all(dir_.Path() / fs::path(splash).parent_path());
  }
}

TEST_F(ShellTest, TheFirstScreenFadesInFromBlackOnceTheStartScriptGetsThere) {
  // 10 ms a frame; each frame's veil is the last black fill it drew.
  std::vector<int> veils;
  platform_.renderer.onPresent = [this, &veils](int) {
    platform_.system.milliseconds += 10;
    int veil = 0;
    // The last fill that starts left of and above the screen counts. Its top byte is the alpha, so
    // an alpha of 0xFF gives 255; a frame without such a fill counts as 0.
    for (const auto& call : platform_.renderer.calls) {
      if (call.kind == RecordingRenderer::Call::Kind::Fill && call.x1 < 0 && call.y1 < 0) {
        veil = static_cast<int>(call.colour >> 24);
      }
    }
    // Otherwise a later frame without a fill would still find the veil of an earlier one.
    platform_.renderer.calls.clear();
    veils.push_back(veil);
    // The end of the fade closes the game; the thousand frames below are only an upper limit.
    if (gInterfaceManager->GetFadeDirection() == FadeDirection::kNone) {
      platform_.window.Push(platform::EventType::Destroy);
    }
  };
  RunGame(1000);
  ASSERT_GT(veils.size(), 32u);
  // Black through the 1.5 seconds of the wait, then 32 steps down to clear.
  const auto black = std::count(veils.begin(), veils.end(), 255);
  // 1.5 seconds at 10 ms a frame are 150 frames; up to four more are allowed around the wait.
  EXPECT_GE(black, 150);
  EXPECT_LE(black, 154);
  EXPECT_EQ(veils.size(), static_cast<size_t>(black) + 32u);
  // Each step takes 8 off: 255 - 8 = 247 after the first, 255 - 31 * 8 = 7 after the 31st. The
  // 32nd would fall below zero and ends at 0.
  EXPECT_EQ(veils[veils.size() - 32], 247);
  EXPECT_EQ(veils[veils.size() - 2], 7);
  EXPECT_EQ(veils.back(), 0);
}

TEST_F(ShellTest, TheRandomSeedComesFromThePlatform) {
  // Nothing of the start draws yet, so the next draw is the seed's first.
  platform_.system.seed = 77;
  RunGame(1);
  const int drawn = Random();
  // Seeding again with the same number must repeat the draw, which holds only if the start used 77
  // and drew nothing after it.
  SeedRandom(77);
  EXPECT_EQ(Random(), drawn);
  EXPECT_EQ(platform_.log.Count("seed"), 1u);
}

TEST_F(ShellTest, OnlyAPlainDebugLogIsRemoved) {
  // Upper case here and lower case below: the name is matched without regard to case.
  dir_.Write("DEBUG.LOG", "old trace");
  RunGame(1);
  EXPECT_FALSE(fs::exists(dir_ / "DEBUG.LOG"));

  // A folder of that name, or a link to another file, stays as it is.
  ResetShellState();
  fs::create_directory(dir_ / "debug.log");
  {
    // RunGame left its closing hook on the fixture's platform, so this run gets one of its own.
    FakePlatform platform;
    platform.window.Push(platform::EventType::Destroy);
    WinMain(platform);
  }
  EXPECT_TRUE(fs::is_directory(dir_ / "debug.log"));
  fs::remove(dir_ / "debug.log");

  ResetShellState();
  dir_.Write("elsewhere.txt", "keep");
  fs::create_symlink(dir_ / "elsewhere.txt", dir_ / "debug.log");
  {
    FakePlatform platform;
    platform.window.Push(platform::EventType::Destroy);
    WinMain(platform);
  }
  // Asks about the link itself; the next check makes sure that its target was not deleted through
  // it.
  EXPECT_TRUE(fs::is_symlink(dir_ / "debug.log"));
  EXPECT_TRUE(fs::exists(dir_ / "elsewhere.txt"));
}

TEST_F(ShellTest, ExitLaunchesOpenOnlyTheShortcutsAddress) {
  struct Case {
    const char* content;
    Calls urls;
  };
  // The key matches in any case and the first one wins, so /a is opened and /b is not. The second
  // shortcut has another key in front and no line end after the address; the third has no address
  // and opens nothing.
  const Case cases[] = {
      {"[InternetShortcut]\nurl=https://example.org/a\nURL=https://example.org/b\n", {"url https://example.org/a"}},
      {"[InternetShortcut]\r\nIconIndex=0\r\nURL=http://example.org/c", {"url http://example.org/c"}},
      {"[InternetShortcut]\nIconFile=x\n", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.content);
    dir_.Write("Play.URL", c.content);
    gPlatform = platform_.Services();
    platform_.log.Clear();
    RunExitLaunches();
    EXPECT_EQ(platform_.log.Only({"url"}), c.urls);
  }
  // The address is handed to the platform, which opens nothing but http and https.
  dir_.Write("Play.URL", "URL=file:///etc/passwd\n");
  platform_.log.Clear();
  RunExitLaunches();
  // RunExitLaunches passes the address on unfiltered, so the refusal of other schemes has to stay
  // in the platform.
  EXPECT_EQ(platform_.log.Only({"url"}), Calls{"url file:///etc/passwd"});
  EXPECT_FALSE(platform::IsOpenableUrl("file:///etc/passwd"));
}

TEST_F(ShellTest, TheWindowsLauncherIsNotStarted) {
  dir_.Write("fscommand/wgame.exe", "MZ");
  gPlatform = platform_.Services();
  LogCapture log;
  RunExitLaunches();
  // The file only leads to a log message; the platform is not called at all.
  EXPECT_TRUE(platform_.log.Calls().empty());
  EXPECT_TRUE(log.Contains("Windows program"));
}

TEST_F(ShellTest, ErrorBoxesFallBackToBuiltInTexts) {
  gPlatform = platform_.Services();
  {
    // The texts can be found only while this object lives; the call after the block has none.
    CArchiveManager archives("data");
    ShowErrorBox(u"error1", u"nothing");
    // Keys are matched without regard to case, for the title and the message alike.
    ShowErrorBox(u"ERROR1", u"Error6");
  }
  ShowErrorBox(u"error1", u"error6");  // no archives: no texts at all
  // An unknown key gives the built-in message under the title from the texts. Without archives the
  // title falls back too, to "Error", and even error6 is unknown.
  EXPECT_EQ(platform_.log.Calls(),
            (Calls{"box Oops|Invalid error message", "box Oops|No graphics", "box Error|Invalid error message"}));
}

TEST_F(ShellTest, TheTitleComesFromTheInterfaceTexts) {
  // Replaces the fixture's texts. A filled override column wins over the text column, so
  // "Override" is taken and not "Plain".
  WriteArchive(dir_, "text", {{u"text\\interface.txt", Utf16TextFile(u"key\ttext\r\nTITLE\tPlain\tOverride\r\n")}});
  {
    CArchiveManager archives("data");
    std::u16string title;
    ReadWindowTitle(title);
    EXPECT_EQ(title, u"Override");
  }
  std::u16string kept = u"kept";
  // When no title is found the argument keeps its value, so a caller can set a default beforehand.
  ReadWindowTitle(kept);  // no archives
  EXPECT_EQ(kept, u"kept");
}

TEST_F(ShellTest, TheTitleNamesTheLockAndTheSettingsFolderSafely) {
  // This table has no override column, so the title comes from the text column.
  WriteArchive(dir_, "text", {{u"text\\interface.txt", Utf16TextFile(u"key\ttext\r\ntitle\t../Quill\\Test\r\n")}});
  platform_.window.Push(platform::EventType::Destroy);
  WinMain(platform_);
  EXPECT_EQ(platform_.log.Calls().front(), "lock QuillTest");
  EXPECT_EQ(platform_.log.Count("display ../Quill\\Test fullscreen"), 1u);  // the window shows it as it is
  gWindowTitle = u"../Quill\\Test";
  ASSERT_TRUE(SaveSettings());
  // The folder name loses the dots and separators too, so "../" in a title cannot lead out of
  // config/varnock.
  EXPECT_TRUE(fs::exists(dir_ / "config/varnock/QuillTest/settings.ini"));
}

TEST(WindowTitle, FileNamesLoseSeparatorsControlsAndLeadingDots) {
  // Dots are judged after the separators are gone: "./../up" becomes "...up" and then "up". Dots
  // inside or at the end stay, and a title of dots alone leaves an empty name.
  const std::pair<std::u16string_view, std::u16string_view> cases[] = {
      {u"Quillhaven", u"Quillhaven"}, {u"..", u""},          {u"a/b\\c", u"abc"},
      {u".hidden", u"hidden"},        {u"x\ty\u0085z", u"xyz"}, {u"./../up", u"up"},
      {u"Mid.dle.", u"Mid.dle."},     {u"", u""},
  };
  for (const auto& [title, name] : cases) {
    EXPECT_EQ(TitleForFileNames(title), name) << ToUtf8(title);
  }
}

}  // namespace
