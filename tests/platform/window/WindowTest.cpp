#include <gtest/gtest.h>

#include <SDL.h>

#include "platform/Platform.h"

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

}  // namespace
