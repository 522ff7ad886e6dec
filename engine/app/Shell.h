#pragma once

// The application shell: the program's start, its frame loop, the window's
// messages, device loss, the settings and the orderly stop. Everything else in
// the game is reached from here once a frame or when input arrives.

#include <string>
#include <string_view>

#include "platform/Events.h"
#include "platform/Platform.h"

// WinMain.cpp: the whole program on the platform it is handed. Returns 0.
int WinMain(platform::Platform& platform);

// The interface texts of the shell: the window title, and the error boxes'
// caption and texts, published for the data check in EngineCodeRequests.cpp.
inline constexpr std::u16string_view kTitleTextKey = u"title";
inline constexpr std::u16string_view kErrorCaptionKey = u"error1";
inline constexpr std::u16string_view kAlreadyRunningKey = u"error2";
inline constexpr std::u16string_view kNoMemoryKey = u"error5";
inline constexpr std::u16string_view kNoDisplayKey = u"error6";
inline constexpr std::u16string_view kSmallScreenKey = u"resolution";

// WindowTitle.cpp: the title from "text\interface.txt"; stays empty without it.
void ReadWindowTitle(std::u16string& destination);
// The title as a file name for the settings folder and the instance lock:
// without "/", "\", control characters and leading dots.
std::u16string TitleForFileNames(std::u16string_view title);

// Settings.cpp: the four settings in $XDG_CONFIG_HOME/varnock/<title>/settings.ini.
void LoadSettings();
// Writes all four together; false (and a trace) when the file could not be written.
bool SaveSettings();

// ErrorBox.cpp: a message box whose caption and text are interface texts.
void ShowErrorBox(std::u16string_view captionKey, std::u16string_view textKey);

// SystemChecks.cpp: one game at a time, memory to run in and a screen to show
// a window on. False when the game must not start.
bool CheckInstanceAndSystem();

// Display.cpp: the window and its renderer, and the device's limits. The
// window's icon lies beside the program.
inline constexpr std::string_view kWindowIconFile = "quillhaven.png";
bool CreateD3D(platform::Platform& platform);
void ReleaseD3D(platform::Platform& platform);

// StartUp.cpp: the engine's singletons, sound and the start script.
bool AppStartUp(platform::Platform& platform);

// Frame.cpp: the frame loop and its clock.
void RunFrameLoop();
void UpdateFrame(float dt);
void RenderFrame();
// The next frame's dt counts from now: loading and inactive time is not game time.
void ResetFrameClock();
// The loop ends after the current iteration.
void RequestQuit();
// Shows the frame; a lost device sets the device-lost flag.
void PresentFrame();
// The frame clock's reading in seconds.
double FrameClockReading();
// The clock at the start of a frame: sets now and returns dt.
float StartFrameTime();
// last := now as it stands after the update, so a reset during the update counts.
void EndFrameTime();

// DeviceLoss.cpp: every holder of device objects lets go of them, and takes
// them up again, in a fixed order. Each runs only once per loss.
void InvalidateDeviceObjects();
void RestoreDeviceObjects();
bool DeviceObjectsReleased();
// The last step of a frame's update: resets a lost device once it can be.
void RecoverLostDevice();

// Fullscreen.cpp: Alt+Enter and the options box.
void ToggleFullscreen();

// Cursor.cpp: fullscreen keeps the mouse inside the game's screen.
void ClipCursorToGame();
void FreeCursorClip();

// WindowProc.cpp: what becomes of each event of the window.
void WndProc(const platform::Event& event);
// The cursor update: true when the game hides the system cursor and draws its own.
bool OnSetCursor();
// The cursor update as the window asks for it: where the game does not draw
// its own cursor, the system's shows.
void HandleSetCursor();

// Where an input event goes, by the routing table.
enum class InputRoute {
  None,
  InterfaceKeyDown,
  InterfaceMouseDown,
  InterfaceMouseUp,
  InterfaceRightMouseDown,
  PopupChar,
  PopupMouseDown,
  PopupMouseUp,
};
InputRoute RouteInput(const platform::Event& event, bool popupActive);

// Shutdown.cpp: the stop, in order; tolerates a start that stopped early.
void Shutdown();

// ExitLaunches.cpp: what a player's copy opens when the game ends.
void RunExitLaunches();
