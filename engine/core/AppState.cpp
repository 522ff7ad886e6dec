/*
 * Defines the shared state with its values before start-up; the game counts as running but
 * inactive until the window's activation event.
 */
#include "engine/core/AppState.h"

AppSettings gSettings;
std::u16string gWindowTitle;
std::u16string gPlayerName;

platform::PlatformServices gPlatform;

std::int32_t gMaxTextureWidth = 256;
std::int32_t gMaxTextureHeight = 256;
float gMaxPointSize = 64.0f;

float gMouseX = 400.0f;
float gMouseY = 300.0f;
bool gMouseOutside = false;

bool gRunning = true;
bool gActive = false;
bool gDeviceLost = false;
FrameClock gFrameClock;

bool gSlotLoadFailed = false;
