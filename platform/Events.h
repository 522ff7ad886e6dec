#pragma once

#include <cstdint>

namespace platform {

// What the window reports, already in the shape the shell routes.
enum class EventType {
  KeyDown,           // key: 27, 13, 32, '0'..'9', 'A'..'Z', 8 (Backspace and Delete); repeat set on auto-repeat
  Char,              // character: one UTF-16 unit typed (8, 13 and 27 included, repeats too)
  ToggleFullscreen,  // Alt+Enter, once per press
  MouseMove,         // x, y in logical pixels
  LeftDown,
  LeftUp,
  RightDown,
  MouseLeft,         // the mouse left the window
  MouseEntered,
  Activated,         // the window has the focus
  Deactivated,
  Paint,             // the window needs its picture again
  Destroy,           // closed (Alt+F4, the close button) or asked to quit
};

struct Event {
  EventType type = EventType::Paint;
  std::uint16_t key = 0;
  bool repeat = false;
  char16_t character = 0;
  float x = 0.0f;
  float y = 0.0f;
};

}  // namespace platform
