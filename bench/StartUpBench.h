#pragma once

#include <string_view>

// The start-up benchmark runs this program again with this first argument to
// time the engine's start-up path alone in a fresh process.
inline constexpr std::string_view kStartUpChildFlag = "--startup-child";

// From the game's folder: the archives, the interface manager with the demo's
// fonts and texts, the main menu scene loaded and started, and its first frame
// updated, drawn and presented headless. Returns the exit code.
int RunStartUpChild();
