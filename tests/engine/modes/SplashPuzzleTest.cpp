#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/modes/SplashPuzzle.h"
#include "engine/scene/Scene.h"
#include "tests/support/EventQueueText.h"
#include "tests/support/ImageWriter.h"
#include "tests/support/LogCapture.h"
#include "tests/support/ModeStage.h"

namespace {

using Calls = std::vector<std::u16string>;

const Calls kNextPicture = {u"fade|out|||", u"action|splash|||", u"fade|in|||"};
const Calls kToTheMainMenu = {u"fade|out|||", u"scene|mainmenu|||", u"action|player|||", u"fade|in|||"};

// The splash scene as a player's copy has it: one picture object, here
// without an image of its own and at half size.
constexpr std::string_view kSplashScene =
    "puzzle splash\n"
    "object 2DOB\n  name fsdata\\splash_frame.png\n  scaleX 0.5\n  scaleY 0.5\nend\n";

std::vector<std::uint8_t> Jpeg(int width, int height) {
  return WriteFlatGreyJpeg(width, height, std::vector<std::uint8_t>(static_cast<size_t>(width * height), 128));
}

CSceneObject* Picture() { return gCurrentScene->FindObject(u"splash", 1, 0); }

TEST(SplashPuzzle, ShowsTheSecondPictureThenTheFirstEachFilledToTheScreenThenTheMainMenu) {
  ModeStage s;
  s.stage.Folder().Write("fsdata/Splash2.JPG", Jpeg(800, 600));  // the game's paths match in any case
  s.stage.Folder().Write("fsdata/splash1.jpg", Jpeg(1024, 768));
  CPuzzle* splash = s.Start(kSplashScene);
  ASSERT_NE(dynamic_cast<CSplashPuzzle*>(splash), nullptr);
  EXPECT_EQ(splash->GetCursor(), -1);
  EXPECT_EQ(Picture()->name, u"fsdata\\splash2.jpg");
  EXPECT_EQ(Picture()->width, 800);
  EXPECT_FLOAT_EQ(Picture()->scale.x, 1.28f);
  EXPECT_FLOAT_EQ(Picture()->scale.y, 1.28f);

  s.Advance(3.25f);
  EXPECT_TRUE(QueuedCommands(s.stage.Events()).empty());
  s.Advance(0.25f);
  EXPECT_EQ(QueuedCommands(s.stage.Events()), kNextPicture);

  // What the queued "action splash" does.
  s.stage.Events().Clear();
  splash->OnAction(u"SPLASH", u"", u"");
  EXPECT_EQ(Picture()->name, u"fsdata\\splash1.jpg");
  EXPECT_EQ(Picture()->scale.x, 1.0f);
  EXPECT_EQ(Picture()->scale.y, 1.0f);
  splash->OnAction(u"player", u"", u"");  // other actions do nothing
  EXPECT_EQ(Picture()->name, u"fsdata\\splash1.jpg");

  s.Advance(3.25f);
  EXPECT_TRUE(QueuedCommands(s.stage.Events()).empty());
  s.Advance(0.25f);
  EXPECT_EQ(QueuedCommands(s.stage.Events()), kToTheMainMenu);
}

// A machine that draws a few frames a second: each fade's 32 steps outlast a
// picture's time, and frames keep coming while a step's fade runs. Each step
// is queued once: the main menu's "action player" twice asked for the first
// player's name twice.
TEST(SplashPuzzle, LongFramesWhileAStepsFadeRunsDoNotQueueTheStepAgain) {
  ModeStage s;
  s.stage.Folder().Write("fsdata/splash2.jpg", Jpeg(800, 600));
  s.stage.Folder().Write("fsdata/splash1.jpg", Jpeg(1024, 768));
  CPuzzle* splash = s.Start(kSplashScene);
  s.Advance(3.5f);
  EXPECT_EQ(QueuedCommands(s.stage.Events()), kNextPicture);
  s.stage.Events().Clear();
  s.Advance(3.5f);
  s.Advance(3.5f);
  EXPECT_TRUE(QueuedCommands(s.stage.Events()).empty());
  splash->OnAction(u"splash", u"", u"");
  EXPECT_EQ(Picture()->name, u"fsdata\\splash1.jpg");
  s.Advance(3.5f);
  EXPECT_EQ(QueuedCommands(s.stage.Events()), kToTheMainMenu);
  s.stage.Events().Clear();
  s.Advance(3.5f);
  EXPECT_TRUE(QueuedCommands(s.stage.Events()).empty());
}

TEST(SplashPuzzle, WithTheSecondPictureOnlyTheMainMenuFollowsIt) {
  ModeStage s;
  s.stage.Folder().Write("fsdata/splash2.jpg", Jpeg(1024, 768));
  s.Start(kSplashScene);
  EXPECT_EQ(Picture()->name, u"fsdata\\splash2.jpg");
  s.Advance(3.5f);
  EXPECT_EQ(QueuedCommands(s.stage.Events()), kToTheMainMenu);
}

TEST(SplashPuzzle, APictureThatDoesNotLoadKeepsItsScaleAndTheMainMenuStillFollows) {
  ModeStage s;
  s.stage.Folder().Write("fsdata/splash2.jpg", "not a picture");
  LogCapture log;
  s.Start(kSplashScene);
  EXPECT_TRUE(log.Contains("Splash: fsdata\\splash2.jpg could not be shown"));
  // No size to divide by: the scene's scale stays.
  EXPECT_EQ(Picture()->width, 0);
  EXPECT_EQ(Picture()->scale.x, 0.5f);
  EXPECT_EQ(Picture()->scale.y, 0.5f);
  s.Advance(3.5f);
  EXPECT_EQ(QueuedCommands(s.stage.Events()), kToTheMainMenu);
}

TEST(SplashPuzzle, ThePictureGoesToTheFirstLogoObjectElseTheFirstSplashObject) {
  struct Case {
    std::string objects;
    // The object (from 1, in file order) that shows the picture; 0 none.
    int shown;
  };
  auto image = [](std::string_view name) { return "object 2DOB\n  name " + std::string(name) + "\nend\n"; };
  const Case cases[] = {
      {image("art\\splash_a.png") + image("art\\splash_b.png"), 1},
      {image("art\\splash_a.png") + image("art\\backdrop.png") + image("art\\LOGO.png"), 3},
      {image("art\\backdrop.png"), 0},
      // A particle system holds no image: nothing is shown.
      {"object PART\n  name splash\nend\n" + image("art\\splash_b.png"), 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.objects);
    ModeStage s;
    s.stage.Folder().Write("fsdata/splash1.jpg", Jpeg(512, 384));
    s.Start("puzzle splash\n" + c.objects);
    const auto& objects = gCurrentScene->Objects().Objects();
    for (size_t i = 0; i < objects.size(); ++i) {
      EXPECT_EQ(objects[i]->name == u"fsdata\\splash1.jpg", static_cast<int>(i) + 1 == c.shown) << i;
    }
    if (c.shown != 0) {
      EXPECT_EQ(objects[static_cast<size_t>(c.shown - 1)]->scale.x, 2.0f);
    }
    // The timer leads on to the main menu whether or not a picture showed.
    s.Advance(3.5f);
    EXPECT_EQ(QueuedCommands(s.stage.Events()), kToTheMainMenu);
  }
}

}  // namespace
