/*
 * Exercises the system services of an SDL platform: opening addresses, the lock that keeps a
 * second copy of the game from running, clocks, memory, the seed and message boxes. Each test
 * creates its own platform objects and reaches the services through them. Environment variables
 * steer some results, so they are set before the platform is created and put back afterwards.
 */
#include "platform/System.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <thread>

#include "platform/Platform.h"
#include "tests/support/LogCapture.h"
#include "tests/support/ScopedEnvironment.h"
#include "tests/support/TempDir.h"

namespace {

TEST(Urls, OnlyHttpAndHttpsAreOpened) {
  for (const char* good : {"http://example.org/", "https://example.org/play?x=1", "HTTPS://EXAMPLE.ORG"}) {
    EXPECT_TRUE(platform::IsOpenableUrl(good)) << good;
  }
  // An allowed scheme is not enough: an address without a host, with a leading space or with a
  // line break inside is refused as well.
  for (const char* bad : {"", "http://", "file:///etc/passwd", "javascript:alert(1)", "ftp://example.org",
                          "fscommand\\wgame.exe", " https://example.org", "https://example.org/\n; rm -rf ~",
                          "mailto:mayor@example.org"}) {
    EXPECT_FALSE(platform::IsOpenableUrl(bad)) << bad;
  }
  auto platform = platform::CreateSdlPlatform();
  LogCapture log;
  EXPECT_FALSE(platform->Services().system->OpenUrl("file:///etc/passwd"));
  EXPECT_TRUE(log.Contains("address refused"));
}

// The lock lives in $XDG_RUNTIME_DIR; a second holder is told the game runs.
TEST(InstanceLock, ASecondHolderIsRefusedUntilTheFirstLetsGo) {
  TempDir dir;
  const char* old = std::getenv("XDG_RUNTIME_DIR");
  // The value is copied at once, because the pointer from getenv may no longer be valid after
  // setenv. From here on the pointer only tells whether the variable was set at all.
  const std::string saved = old != nullptr ? old : "";
  ::setenv("XDG_RUNTIME_DIR", dir.Path().c_str(), 1);
  auto first = platform::CreateSdlPlatform();
  auto second = platform::CreateSdlPlatform();
  {
    auto& a = *first->Services().system;
    auto& b = *second->Services().system;
    EXPECT_EQ(a.AcquireInstanceLock("Quillhaven"), platform::InstanceLockResult::Acquired);
    EXPECT_TRUE(std::filesystem::exists(dir / "Quillhaven.lock"));
    EXPECT_EQ(b.AcquireInstanceLock("Quillhaven"), platform::InstanceLockResult::AlreadyRunning);
    // Locks go by name, so a different name is free even while the first platform holds its own.
    EXPECT_EQ(b.AcquireInstanceLock("Other Game"), platform::InstanceLockResult::Acquired);
    a.ReleaseInstanceLock();
    EXPECT_EQ(b.AcquireInstanceLock("Quillhaven"), platform::InstanceLockResult::Acquired);
    LogCapture log;
    // The name becomes part of a file name, so an empty one, a parent directory or a slash is
    // turned down, with a result distinct from a lock held elsewhere.
    for (const char* bad : {"", "..", "a/b", "../escape"}) {
      EXPECT_EQ(a.AcquireInstanceLock(bad), platform::InstanceLockResult::Unavailable) << bad;
    }
  }
  if (old != nullptr) {
    ::setenv("XDG_RUNTIME_DIR", saved.c_str(), 1);
  } else {
    ::unsetenv("XDG_RUNTIME_DIR");
  }
}

TEST(SystemServices, ClockMemorySeedAndMessageBox) {
  auto platform = platform::CreateSdlPlatform();
  auto& system = *platform->Services().system;
  const std::uint64_t start = system.Milliseconds();
  std::this_thread::sleep_for(std::chrono::milliseconds(20));
  EXPECT_GE(system.Milliseconds() - start, 20u);
  // The clock counts from a recent start, not from the machine's boot; the lower bound allows a
  // millisecond less than the 20 slept.
  EXPECT_LT(system.Seconds(), 60.0);
  EXPECT_GT(system.Seconds(), 0.019);

  const auto memory = system.QueryMemory();
  ASSERT_TRUE(memory.has_value());
  EXPECT_GT(memory->totalBytes, 0u);
  EXPECT_GT(memory->availableBytes, 0u);

  const std::uint32_t seed = system.RunSeed();
  // The seed must differ from one moment to the next, and the pause gives a millisecond clock time
  // to move on.
  std::this_thread::sleep_for(std::chrono::milliseconds(2));
  EXPECT_NE(system.RunSeed(), seed);

  // The dummy driver has no screen to show a box on: the text goes to stderr
  // and nothing waits for a click.
  testing::internal::CaptureStderr();
  system.ShowMessageBox(u"Error", u"Quillhaven is already running.");
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "Error: Quillhaven is already running.\n");

  const auto screen = system.QueryScreenSize();
  ASSERT_TRUE(screen.has_value());
  EXPECT_GT(screen->width, 0);
}

// A driver that draws where no one sees still runs the game (the tests ask for
// one by name), but a message box on it would wait for a click no one can give.
TEST(SystemServices, HeadlessDriversRunTheGameAndPrintTheirMessages) {
  for (const char* driver : {"dummy", "offscreen"}) {
    ScopedEnvironment environment;
    environment.Set("SDL_VIDEODRIVER", driver);
    // A display address is set too: its presence alone must not turn the printed message into a
    // window.
    environment.Set("DISPLAY", ":0");
    EXPECT_TRUE(platform::DisplayAvailable()) << driver;
    auto platform = platform::CreateSdlPlatform();
    testing::internal::CaptureStderr();
    platform->Services().system->ShowMessageBox(u"Error", u"Out of memory.");
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "Error: Out of memory.\n") << driver;
  }
}

}  // namespace
