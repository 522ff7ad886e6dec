/*
 * Queues made-up SDL key and text events, reads them back through the platform window as the game
 * would, and compares what arrives with a fixed list. For a key-down the list also holds the route
 * that RouteInput picks, and events then go on to WndProc. The test works through the program's
 * globals (gPlatform, gSettings, gWindowTitle, gActive), so it sets them up first and resets them
 * at the end.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/app/Shell.h"
#include "engine/app/Singletons.h"
#include "engine/core/AppState.h"
#include "platform/Platform.h"
#include "tests/support/ScopedEnvironment.h"
#include "tests/support/SdlKeyEvents.h"
#include "tests/support/TempDir.h"

namespace {

std::string RouteName(InputRoute route) {
  switch (route) {
    case InputRoute::InterfaceKeyDown:
      return "interface";
    case InputRoute::None:
      return "dropped";
    default:
      return "other";
  }
}

// The real window's keys and text, through the shell's window procedure.
TEST(ShellOnSdl, KeysAndTextArriveAsTheGameExpects) {
  TempDir dir;
  ScopedEnvironment env;
  env.Set("XDG_CONFIG_HOME", (dir / "config").string());
  auto sdl = platform::CreateSdlPlatform();
  ASSERT_TRUE(sdl->OpenDisplay({u"Quill Test", false}));
  gPlatform = sdl->Services();
  gWindowTitle = u"Quill Test";
  gSettings.fullscreen = 0;
  platform::Event event;
  // Empties the queue of what opening the window left there, so that the list below holds just the
  // events pushed by the test.
  while (gPlatform.window->PollEvent(event)) {
    WndProc(event);
  }
  ASSERT_TRUE(gActive);

  for (const SDL_Event& sdlEvent : {
           SdlKeyDown(SDLK_BACKSPACE, SDL_SCANCODE_BACKSPACE),
           SdlKeyDown(SDLK_DELETE, SDL_SCANCODE_DELETE),
           SdlKeyDown(SDLK_RETURN, SDL_SCANCODE_RETURN),
           SdlKeyDown(SDLK_ESCAPE, SDL_SCANCODE_ESCAPE, KMOD_NONE, true),
           SdlKeyDown(SDLK_a, SDL_SCANCODE_A, KMOD_NONE, true),
           SdlKeyDown(SDLK_F1, SDL_SCANCODE_F1),
           SdlKeyDown(SDLK_RETURN, SDL_SCANCODE_RETURN, KMOD_LALT),
           SdlKeyDown(SDLK_RETURN, SDL_SCANCODE_RETURN, KMOD_LALT, true),
           SdlKeyDown(SDLK_q, SDL_SCANCODE_Q, KMOD_RALT),  // AltGr types
           SdlTextInput("@"),
       }) {
    SDL_Event copy = sdlEvent;
    ASSERT_EQ(SDL_PushEvent(&copy), 1);
  }
  std::vector<std::string> seen;
  while (gPlatform.window->PollEvent(event)) {
    if (event.type == platform::EventType::KeyDown) {
      // The route is taken before WndProc handles the event, because handling may change the state
      // that routing looks at.
      seen.push_back("key " + std::to_string(event.key) + " " + RouteName(RouteInput(event, PopupBoxActive())));
    } else if (event.type == platform::EventType::Char) {
      seen.push_back("char " + std::to_string(event.character));
    } else if (event.type == platform::EventType::ToggleFullscreen) {
      seen.push_back("toggle");
    }
    WndProc(event);
  }
  // Backspace gives a key and a character, while Delete arrives as key 8 without one. The repeated
  // Escape and A are dropped as keys, yet Escape still gives char 27. F1 and the repeated
  // Alt+Enter leave no entry, and "@" is char 64.
  EXPECT_EQ(seen, (std::vector<std::string>{"key 8 interface", "char 8", "key 8 interface", "key 13 interface",
                                            "char 13", "key 27 dropped", "char 27", "key 65 dropped", "toggle",
                                            "key 81 interface", "char 64"}));
  // Alt+Enter held down switched once.
  EXPECT_EQ(gSettings.fullscreen, 1);
  EXPECT_TRUE(gPlatform.window->IsFullscreen());

  sdl->CloseDisplay();
  gPlatform = {};
  gSettings = {};
  gWindowTitle.clear();
  gActive = false;
}

}  // namespace
