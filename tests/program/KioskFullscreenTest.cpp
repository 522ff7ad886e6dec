#include <gtest/gtest.h>
#include <signal.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "tests/program/GameFolder.h"
#include "tests/support/ChildProcess.h"

// Last: Xlib's macros (None, Bool, Status) would break the test framework's headers.
#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace {

namespace fs = std::filesystem;

constexpr int kDisplayWidth = 1600;
constexpr int kDisplayHeight = 1000;

std::optional<fs::path> FindXvfb() {
  for (const char* folder : {"/usr/bin", "/usr/local/bin"}) {
    const fs::path program = fs::path(folder) / "Xvfb";
    if (fs::exists(program)) {
      return program;
    }
  }
  return std::nullopt;
}

// A display number that no server on this machine holds.
std::optional<int> FreeDisplayNumber() {
  for (int number = 70; number < 120; ++number) {
    const std::string n = std::to_string(number);
    if (!fs::exists("/tmp/.X" + n + "-lock") && !fs::exists("/tmp/.X11-unix/X" + n)) {
      return number;
    }
  }
  return std::nullopt;
}

struct DisplayCloser {
  void operator()(Display* display) const { XCloseDisplay(display); }
};
using DisplayHandle = std::unique_ptr<Display, DisplayCloser>;

// Repeats the look until it holds or a few seconds have passed: the server
// and the game answer in their own time.
template <typename Look>
bool Eventually(Look look) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  while (!look()) {
    if (std::chrono::steady_clock::now() > deadline) {
      return false;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  }
  return true;
}

struct Geometry {
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
};

// The game's top-level window: without a window manager it is the root's child itself.
std::optional<Geometry> GameWindow(Display* display) {
  Window root = 0;
  Window parent = 0;
  Window* children = nullptr;
  unsigned count = 0;
  if (XQueryTree(display, DefaultRootWindow(display), &root, &parent, &children, &count) == 0) {
    return std::nullopt;
  }
  std::optional<Geometry> found;
  for (unsigned i = 0; i < count && !found; ++i) {
    char* name = nullptr;
    XWindowAttributes attributes{};
    if (XFetchName(display, children[i], &name) != 0 && name != nullptr) {
      if (std::string(name) == "Quillhaven" && XGetWindowAttributes(display, children[i], &attributes) != 0 &&
          attributes.map_state == IsViewable) {
        found = Geometry{attributes.x, attributes.y, attributes.width, attributes.height};
      }
      XFree(name);
    }
  }
  if (children != nullptr) {
    XFree(children);
  }
  return found;
}

// One row of the screen as the player sees it, pixel colours without alpha.
std::vector<unsigned long> ScreenRow(Display* display, int y) {
  std::vector<unsigned long> row;
  XImage* image = XGetImage(display, DefaultRootWindow(display), 0, y, kDisplayWidth, 1, AllPlanes, ZPixmap);
  if (image == nullptr) {
    return row;
  }
  for (int x = 0; x < kDisplayWidth; ++x) {
    row.push_back(XGetPixel(image, x, 0) & 0xFFFFFFu);
  }
  XDestroyImage(image);
  return row;
}

// The picture's columns on a row: from its first to its last pixel that is not black.
std::optional<std::pair<int, int>> PictureColumns(const std::vector<unsigned long>& row) {
  int first = -1;
  int last = -1;
  for (int x = 0; x < static_cast<int>(row.size()); ++x) {
    if (row[static_cast<std::size_t>(x)] != 0) {
      first = first < 0 ? x : first;
      last = x;
    }
  }
  return first < 0 ? std::nullopt : std::optional(std::pair{first, last});
}

// An X session with no window manager, as a kiosk or "startx quillhaven"
// gives: nothing answers the fullscreen request, so the game covers the
// display itself and letterboxes its 1024x768 into the whole of it.
TEST(KioskFullscreen, WithoutAWindowManagerTheGameCoversTheDisplayAndLetterboxesIntoIt) {
  const std::optional<fs::path> xvfb = FindXvfb();
  if (!xvfb) {
    GTEST_SKIP() << "no Xvfb on this machine";
  }
  const std::optional<int> number = FreeDisplayNumber();
  ASSERT_TRUE(number.has_value());
  const std::string name = ":" + std::to_string(*number);
  GameFolder folder;
  const std::string size = std::to_string(kDisplayWidth) + "x" + std::to_string(kDisplayHeight) + "x24";
  ChildProcess server(*xvfb, {name, "-screen", "0", size, "-nolisten", "tcp"}, folder.Root(), {"PATH=/usr/bin:/bin"});
  ASSERT_TRUE(server.Started());
  DisplayHandle display;
  ASSERT_TRUE(Eventually([&] {
    display.reset(XOpenDisplay(name.c_str()));
    return display != nullptr;
  })) << server.Output();

  std::vector<std::string> environment;
  for (const std::string& entry : HeadlessGameEnvironment(folder.Root())) {
    if (!entry.starts_with("SDL_VIDEODRIVER=") && !entry.starts_with("DISPLAY=") &&
        !entry.starts_with("WAYLAND_DISPLAY=") && !entry.starts_with("ASAN_OPTIONS=")) {
      environment.push_back(entry);
    }
  }
  environment.push_back("SDL_VIDEODRIVER=x11");
  environment.push_back("DISPLAY=" + name);
  // A real display's libraries (the session bus, the GL driver) keep memory
  // to the end that the leak check would report; the headless tests check ours.
  const char* sanitizer = std::getenv("ASAN_OPTIONS");
  environment.push_back(std::string("ASAN_OPTIONS=") + (sanitizer != nullptr ? sanitizer : "") + ":detect_leaks=0");
  ChildProcess game(folder.Game() / "quillhaven", {}, folder.Game(), environment);
  ASSERT_TRUE(game.Started());
  ASSERT_TRUE(game.WaitFor("Frame loop - first frame")) << game.Output();
  EXPECT_NE(game.Output().find("no window manager: the fullscreen window covers the display itself"),
            std::string::npos)
      << game.Output();

  std::optional<Geometry> window;
  EXPECT_TRUE(Eventually([&] {
    window = GameWindow(display.get());
    return window && window->width == kDisplayWidth;
  }));
  ASSERT_TRUE(window.has_value());
  EXPECT_EQ(window->x, 0);
  EXPECT_EQ(window->y, 0);
  EXPECT_EQ(window->width, kDisplayWidth);
  EXPECT_EQ(window->height, kDisplayHeight);

  // 1024x768 scaled by 1000/768 is 1333 wide: black bars of 133 and 134 columns.
  const int scaledWidth = kDisplayHeight * 1024 / 768;
  const int left = (kDisplayWidth - scaledWidth) / 2;
  std::optional<std::pair<int, int>> columns;
  EXPECT_TRUE(Eventually([&] {
    columns = PictureColumns(ScreenRow(display.get(), kDisplayHeight / 2));
    return columns && columns->first <= left + 1;
  }));
  ASSERT_TRUE(columns.has_value());
  EXPECT_NEAR(columns->first, left, 1);
  EXPECT_NEAR(columns->second, left + scaledWidth - 1, 1);
  for (const int y : {0, kDisplayHeight - 1}) {
    const auto edge = PictureColumns(ScreenRow(display.get(), y));
    ASSERT_TRUE(edge.has_value()) << "row " << y << " is black: the picture does not reach the display's edge";
    EXPECT_NEAR(edge->first, left, 1) << "row " << y;
  }

  game.Signal(SIGTERM);
  EXPECT_EQ(game.WaitExit(), 0) << game.Output();
}

}  // namespace
