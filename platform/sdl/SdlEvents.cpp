/*
 * Turns SDL events into the game's own events and appends them to a queue the caller owns.
 * TranslateEvent picks a helper by event type, and a helper may add no event, one or several.
 * Typed text comes from SDL's text input, while the few control characters it leaves out are made
 * from key presses. With the left Alt held, both paths stop giving ordinary input.
 */
#include "platform/sdl/SdlEvents.h"

#include "platform/Utf.h"

namespace platform::sdl {
namespace {

Event Make(EventType type) {
  Event event;
  event.type = type;
  return event;
}

Event MakeAt(EventType type, float x, float y) {
  Event event = Make(type);
  event.x = x;
  event.y = y;
  return event;
}

Event MakeChar(char16_t unit) {
  Event event = Make(EventType::Char);
  event.character = unit;
  return event;
}

// Only the left Alt makes system keys, so AltGr still types.
bool LeftAltHeld(Uint16 modifiers) { return (modifiers & KMOD_LALT) != 0; }

void TranslateSystemKey(const SDL_KeyboardEvent& key, std::deque<Event>& out) {
  const SDL_Keycode sym = key.keysym.sym;
  if (sym == SDLK_F4) {
    out.push_back(Make(EventType::Destroy));
  } else if ((sym == SDLK_RETURN || sym == SDLK_KP_ENTER) && key.repeat == 0) {
    out.push_back(Make(EventType::ToggleFullscreen));
  }
  // Every other Alt combination is swallowed.
}

// The characters the text boxes expect that text input does not give.
std::optional<char16_t> ControlCharacter(SDL_Keycode sym) {
  // These codes follow the KeyDown of the same key: Escape gives KeyDown 27, then Char 27. Delete
  // has a key code but no character.
  switch (sym) {
    case SDLK_BACKSPACE:
      return u'\b';
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
      return u'\r';
    case SDLK_ESCAPE:
      return char16_t{27};
    default:
      return std::nullopt;
  }
}

void TranslateKeyDown(const SDL_KeyboardEvent& key, std::deque<Event>& out) {
  // Tested first, so a system key never reaches the game as a KeyDown or Char as well.
  if (LeftAltHeld(key.keysym.mod)) {
    TranslateSystemKey(key, out);
    return;
  }
  if (const auto code = GameKeyCode(key.keysym)) {
    Event event = Make(EventType::KeyDown);
    event.key = *code;
    event.repeat = key.repeat != 0;
    out.push_back(event);
  }
  if (const auto character = ControlCharacter(key.keysym.sym)) {
    out.push_back(MakeChar(*character));
  }
}

void TranslateText(const SDL_TextInputEvent& text, std::deque<Event>& out) {
  // A text event carries no modifiers, so the current keyboard state is asked instead.
  if (LeftAltHeld(static_cast<Uint16>(SDL_GetModState()))) {
    return;
  }
  // One Char event for each 16-bit unit, so a character that takes two units arrives as two
  // events.
  for (const char16_t unit : FromUtf8(text.text)) {
    out.push_back(MakeChar(unit));
  }
}

void TranslateWindowEvent(const SDL_WindowEvent& window, std::deque<Event>& out) {
  switch (window.event) {
    case SDL_WINDOWEVENT_FOCUS_GAINED:
      out.push_back(Make(EventType::Activated));
      break;
    case SDL_WINDOWEVENT_FOCUS_LOST:
      out.push_back(Make(EventType::Deactivated));
      break;
    case SDL_WINDOWEVENT_ENTER:
      out.push_back(Make(EventType::MouseEntered));
      break;
    case SDL_WINDOWEVENT_LEAVE:
      out.push_back(Make(EventType::MouseLeft));
      break;
    case SDL_WINDOWEVENT_EXPOSED:
      out.push_back(Make(EventType::Paint));
      break;
    case SDL_WINDOWEVENT_CLOSE:
      // By default SDL also sends SDL_QUIT when the last window closes, so one close can queue
      // Destroy twice.
      out.push_back(Make(EventType::Destroy));
      break;
    default:
      break;
  }
}

void TranslateButton(const SDL_MouseButtonEvent& button, bool down, std::deque<Event>& out) {
  const auto x = static_cast<float>(button.x);
  const auto y = static_cast<float>(button.y);
  if (button.button == SDL_BUTTON_LEFT) {
    out.push_back(MakeAt(down ? EventType::LeftDown : EventType::LeftUp, x, y));
  } else if (button.button == SDL_BUTTON_RIGHT && down) {
    out.push_back(MakeAt(EventType::RightDown, x, y));
  }
}

}  // namespace

// Named keys are matched first, then digits by scancode, then letters by keycode. Backspace and
// Delete share code 8, and both Enter keys share 13.
std::optional<std::uint16_t> GameKeyCode(const SDL_Keysym& key) {
  switch (key.sym) {
    case SDLK_ESCAPE:
      return 27;
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
      return 13;
    case SDLK_SPACE:
      return 32;
    case SDLK_BACKSPACE:
    case SDLK_DELETE:
      return 8;
    default:
      break;
  }
  // Scancodes run from 1 to 9 with 0 after them, so 0 needs its own test. The third key of the row
  // gives '1' + 2, which is '3' (51).
  if (key.scancode >= SDL_SCANCODE_1 && key.scancode <= SDL_SCANCODE_9) {
    return static_cast<std::uint16_t>('1' + (key.scancode - SDL_SCANCODE_1));
  }
  if (key.scancode == SDL_SCANCODE_0) {
    return static_cast<std::uint16_t>('0');
  }
  // SDL names letter keys in lower case and the game's codes are upper case: c gives 'A' + 2,
  // which is 'C' (67), with or without Shift.
  if (key.sym >= SDLK_a && key.sym <= SDLK_z) {
    return static_cast<std::uint16_t>('A' + (key.sym - SDLK_a));
  }
  return std::nullopt;
}

void TranslateEvent(const SDL_Event& event, std::deque<Event>& out) {
  switch (event.type) {
    case SDL_KEYDOWN:
      TranslateKeyDown(event.key, out);
      break;
    case SDL_TEXTINPUT:
      TranslateText(event.text, out);
      break;
    case SDL_MOUSEMOTION:
      out.push_back(MakeAt(EventType::MouseMove, static_cast<float>(event.motion.x), static_cast<float>(event.motion.y)));
      break;
    case SDL_MOUSEBUTTONDOWN:
      TranslateButton(event.button, true, out);
      break;
    case SDL_MOUSEBUTTONUP:
      TranslateButton(event.button, false, out);
      break;
    case SDL_WINDOWEVENT:
      TranslateWindowEvent(event.window, out);
      break;
    case SDL_QUIT:
      out.push_back(Make(EventType::Destroy));
      break;
    default:
      break;
  }
}

}  // namespace platform::sdl
