#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/Platform.h"
#include "tests/support/CurrentDirectory.h"
#include "tests/support/ImageWriter.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempDir.h"

namespace {

// The whole display under SDL's dummy video driver, as the tests run.
TEST(SdlPlatform, OpensAWindowAndRendererHeadless) {
  auto platform = platform::CreateSdlPlatform();
  const auto& services = platform->Services();
  ASSERT_NE(services.system, nullptr);
  ASSERT_NE(services.fonts, nullptr);
  EXPECT_EQ(services.window, nullptr);
  ASSERT_TRUE(platform->OpenDisplay({u"Quillhaven", false}));
  ASSERT_NE(services.window, nullptr);
  ASSERT_NE(services.renderer, nullptr);
  EXPECT_FALSE(services.window->IsFullscreen());

  services.renderer->Clear(0xFF336699);
  const auto frame = services.renderer->ReadPixels();
  ASSERT_EQ(frame.width, 1024);
  EXPECT_EQ(frame.At(500, 500), 0xFF336699u);
  EXPECT_EQ(services.renderer->Present(), platform::PresentResult::Ok);

  EXPECT_TRUE(services.window->SetFullscreen(true));
  EXPECT_TRUE(services.window->IsFullscreen());
  EXPECT_TRUE(services.window->SetFullscreen(false));
  EXPECT_FALSE(services.window->IsFullscreen());
  services.window->ShowCursor(false);
  services.window->ConfineCursor(platform::Rect{2, 2, 1022, 766});
  services.window->ConfineCursor(std::nullopt);

  // Without a window manager nothing hands out the focus, so the window
  // starts with it. Events arrive in the game's shape; a quit request
  // destroys the window.
  platform::Event event;
  ASSERT_TRUE(services.window->PollEvent(event));
  EXPECT_EQ(event.type, platform::EventType::Activated);
  while (services.window->PollEvent(event)) {
  }
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  ASSERT_EQ(SDL_PushEvent(&quit), 1);
  ASSERT_TRUE(services.window->WaitEvent(event, 1000));
  EXPECT_EQ(event.type, platform::EventType::Destroy);
  EXPECT_FALSE(services.window->WaitEvent(event, 10));

  EXPECT_TRUE(platform->OpenAudio() || services.audio == nullptr);
  platform->CloseDisplay();
  EXPECT_EQ(services.window, nullptr);
  EXPECT_EQ(services.renderer, nullptr);
}

// The window's icon is looked for beside the program (the current folder); a
// missing or broken one costs a log line and never the window.
TEST(SdlPlatform, AWindowOpensWhateverItsIconFileHolds) {
  const std::vector<std::uint8_t> png = SolidPng(32, 32, 0xFF4F9E46);
  struct Case {
    const char* name;
    std::optional<std::vector<std::uint8_t>> file;  // nothing: no file at all
    const char* logged;                             // nullptr: no icon line
  };
  const Case cases[] = {
      {"a PNG", png, nullptr},
      {"no file", std::nullopt, "window icon quillhaven.png not found beside the program"},
      {"an empty file", std::vector<std::uint8_t>{}, "window icon quillhaven.png is not a readable PNG"},
      {"text", Bytes("not a picture"), "window icon quillhaven.png is not a readable PNG"},
      {"a cut-off PNG", std::vector<std::uint8_t>(png.begin(), png.begin() + static_cast<long>(png.size() / 2)),
       "window icon quillhaven.png is not a readable PNG"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir folder;
    if (c.file) {
      folder.Write("quillhaven.png", *c.file);
    }
    const ScopedCurrentDirectory inFolder(folder.Path());
    LogCapture log;
    auto platform = platform::CreateSdlPlatform();
    ASSERT_TRUE(platform->OpenDisplay({u"Quillhaven", false, "quillhaven.png"}));
    ASSERT_NE(platform->Services().renderer, nullptr);
    platform->Services().renderer->Clear(0xFF336699);
    EXPECT_EQ(platform->Services().renderer->ReadPixels().At(10, 10), 0xFF336699u);
    if (c.logged != nullptr) {
      EXPECT_TRUE(log.Contains(c.logged));
    } else {
      EXPECT_FALSE(log.Contains("window icon"));
    }
  }
}

}  // namespace
