#include "engine/scene/2DAnimation.h"

#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "engine/resources/WideText.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Tags.h"
#include "engine/sound/SoundManager.h"
#include "platform/AudioMixer.h"
#include "tests/support/EventQueueText.h"
#include "tests/support/ImageWriter.h"
#include "tests/support/LogCapture.h"
#include "tests/support/RecordingTarget.h"
#include "tests/support/SceneStage.h"
#include "tests/support/ToneWave.h"
#include "tools/lib/SceneText.h"

namespace {

constexpr int kFrames = 10;
constexpr float kFrameSeconds = 0.1f;

// Frame n of "scenes\anim\spinNN.png" is a small image whose colour names it.
std::uint32_t FrameColour(int frame) { return 0xFF000000u | static_cast<std::uint32_t>(frame + 1); }

ArchiveEntries SpinFrames() {
  ArchiveEntries entries;
  for (int frame = 0; frame < kFrames; ++frame) {
    entries.emplace_back(FormatW(u"scenes\\anim\\spin%02d.png", frame + 1), SolidPng(4, 4, FrameColour(frame)));
  }
  entries.emplace_back(u"sounds\\tick.wav", ToneWave(4000));
  return entries;
}

// A scene with a hot spot whose name also contains "spin", then the animation
// of the ten spin frames with the given settings, made current; frames run as
// the shell runs them (the scene, then the event engine).
class AnimationTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_EQ(sounds_.Init(&mixer_), 0); }
  void TearDown() override { gCurrentScene = nullptr; }

  void LoadScene(const std::string& settings, const std::string& name = "scenes\\anim\\spin01.png") {
    ArchiveEntries entries = SpinFrames();
    entries.emplace_back(u"scenes\\spin.qvf", CompileSceneText("object SPOT\n  name spinner\nend\nobject 2DAN\n  name " +
                                                                name + "\n" + settings + "end\n"));
    stage_.SetArchives(entries);
    ASSERT_TRUE(scene_.Load(u"scenes\\spin.qvf"));
    scene_.Start();
    gCurrentScene = &scene_;
    animation_ = static_cast<C2DAnimation*>(scene_.FindObjectByTag(1, kAnimationTag));
  }

  void Frame(float dt) {
    scene_.Update(dt);
    stage_.Events().Update(dt);
  }

  void RunCommand(std::u16string_view command) {
    stage_.Events().RunCommands(command, nullptr);
    stage_.Events().Update(0.0f);
  }

  // The frame whose image is shown; -1 when none is.
  int ShownFrame() const {
    const TileBlock* tiles = animation_->Tiles();
    if (tiles == nullptr) {
      return -1;
    }
    return static_cast<int>(tiles->textures[0]->Pixels()[0] & 0xFF) - 1;
  }

  // Runs a script of steps and checks:
  //   N      one frame of 0.1 s that leaves the animation on frame N (-1: no frame, no image)
  //   N*K    K such frames
  //   off    no image is shown
  //   +S     one frame of S seconds, unchecked
  //   @N     the animation stands on frame N
  //   play   the animation starts with a recording target, as "play" starts it
  //   click  the animation is clicked
  //   waits  nothing has been reported yet; done: "play" has been reported, once
  //   finished  the animation is finished
  //   s+ s-  the animation's sound plays, or not
  void Run(const std::string& script) {
    std::istringstream steps(script);
    std::string step;
    int index = 0;
    while (steps >> step) {
      SCOPED_TRACE("step " + std::to_string(++index) + " \"" + step + "\"");
      if (step == "play") {
        target_.words.clear();
        animation_->SetCompletionTarget(&target_);
        animation_->Start();
      } else if (step == "click") {
        animation_->OnClick();
      } else if (step == "waits") {
        EXPECT_TRUE(target_.words.empty());
      } else if (step == "done") {
        EXPECT_EQ(target_.words, std::vector<std::u16string>{u"play"});
      } else if (step == "off") {
        EXPECT_EQ(ShownFrame(), -1);
      } else if (step == "finished") {
        EXPECT_EQ(animation_->State(), C2DAnimation::kFinished);
      } else if (step == "s+" || step == "s-") {
        EXPECT_EQ(sounds_.IsPlaying(u"tick.wav"), step == "s+");
      } else if (step[0] == '+') {
        Frame(std::stof(step.substr(1)));
      } else if (step[0] == '@') {
        ExpectFrame(std::stoi(step.substr(1)));
      } else {
        const size_t star = step.find('*');
        const int repeat = star == std::string::npos ? 1 : std::stoi(step.substr(star + 1));
        for (int i = 0; i < repeat; ++i) {
          Frame(kFrameSeconds);
          ExpectFrame(std::stoi(step.substr(0, star)));
        }
      }
    }
  }

  void ExpectFrame(int frame) {
    EXPECT_EQ(animation_->Frame(), frame);
    EXPECT_EQ(ShownFrame(), frame);
  }

  SceneStage stage_;
  platform::AudioMixer mixer_;
  CSoundManager sounds_;
  CScene scene_;
  C2DAnimation* animation_ = nullptr;
  RecordingTarget target_;
};

TEST_F(AnimationTest, PlaysFrameByFrameAsItsFlagsSay) {
  using A = C2DAnimation;
  const struct {
    const char* name;
    std::uint32_t flags;
    std::string settings;
    std::string script;
  } kCases[] = {
      {"once, finished on the first frame", A::kPlayOnClick, "",
       "@0 play 1 2 3 4 5 6 7 8 9 waits 0 done finished 0*3 click 1 2"},
      {"stays on the last frame", A::kPlayOnClick | A::kStayOnLastFrame, "",
       "play 1 2 3 4 5 6 7 8 9 waits 9 done finished 9*2"},
      {"hides when done", A::kPlayOnClick | A::kHideWhenDone, "",
       "play 1 2 3 4 5 6 7 8 9 waits -1 done finished -1*2"},
      {"only once: a click on the finished animation does nothing", A::kPlayOnClick | A::kPlayOnce, "",
       "click 1 2 3 4 5 6 7 8 9 0 finished click 0*2"},
      {"back and forth, two loops", A::kPlayOnClick | A::kReverseWhenDone | A::kLoopThenFinish, "loops 2\n",
       "play 1 2 3 4 5 6 7 8 9 8 7 6 5 4 3 2 1 0 1 2 3 4 5 6 7 8 9 8 7 6 5 4 3 2 1 0 waits 0 done finished"},
      {"continuous, stopped on its start frame by a click and started by the next",
       A::kPlayOnClick | A::kPlayContinuously, "startFrame 3\n", "@3 4 5 6 7 8 9 0 1 2 click 3*3 click 4 5"},
      {"continuous, starting off", A::kPlayOnClick | A::kPlayContinuously | A::kStartOff, "",
       "off +0.5 off click 1 2"},
      {"at intervals, counted only while it does not play", A::kPlayAtIntervals, "",
       "+4.5 @0 +0.5 @0 1 2 3 4 5 6 7 8 9 0 finished +4.5 @0 finished +0.5 @0 1"},
      {"three frames a step, on from where it stopped", A::kPlayIncrementally, "framesPerStep 3\n",
       "play 1 2 waits 3 done 3*2 play 4 5 6 done play 7 8 9 done play 0 done finished"},
      {"steps that turn at the end go on backward", A::kPlayIncrementally | A::kReverseWhenDone,
       "framesPerStep 3\n", "play 1 2 3 play 4 5 6 play 7 8 9 play 8 7 6 done 6 play 5 4 3 done play 2 1 0 done finished"},
      {"a sound at frame 4 going forward only", A::kPlayOnClick | A::kReverseWhenDone,
       "sound sounds\\tick.wav\nsoundFrame 4\nsoundDirection 1\n",
       "play 1 2 3 s- 4 s+ 5 6 7 8 9 8 7 6 5 s+ 4 s- 3 2 1 0 s- 0 done"},
      // Settings of nothing must not keep a waiting "play" waiting for good.
      {"no speed plays at ten frames a second", A::kPlayOnClick, "framesPerSecond 0\n", "play 1 2 3"},
      {"no frames per step plays one frame a start", A::kPlayIncrementally, "framesPerStep 0\n",
       "play 1 done 1 play 2 done 2"},
      {"no loops finishes after the first", A::kPlayOnClick | A::kLoopThenFinish, "loops 0\n",
       "play 1 2 3 4 5 6 7 8 9 waits 0 done finished"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    LoadScene("playFlags " + std::to_string(c.flags) + "\n" + c.settings);
    ASSERT_NE(animation_, nullptr);
    ASSERT_EQ(animation_->FrameCount(), kFrames);
    Run(c.script);
    EXPECT_LE(target_.words.size(), 1u) << "reported again after it was done";
    target_.words.clear();
  }
}

TEST_F(AnimationTest, PlayStartsOnlyAnAnimationAndReportsEvenWithoutFrames) {
  LoadScene("");
  CEventManager& events = stage_.Events();
  // The hot spot "spinner" comes first in the scene; the animation starts all the same.
  RunCommand(u"play spin");
  EXPECT_EQ(events.CurrentCommand(), u"play");
  EXPECT_EQ(animation_->State(), C2DAnimation::kForward);
  EXPECT_EQ(animation_->CompletionTarget(), &events);
  // Switched off, it forgets the command: the report never comes.
  animation_->SetVisible(false);
  EXPECT_EQ(animation_->CompletionTarget(), nullptr);
  Run("1 2 3 4 5 6 7 8 9 0 finished waits");
  events.Clear();

  // "playa" goes on at once with the target set; the owner is played without a name.
  LoadScene("");
  events.RunCommands(u"playa spin, tag after 1", nullptr);
  events.Update(0.0f);
  events.Update(0.0f);
  EXPECT_EQ(gVariableStore->GetTag(u"after"), 1);
  EXPECT_EQ(animation_->CompletionTarget(), &events);
  events.RunCommands(u"play", animation_);
  events.Update(0.0f);
  EXPECT_EQ(events.CurrentCommand(), u"play");
  events.Clear();
  events.RunCommands(u"play", scene_.FindObject(u"spinner", 1, 0));
  events.Update(0.0f);
  events.RunCommands(u"play nothing", nullptr);
  events.Update(0.0f);
  EXPECT_TRUE(events.Queue().empty());

  // An animation without frames finishes as soon as it starts, so "play" does not wait.
  LogCapture log;
  LoadScene("", "scenes\\anim\\missing01.png");
  EXPECT_EQ(animation_->FrameCount(), 0);
  RunCommand(u"play missing");
  EXPECT_TRUE(events.Queue().empty());
  EXPECT_EQ(animation_->State(), C2DAnimation::kFinished);
}

class FrameFilesTest : public ::testing::Test {
 protected:
  FrameFilesTest() {
    stage_.SetArchives({
        {u"anim\\a01.png", SolidPng(40, 20, 0xFF0000FF)},
        {u"anim\\a02.png", SolidPng(40, 20, 0xFF00FF00)},
        {u"anim\\a03.png", SolidPng(40, 20, 0xFFFF0000)},
        {u"anim\\b02.png", SolidPng(8, 8, 0xFF000000)},
        {u"anim\\d98.png", SolidPng(8, 8, 0xFF000000)},
        {u"anim\\d99.png", SolidPng(8, 8, 0xFF000000)},
        {u"anim\\d00.png", SolidPng(8, 8, 0xFF000000)},
        {u"anim\\plain.png", SolidPng(8, 8, 0xFF000000)},
        {u"1.png", SolidPng(8, 8, 0xFF000000)},
    });
  }

  SceneStage stage_;
};

TEST_F(FrameFilesTest, TheNumbersFromTheFirstFileOnAreFramesUpToTheFirstMissing) {
  LogCapture log;
  const struct {
    std::u16string_view path;
    int frames;
  } kCases[] = {
      {u"anim\\a01.png", 3},
      {u"anim\\a02.png", 2},
      {u"anim\\b01.png", 0},  // no frame 01
      {u"anim\\d98.png", 2},  // 99 is the last number
      {u"anim\\plain.png", 1},
      {u"1.png", 1},  // too short for a number
      {u"", 0},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(ToUtf8(c.path));
    C2DAnimation animation;
    EXPECT_EQ(animation.Load(c.path), c.frames > 0);
    EXPECT_EQ(animation.FrameCount(), c.frames);
    EXPECT_EQ(animation.Tiles() != nullptr, c.frames > 0);
    animation.ReleaseImage();
    // The block of the number that was missing goes back as well.
    EXPECT_EQ(stage_.Textures().EntryCount(), 0u);
  }
}

TEST_F(FrameFilesTest, FramesShareTheCacheAndTheFirstFramesSize) {
  auto first = std::make_unique<C2DAnimation>();
  ASSERT_TRUE(first->Load(u"anim\\a01.png"));
  EXPECT_EQ(first->width, 40);
  EXPECT_EQ(first->height, 20);
  EXPECT_EQ(first->TileEdge(), 64);
  EXPECT_EQ(first->Tiles()->textures[0]->Pixels()[0], 0xFF0000FFu);
  auto second = std::make_unique<C2DAnimation>();
  ASSERT_TRUE(second->Load(u"ANIM\\A01.PNG"));
  EXPECT_EQ(second->TileEdge(), 64);
  EXPECT_EQ(second->Tiles(), first->Tiles());
  EXPECT_EQ(stage_.Textures().EntryCount(), 3u);

  // A load that brings fewer frames leaves the animation on its last one.
  first->Start();
  first->Update(0.1f);
  first->Update(0.1f);
  ASSERT_EQ(first->Frame(), 2);
  ASSERT_TRUE(first->Load(u"anim\\d98.png"));
  EXPECT_EQ(first->Frame(), 1);
  first.reset();
  second.reset();
  EXPECT_EQ(stage_.Textures().EntryCount(), 0u);
}

}  // namespace
