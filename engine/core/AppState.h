#pragma once

// The process-wide values that the shell owns and the rest of the engine reads.

#include <cstdint>
#include <string>

#include "platform/Platform.h"

// The four settings kept in the settings file.
struct AppSettings {
  std::int32_t music = 7;       // 0..10
  std::int32_t sound = 7;       // 0..10
  std::int32_t fullscreen = 1;  // 1 fullscreen, 0 windowed
  std::int32_t slot = 0;        // the last profile's slot 1..5; 0 none
};

inline constexpr size_t kPlayerNameUnits = 32;  // a player name holds at most 31 characters

extern AppSettings gSettings;
extern std::u16string gWindowTitle;
// Empty until a profile is chosen.
extern std::u16string gPlayerName;

// The platform services the shell was handed; a service is null until it is
// opened (no renderer before the window, no audio without a sound device).
// Tests fill in what they use.
extern platform::PlatformServices gPlatform;

// The device's limits, read when the renderer is created.
extern std::int32_t gMaxTextureWidth;   // 256 until then
extern std::int32_t gMaxTextureHeight;  // 256 until then
extern float gMaxPointSize;             // 64 until then

// The mouse in logical pixels, and whether it is outside the window.
extern float gMouseX;  // 400 at start
extern float gMouseY;  // 300 at start
extern bool gMouseOutside;

// The frame loop runs while this is set. RequestQuit, the window's destruction
// and a failed fullscreen toggle clear it.
extern bool gRunning;
// Whether the game has the focus: frames run only while it does.
extern bool gActive;
// Set when a present finds the device lost; cleared once it has been reset.
extern bool gDeviceLost;

// Frame times in seconds on the platform's monotonic clock, which starts with
// the program. A frame's dt is now - last.
struct FrameClock {
  double now = 0.0;
  double last = 0.0;
};
extern FrameClock gFrameClock;

// Set by whoever loads the profile's slot when the load fails, cleared when a
// slot loads or a profile starts afresh: the exit then does not save the store
// over a slot file it could not read.
extern bool gSlotLoadFailed;
