/*
 * Plays the intro mode on a small scene built from text and checks which pictures and lines are
 * visible as time passes or the player clicks. Each test starts the scene through ModeStage, moves
 * the clock with Advance or calls the mode's input methods, then reads the visible objects of
 * gCurrentScene. The end of the intro shows up as the scene's "done" command in the event queue,
 * where it is compared before it runs.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/modes/IntroPuzzle.h"
#include "engine/scene/Scene.h"
#include "engine/script/VariableStore.h"
#include "tests/support/EventQueueText.h"
#include "tests/support/ModeStage.h"

namespace {

using Calls = std::vector<std::u16string>;

// Four panels: 1 with one line, 2 with three, 3 with a picture for male
// players, 4 with one line and no such picture. Everything starts hidden; the
// scene's "done" event marks the store.
std::string IntroScene() {
  std::string text =
      "puzzle intro\n"
      "events\n  entry done => tag intro_done 1\nend\n";
  // The order here is the file order, and so the order in which ShownObjects lists the names.
  for (const char* name : {"_panel1.png", "_panel1_text.png", "_panel2.png", "_panel2_text.png", "_panel2_text_2.png",
                           "_panel2_text_3.png", "_panel3.png", "_panel3_male.png", "_panel3_text.png", "_panel4.png",
                           "_panel4_text.png"}) {
    text += "object 2DOB\n  name intro\\" + std::string(name) + "\n  visibility 0\nend\n";
  }
  return text;
}

bool Shown(std::string_view name) {
  // The ending is part of the search because a piece of a name is enough for a match:
  // "_panel1.png" cannot match "_panel1_text.png". An object the scene lacks counts as not shown.
  const CSceneObject* object = gCurrentScene->FindObject(FromUtf8("intro\\" + std::string(name) + ".png"), 1, 0);
  return object != nullptr && object->IsVisible();
}

// The objects shown, in file order.
std::vector<std::string> ShownObjects() {
  std::vector<std::string> shown;
  for (const auto& object : gCurrentScene->Objects().Objects()) {
    if (object->IsVisible()) {
      const std::string name = ToUtf8(object->name);
      // Keeps the part from the first underscore to the last dot: in "intro\_panel2_text.png"
      // these are at 6 and 18, so 12 characters remain, "_panel2_text". The name must contain an
      // underscore, or substr throws.
      shown.push_back(name.substr(name.find('_'), name.rfind('.') - name.find('_')));
    }
  }
  return shown;
}

using Names = std::vector<std::string>;

// However long it is left, the intro waits for the player; a click then runs "done".
void ExpectAClickRunsDoneAfterTheWait(ModeStage& s, CPuzzle* intro) {
  // Longer than the whole sequence of the test scene, which shows its last panel after 35 seconds,
  // so a queue still empty means that time alone never ends the intro.
  s.Advance(60.0f);
  EXPECT_TRUE(QueuedCommands(s.stage.Events()).empty());
  intro->OnMouseDown(500, 400);
  EXPECT_EQ(QueuedCommands(s.stage.Events()), Calls{u"tag|intro_done|1||"});
}

TEST(IntroPuzzle, LinesFollowFiveSecondsApartAndAPanelOfOneLineStaysTen) {
  ModeStage s;
  CPuzzle* intro = s.Start(IntroScene());
  ASSERT_NE(dynamic_cast<CIntroPuzzle*>(intro), nullptr);
  EXPECT_EQ(intro->ModeNumber(), CPuzzle::kIntroMode);
  EXPECT_EQ(ShownObjects(), (Names{"_panel1", "_panel1_text"}));
  // Faded in from transparent.
  const CSceneObject* first = gCurrentScene->FindObject(u"_panel1.", 1, 0);
  EXPECT_EQ(first->alpha, 0);
  EXPECT_EQ(first->GetFadeDirection(), FadeDirection::kIn);
  EXPECT_EQ(first->CompletionTarget(), nullptr);
  // The scene's own event did not run at the start.
  EXPECT_TRUE(QueuedCommands(s.stage.Events()).empty());

  // The steps add up to this timeline: panel 2 at 10 s, its further lines at 15 and 20 s, panel 3
  // at 25 s and panel 4 at 35 s. Stopping a quarter second early each time pins the moment of the
  // change from both sides.
  s.Advance(9.75f);
  EXPECT_FALSE(Shown("_panel2"));
  s.Advance(0.25f);
  EXPECT_EQ(ShownObjects(), (Names{"_panel1", "_panel1_text", "_panel2", "_panel2_text"}));
  s.Advance(4.75f);
  EXPECT_FALSE(Shown("_panel2_text_2"));
  s.Advance(0.25f);
  EXPECT_TRUE(Shown("_panel2_text_2"));
  s.Advance(5.0f);
  EXPECT_TRUE(Shown("_panel2_text_3"));
  s.Advance(4.75f);
  EXPECT_FALSE(Shown("_panel3"));
  s.Advance(0.25f);
  EXPECT_TRUE(Shown("_panel3"));
  EXPECT_FALSE(Shown("_panel3_male"));
  s.Advance(10.0f);
  // Earlier panels and lines stay under the new ones.
  EXPECT_EQ(ShownObjects(), (Names{"_panel1", "_panel1_text", "_panel2", "_panel2_text", "_panel2_text_2",
                                   "_panel2_text_3", "_panel3", "_panel3_text", "_panel4", "_panel4_text"}));

  ExpectAClickRunsDoneAfterTheWait(s, intro);
}

TEST(IntroPuzzle, ClicksAndTheSpaceKeyMoveOnUnlessTheEventEngineIsBusy) {
  ModeStage s;
  CPuzzle* intro = s.Start(IntroScene());
  // The wait keeps the event engine busy, so the click and the space key after it must change
  // nothing.
  s.stage.Events().RunCommands(u"wait 2", nullptr);
  intro->OnMouseDown(500, 400);
  intro->OnKeyDown(32);
  EXPECT_EQ(ShownObjects(), (Names{"_panel1", "_panel1_text"}));

  s.stage.Events().Clear();
  intro->OnKeyDown(13);  // only the space key counts
  EXPECT_FALSE(Shown("_panel2"));
  intro->OnKeyDown(32);
  EXPECT_TRUE(Shown("_panel2"));
  intro->OnMouseDown(0, 0);
  EXPECT_TRUE(Shown("_panel2_text_2"));
  // A line shown by a click stays its five seconds.
  s.Advance(4.75f);
  EXPECT_FALSE(Shown("_panel2_text_3"));
  s.Advance(0.25f);
  EXPECT_TRUE(Shown("_panel2_text_3"));
}

TEST(IntroPuzzle, AMalePlayerSeesTheMalePictureWhereThereIsOne) {
  ModeStage s;
  gVariableStore->SetTag(u"user_gender", 1);
  CPuzzle* intro = s.Start(IntroScene());
  EXPECT_TRUE(Shown("_panel1"));
  // The clicks show panel 2 with its first line, its second line, its third line and then panel 3.
  // Panels 1 and 4 have no male picture and fall back to the plain one.
  for (int click = 0; click < 4; ++click) {
    intro->OnMouseDown(0, 0);
  }
  EXPECT_TRUE(Shown("_panel3_male"));
  EXPECT_FALSE(Shown("_panel3"));
  EXPECT_TRUE(Shown("_panel3_text"));
  intro->OnMouseDown(0, 0);
  EXPECT_TRUE(Shown("_panel4"));
}

TEST(IntroPuzzle, SkipRunsTheDoneEventAndStopsTheTimer) {
  ModeStage s;
  CPuzzle* intro = s.Start(IntroScene());
  intro->OnAction(u"Skip", u"", u"");
  EXPECT_EQ(QueuedCommands(s.stage.Events()), Calls{u"tag|intro_done|1||"});
  // Without the skip, panel 2 would have appeared after 10 of these 30 seconds.
  s.Advance(30.0f);
  EXPECT_EQ(ShownObjects(), (Names{"_panel1", "_panel1_text"}));
}

TEST(IntroPuzzle, WithoutAFirstPictureNothingShowsAndAClickRunsDone) {
  ModeStage s;
  // The line exists but its panel picture does not: the line stays hidden too, and the first click
  // already counts as the one after the last panel.
  CPuzzle* intro = s.Start(
      "puzzle intro\nevents\n  entry done => tag intro_done 1\nend\n"
      "object 2DOB\n  name intro\\_panel1_text.png\n  visibility 0\nend\n");
  EXPECT_EQ(ShownObjects(), Names{});
  ExpectAClickRunsDoneAfterTheWait(s, intro);
}

TEST(IntroPuzzle, LeavingTheIntroStoresItAsTheLastLocation) {
  ModeStage s;
  s.Start(IntroScene());
  // Loading another scene ends the intro mode, which then stores the name of the scene being left,
  // here "test".
  s.manager.LoadScene(u"elsewhere");
  std::u16string location;
  EXPECT_TRUE(gVariableStore->GetState(u"last_location", &location));
  EXPECT_EQ(location, u"test");
}

}  // namespace
