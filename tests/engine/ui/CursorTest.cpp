/*
 * Draws the mouse cursor over a cleared frame and reads one pixel back to learn whether nothing,
 * the plain cursor or the pulse shows there. DrawFrame moves the mouse, updates and renders, and
 * DrawnAt sorts the pixel by its colour. The tests vary the game mode's cursor kind, the object
 * under the mouse, and the state of the window and the interface.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "tests/support/InterfaceStage.h"
#include "tests/support/LogCapture.h"

namespace {

constexpr std::uint32_t kBackground = 0xFF000000;

// Three objects side by side; only the first runs something on a click and
// asks for the pulse.
constexpr std::string_view kCursorScene = R"(
scene scenes\town.qvf
object 2DOB
  name pulse-with-event
  hitLeft 100
  hitTop 100
  hitRight 200
  hitBottom 200
  event tag a +1
  cursor 11
end
object 2DOB
  name pulse-without-event
  hitLeft 300
  hitTop 100
  hitRight 400
  hitBottom 200
  cursor 11
end
object 2DOB
  name other-number
  hitLeft 500
  hitTop 100
  hitRight 600
  hitBottom 200
  event tag b +1
  cursor 5
end
)";

enum class Drawn { kNothing, kCursor, kPulse };

// What the frame shows under the mouse's point.
Drawn DrawnAt(InterfaceStage& f, int x, int y) {
  // One pixel right of and below the point, so the sample falls inside the image instead of on its
  // corner.
  const std::uint32_t pixel = f.stage.Renderer().ReadPixels().At(x + 1, y + 1);
  if (pixel == kBackground) {
    return Drawn::kNothing;
  }
  return pixel == kCursorColour ? Drawn::kCursor : Drawn::kPulse;
}

Drawn DrawFrame(InterfaceStage& f, int x, int y) {
  f.MoveMouse(static_cast<float>(x) + 0.75f, static_cast<float>(y) + 0.5f);
  // Without this a second call on the same stage could read the cursor left by the first.
  f.stage.Renderer().Clear(kBackground);
  // A tenth of a second into the blink, so the pulse shows.
  f.ui->Update(0.1f);
  f.ui->Render();
  return DrawnAt(f, x, y);
}

TEST(Cursor, WhatTheGameModesKindTheObjectAndTheWindowShow) {
  struct Case {
    const char* name;
    std::optional<std::int16_t> modeKind;  // none: no game mode
    int x;
    Drawn drawn;
  };
  // Row 150 crosses all three hit rectangles and column 40 lies left of them. Kind 1 pulses and
  // kind -1 hides the cursor even over an object; under kind 0 the object decides, and its 11
  // pulses only together with an event.
  const Case cases[] = {
      {"no game mode, over nothing", std::nullopt, 40, Drawn::kCursor},
      {"kind 0", 0, 40, Drawn::kCursor},
      {"kind -1", -1, 40, Drawn::kNothing},
      {"kind 1", 1, 40, Drawn::kPulse},
      {"any other kind", 7, 40, Drawn::kCursor},
      {"an object's 11 with an event", 0, 150, Drawn::kPulse},
      {"an object's 11 under kind -1", -1, 150, Drawn::kNothing},
      {"an object's 11 without an event", 0, 350, Drawn::kCursor},
      {"an object's other number", 0, 550, Drawn::kCursor},
      {"an object's other number under kind 1", 1, 550, Drawn::kPulse},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    InterfaceStage f(kCursorScene);
    if (c.modeKind) {
      f.MakeMode().cursorKind = *c.modeKind;
    }
    EXPECT_EQ(DrawFrame(f, c.x, 150), c.drawn);
  }
}

TEST(Cursor, NoCursorOutsideTheWindowWithoutASceneOrWithoutItsImage) {
  {
    InterfaceStage f(kCursorScene);
    gMouseOutside = true;
    EXPECT_EQ(DrawFrame(f, 150, 150), Drawn::kNothing);
    // The same point now shows the pulse, which proves that the flag alone had hidden the cursor.
    gMouseOutside = false;
    EXPECT_EQ(DrawFrame(f, 150, 150), Drawn::kPulse);
  }
  {
    InterfaceStage f;
    EXPECT_EQ(DrawFrame(f, 150, 150), Drawn::kNothing);
  }
  // Made before the stage, so that a message logged while the stage is being built is caught too.
  LogCapture log;
  InterfaceStage f(kCursorScene, {});
  EXPECT_EQ(DrawFrame(f, 150, 150), Drawn::kNothing);
  EXPECT_TRUE(log.Contains("Cursor image interface\\cursor01.tga missing"));
}

TEST(Cursor, WhileInputIsRefusedObjectsAskForNothingAndTheVeilCoversTheCursor) {
  InterfaceStage f(kCursorScene);
  InputRecordingMode& mode = f.MakeMode();
  mode.busy = true;
  EXPECT_EQ(DrawFrame(f, 150, 150), Drawn::kCursor);
  EXPECT_EQ(f.ui->HoverObject(), nullptr);
  mode.busy = false;
  EXPECT_EQ(DrawFrame(f, 150, 150), Drawn::kPulse);
  EXPECT_EQ(f.ui->HoverObject(), f.Object(0));
  // The veil leaves the background's black, so kNothing here means covered, not necessarily
  // undrawn.
  f.ui->SetFadedOut();
  EXPECT_EQ(DrawFrame(f, 150, 150), Drawn::kNothing);
  EXPECT_EQ(f.ui->HoverObject(), nullptr);
}

TEST(Cursor, ThePulseRisesAndFallsWithTheBlink) {
  InterfaceStage f(kCursorScene);
  f.MakeMode().cursorKind = kPulsingCursor;
  f.MoveMouse(40, 40);
  // The pulse's alpha, read from its blue over the red cursor, a tenth of a
  // second apart: up over 0.33 seconds, then down again.
  const struct {
    bool blink;
    // A step is 0.1 / 0.33 x 255, about 77: 77, 154, 231, then the fourth stops at 255 and turns
    // the flag, and 178, 101, 24 follow.
    int alpha;
  } expected[] = {{false, 77}, {false, 154}, {false, 231}, {true, 255}, {true, 178}, {true, 101}, {true, 24}};
  for (const auto& step : expected) {
    f.stage.Renderer().Clear(kBackground);
    f.ui->Update(0.1f);
    f.ui->Render();
    EXPECT_EQ(f.ui->BlinkFlag(), step.blink);
    const int blue = static_cast<int>(f.stage.Renderer().ReadPixels().At(41, 41) & 0xFF);
    EXPECT_LE(std::abs(blue - step.alpha), 1) << blue;
  }
}

}  // namespace
