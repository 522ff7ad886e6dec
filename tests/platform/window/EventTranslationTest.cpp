/*
 * Feeds single SDL events to TranslateEvent and checks the game events that come out, their number
 * and order included. One SDL event may give none, one or several: an ignored key gives nothing,
 * while Backspace gives a key press followed by a character. The tests thereby fix which keys the
 * game knows, how text is split into units, what the left Alt changes and which window events
 * matter.
 */
#include "platform/sdl/SdlEvents.h"

#include <gtest/gtest.h>

#include <vector>

#include "tests/support/SdlKeyEvents.h"

namespace {

using platform::Event;
using platform::EventType;

// Starts from an empty queue on each call, so the result holds just what this one event produced,
// in order.
std::vector<Event> Translate(const SDL_Event& event) {
  std::deque<Event> out;
  platform::sdl::TranslateEvent(event, out);
  return {out.begin(), out.end()};
}

TEST(EventTranslation, GameKeysAndTheirCodes) {
  struct Case {
    SDL_Keycode sym;
    SDL_Scancode scancode;
    std::uint16_t code;
  };
  const Case cases[] = {
      {SDLK_ESCAPE, SDL_SCANCODE_ESCAPE, 27},     {SDLK_RETURN, SDL_SCANCODE_RETURN, 13},
      {SDLK_KP_ENTER, SDL_SCANCODE_KP_ENTER, 13}, {SDLK_SPACE, SDL_SCANCODE_SPACE, 32},
      {SDLK_BACKSPACE, SDL_SCANCODE_BACKSPACE, 8}, {SDLK_DELETE, SDL_SCANCODE_DELETE, 8},
      {SDLK_0, SDL_SCANCODE_0, '0'},              {SDLK_7, SDL_SCANCODE_7, '7'},
      // Digits by position: the French top row gives "&" on the 1 key.
      {SDLK_AMPERSAND, SDL_SCANCODE_1, '1'},      {SDLK_p, SDL_SCANCODE_P, 'P'},
      // Letters by the layout: on AZERTY the key at Q's place is A.
      {SDLK_a, SDL_SCANCODE_Q, 'A'},              {SDLK_z, SDL_SCANCODE_Z, 'Z'},
  };
  for (const Case& c : cases) {
    const auto events = Translate(SdlKeyDown(c.sym, c.scancode));
    // At least one rather than exactly one, since Return, Escape and Backspace add a character
    // event after the key press.
    ASSERT_GE(events.size(), 1u) << c.code;
    EXPECT_EQ(events[0].type, EventType::KeyDown);
    EXPECT_EQ(events[0].key, c.code);
    EXPECT_FALSE(events[0].repeat);
  }
  // Keys outside the game's set are dropped altogether, the keypad 5 among them although the
  // digits of the main row count.
  for (const SDL_Keycode other : {SDLK_F1, SDLK_TAB, SDLK_LEFT, SDLK_KP_5, SDLK_LSHIFT}) {
    EXPECT_TRUE(Translate(SdlKeyDown(other, SDL_GetScancodeFromKey(other))).empty()) << other;
  }
}

TEST(EventTranslation, ControlKeysAlsoTypeTheirCharacterEvenWhenRepeated) {
  for (const auto& [sym, scancode, unit] : {std::tuple{SDLK_BACKSPACE, SDL_SCANCODE_BACKSPACE, u'\b'},
                                            std::tuple{SDLK_RETURN, SDL_SCANCODE_RETURN, u'\r'},
                                            std::tuple{SDLK_ESCAPE, SDL_SCANCODE_ESCAPE, char16_t{27}}}) {
    // The last argument marks the press as an automatic repeat. Holding Backspace must go on
    // deleting, so the character follows each repeat, always after its key event.
    const auto events = Translate(SdlKeyDown(sym, scancode, KMOD_NONE, true));
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0].type, EventType::KeyDown);
    EXPECT_TRUE(events[0].repeat);
    EXPECT_EQ(events[1].type, EventType::Char);
    EXPECT_EQ(events[1].character, unit);
  }
  // Delete is the same key as Backspace for the game, but types nothing.
  EXPECT_EQ(Translate(SdlKeyDown(SDLK_DELETE, SDL_SCANCODE_DELETE)).size(), 1u);
}

TEST(EventTranslation, TextInputBecomesUtf16Units) {
  // The six bytes hold two characters but make three units: U+1F600 lies above U+FFFF, and 0xF600,
  // what remains after taking off 0x10000, splits into 0x3D and 0x200, giving the pair D83D and
  // DE00.
  const auto events = Translate(SdlTextInput("\xC3\xA9\xF0\x9F\x98\x80"));  // é and an emoji
  ASSERT_EQ(events.size(), 3u);
  EXPECT_EQ(events[0].character, u'\u00E9');
  EXPECT_EQ(events[1].character, char16_t{0xD83D});
  EXPECT_EQ(events[2].character, char16_t{0xDE00});
}

TEST(EventTranslation, LeftAltMakesSystemKeys) {
  const auto close = Translate(SdlKeyDown(SDLK_F4, SDL_SCANCODE_F4, KMOD_LALT));
  ASSERT_EQ(close.size(), 1u);
  EXPECT_EQ(close[0].type, EventType::Destroy);
  // The single event shows that Return loses its usual key press and character while the left Alt
  // is held.
  const auto toggle = Translate(SdlKeyDown(SDLK_RETURN, SDL_SCANCODE_RETURN, KMOD_LALT));
  ASSERT_EQ(toggle.size(), 1u);
  EXPECT_EQ(toggle[0].type, EventType::ToggleFullscreen);
  // A repeat is ignored, or holding the keys down would flip the window back and forth.
  EXPECT_TRUE(Translate(SdlKeyDown(SDLK_RETURN, SDL_SCANCODE_RETURN, KMOD_LALT, true)).empty());
  EXPECT_TRUE(Translate(SdlKeyDown(SDLK_a, SDL_SCANCODE_A, KMOD_LALT)).empty());
  // AltGr is the right Alt: it still types.
  const auto altGr = Translate(SdlKeyDown(SDLK_q, SDL_SCANCODE_Q, KMOD_RALT));
  ASSERT_EQ(altGr.size(), 1u);
  EXPECT_EQ(altGr[0].key, 'Q');
}

TEST(EventTranslation, MouseAndWindowEvents) {
  SDL_Event motion{};
  motion.type = SDL_MOUSEMOTION;
  motion.motion.x = 512;
  motion.motion.y = 300;
  const auto moved = Translate(motion);
  ASSERT_EQ(moved.size(), 1u);
  EXPECT_EQ(moved[0].type, EventType::MouseMove);
  EXPECT_EQ(moved[0].x, 512.0f);
  EXPECT_EQ(moved[0].y, 300.0f);

  // Calls below use at(0), which throws when no event came out, so a missing translation fails the
  // test instead of reading past the end.
  auto button = [](Uint32 type, Uint8 which) {
    SDL_Event event{};
    event.type = type;
    event.button.button = which;
    event.button.x = 10;
    event.button.y = 20;
    return Translate(event);
  };
  EXPECT_EQ(button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT).at(0).type, EventType::LeftDown);
  EXPECT_EQ(button(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT).at(0).type, EventType::LeftUp);
  EXPECT_EQ(button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT).at(0).type, EventType::RightDown);
  EXPECT_EQ(button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT).at(0).y, 20.0f);
  // For the right button only the press is passed on, and the middle button gives nothing either
  // way.
  EXPECT_TRUE(button(SDL_MOUSEBUTTONUP, SDL_BUTTON_RIGHT).empty());
  EXPECT_TRUE(button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_MIDDLE).empty());

  // The window's own events differ only in their kind, stored in a second field beside the common
  // type, so both have to be set below.
  const std::pair<Uint8, EventType> windowCases[] = {
      {SDL_WINDOWEVENT_FOCUS_GAINED, EventType::Activated}, {SDL_WINDOWEVENT_FOCUS_LOST, EventType::Deactivated},
      {SDL_WINDOWEVENT_LEAVE, EventType::MouseLeft},        {SDL_WINDOWEVENT_ENTER, EventType::MouseEntered},
      {SDL_WINDOWEVENT_EXPOSED, EventType::Paint},          {SDL_WINDOWEVENT_CLOSE, EventType::Destroy},
  };
  for (const auto& [kind, expected] : windowCases) {
    SDL_Event event{};
    event.type = SDL_WINDOWEVENT;
    event.window.event = kind;
    const auto events = Translate(event);
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].type, expected);
  }
  // Quitting, closing the window and Alt+F4 all end in the same event, so the game has one way out
  // to handle.
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  EXPECT_EQ(Translate(quit).at(0).type, EventType::Destroy);
}

}  // namespace
