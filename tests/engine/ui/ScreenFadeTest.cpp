#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/script/EventManager.h"
#include "tests/support/EventQueueText.h"
#include "tests/support/InterfaceStage.h"

namespace {

// A scene with one object that a waiting object fade can hold on to: nothing
// updates the scene here, so that fade ends only when someone reports "fade".
constexpr std::string_view kMarkerScene = "object 2DOB\n  name marker\nend\n";

struct FadeRun {
  int frames = 0;
  int steps = 0;
  // The frames on which input was refused, counted up to the fade's end.
  int refused = 0;
};

// Frames as the game runs them (the event engine, then the interface) until
// the screen fade is over, or black again, or the frames run out.
FadeRun RunFade(InterfaceStage& f, float dt, int maxFrames = 1000) {
  FadeRun run;
  while (run.frames < maxFrames) {
    const std::int16_t before = f.ui->GetFadeAlpha();
    f.stage.Events().Update(dt);
    f.ui->Update(dt);
    ++run.frames;
    run.steps += f.ui->GetFadeAlpha() != before ? 1 : 0;
    const bool over = f.ui->GetFadeDirection() == FadeDirection::kNone ||
                      (f.ui->GetFadeDirection() == FadeDirection::kOut && f.ui->GetFadeAlpha() == 255);
    if (over) {
      break;
    }
    run.refused += f.ui->IsInputAllowed() ? 0 : 1;
  }
  return run;
}

TEST(ScreenFade, StepsFramesAndTheEndStateAtThreeFrameRates) {
  struct Case {
    float dt;
    FadeDirection direction;
    int frames;
  };
  // At most one step a frame, and the timer starts afresh after each, so a
  // fade takes 32 steps whatever the frame rate: every second frame at 200
  // frames a second, every frame at 100 and at 30.
  const Case cases[] = {
      {0.005f, FadeDirection::kIn, 64},  {0.01f, FadeDirection::kIn, 32},  {0.033f, FadeDirection::kIn, 32},
      {0.005f, FadeDirection::kOut, 64}, {0.01f, FadeDirection::kOut, 32}, {0.033f, FadeDirection::kOut, 32},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "dt " << c.dt << (c.direction == FadeDirection::kIn ? " in" : " out"));
    InterfaceStage f;
    if (c.direction == FadeDirection::kIn) {
      f.ui->SetFadedOut();
    }
    f.ui->StartFade(c.direction, nullptr, kScreenFadeStep, kScreenFadeInterval);
    EXPECT_FALSE(f.ui->IsInputAllowed());
    const FadeRun run = RunFade(f, c.dt);
    EXPECT_EQ(run.steps, 32);
    EXPECT_EQ(run.frames, c.frames);
    // Refused on every frame of the fade.
    EXPECT_EQ(run.refused, c.frames - 1);
    if (c.direction == FadeDirection::kIn) {
      EXPECT_EQ(f.ui->GetFadeDirection(), FadeDirection::kNone);
      EXPECT_EQ(f.ui->GetFadeAlpha(), 0);
      EXPECT_TRUE(f.ui->IsInputAllowed());
    } else {
      // Black stays black, and keeps refusing input, until a fade in.
      RunFade(f, c.dt, 50);
      EXPECT_EQ(f.ui->GetFadeDirection(), FadeDirection::kOut);
      EXPECT_EQ(f.ui->GetFadeAlpha(), 255);
      EXPECT_FALSE(f.ui->IsInputAllowed());
    }
  }
}

TEST(ScreenFade, TheFadeCommandHearsExactlyOneReport) {
  for (const float dt : {0.005f, 0.01f, 0.033f}) {
    for (const bool in : {true, false}) {
      SCOPED_TRACE(testing::Message() << "dt " << dt << (in ? " in" : " out"));
      InterfaceStage f(kMarkerScene);
      if (in) {
        f.ui->SetFadedOut();
      }
      // A second report would end the object fade that waits behind the screen fade.
      f.stage.Events().RunCommands(in ? u"fade in, fade in marker" : u"fade out, fade in marker", nullptr);
      const FadeRun run = RunFade(f, dt);
      EXPECT_EQ(run.steps, 32);
      RunFade(f, dt, 100);
      EXPECT_EQ(QueuedCommands(f.stage.Events()), (std::vector<std::u16string>{u"fade|in|marker||"}));
      EXPECT_EQ(f.stage.Events().CurrentCommand(), u"fade");
    }
  }
}

// The report may start the next fade inside the call; the fade that reported
// must not touch the new fade's state afterwards.
TEST(ScreenFade, AFadeStartedByTheReportRunsToItsEnd) {
  for (const bool fromBlack : {true, false}) {
    SCOPED_TRACE(fromBlack ? "fade in, fade out" : "fade out, fade in");
    InterfaceStage f;
    if (fromBlack) {
      f.ui->SetFadedOut();
    }
    f.stage.Events().RunCommands(fromBlack ? u"fade in, fade out" : u"fade out, fade in", nullptr);
    int frames = 0;
    while (f.stage.Events().IsBusy() && frames < 500) {
      f.stage.Events().Update(0.01f);
      f.ui->Update(0.01f);
      ++frames;
    }
    // 32 frames each; the second fade starts in the frame the first one ends.
    EXPECT_EQ(frames, 64);
    EXPECT_FALSE(f.stage.Events().IsBusy());
    EXPECT_EQ(f.ui->GetFadeDirection(), fromBlack ? FadeDirection::kOut : FadeDirection::kNone);
    EXPECT_EQ(f.ui->GetFadeAlpha(), fromBlack ? 255 : 0);
  }
}

TEST(ScreenFade, TheCommandsCompleteAtOnceWhenTheScreenIsAlreadyAsAsked) {
  struct Case {
    const char16_t* commands;
    bool black;
    // Whether the command still runs after its first frame, and the fade afterwards.
    bool waits;
    FadeDirection direction;
    std::int16_t alpha;
  };
  const Case cases[] = {
      {u"fade in", false, false, FadeDirection::kNone, 0},
      {u"fade out", true, false, FadeDirection::kOut, 255},
      {u"fade in", true, true, FadeDirection::kIn, 255},
      {u"fade out", false, true, FadeDirection::kOut, 0},
      // Any other word than "in" fades out.
      {u"fade away", false, true, FadeDirection::kOut, 0},
      // "fadea" starts the same fade and does not wait for it.
      {u"fadea in", true, false, FadeDirection::kIn, 255},
      {u"fadea out", false, false, FadeDirection::kOut, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << (c.black ? "black, " : "clear, ") << ToUtf8(c.commands));
    InterfaceStage f;
    if (c.black) {
      f.ui->SetFadedOut();
    }
    f.stage.Events().RunCommands(c.commands, nullptr);
    f.stage.Events().Update(0.0f);
    EXPECT_EQ(f.stage.Events().IsBusy(), c.waits);
    EXPECT_EQ(f.ui->GetFadeDirection(), c.direction);
    EXPECT_EQ(f.ui->GetFadeAlpha(), c.alpha);
  }
}

TEST(ScreenFade, ANewFadeStartsAfreshAndAListenerThatGoesHearsNothing) {
  InterfaceStage f;
  f.ui->StartFade(FadeDirection::kOut, nullptr, kScreenFadeStep, kScreenFadeInterval);
  RunFade(f, 0.01f, 10);
  EXPECT_EQ(f.ui->GetFadeAlpha(), 80);
  // Half-way out, a fade in begins again from black.
  auto listener = std::make_unique<CEventManager>();
  gEventManager = &f.stage.Events();
  f.ui->StartFade(FadeDirection::kIn, listener.get(), kScreenFadeStep, kScreenFadeInterval);
  EXPECT_EQ(f.ui->GetFadeAlpha(), 255);
  listener.reset();
  EXPECT_EQ(RunFade(f, 0.01f).steps, 32);
  EXPECT_EQ(f.ui->GetFadeDirection(), FadeDirection::kNone);
}

}  // namespace
