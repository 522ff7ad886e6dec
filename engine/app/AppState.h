#pragma once

// The process-wide values that the shell owns and the rest of the engine reads.

#include <cstdint>
#include <string>

// The four settings kept in the settings file.
struct AppSettings {
  std::int32_t music = 7;       // 0..10
  std::int32_t sound = 7;       // 0..10
  std::int32_t fullscreen = 1;  // 1 fullscreen, 0 windowed
  std::int32_t slot = 0;        // the last profile's slot 1..5; 0 none
};

inline constexpr size_t kPlayerNameUnits = 32;  // a player name holds at most 31 characters
inline constexpr size_t kWindowTitleUnits = 256;

extern AppSettings gSettings;
extern std::u16string gWindowTitle;
// Empty until a profile is chosen.
extern std::u16string gPlayerName;
