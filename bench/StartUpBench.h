#pragma once

#include <string_view>

// The start-up benchmark runs this program again with this first argument to
// time the engine's start-up path alone in a fresh process.
inline constexpr std::string_view kStartUpChildFlag = "--startup-child";

// From the game's folder: the archives, the engine's singletons (the interface
// manager with the demo's fonts and texts), and the first frame, which loads
// the main menu scene, updated, drawn and presented headless; then it waits
// for SIGTERM. Returns the exit code.
int RunStartUpChild();
