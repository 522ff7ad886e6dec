/*
 * Runs box commands through the event manager and checks their interplay with the pop-up manager.
 * A command opens a box and stays at the head of the script until that box is closed; then the
 * following commands run. Without a pop-up manager the commands finish by themselves.
 */
#include "engine/script/BoxCommands.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/BoxStage.h"
#include "tests/support/EventQueueText.h"

namespace {

using Commands = std::vector<std::u16string>;

// Frames of the event engine and the pop-up manager, as the frame loop runs them.
void Frames(BoxStage& stage, int count) {
  for (int i = 0; i < count; ++i) {
    stage.popups.Update(1.0f);
    stage.events.Update(1.0f);
  }
}

TEST(BoxCommands, AQuitQuestionHoldsTheScriptUntilItIsAnswered) {
  BoxStage stage;
  stage.events.RunCommands(u"buttonbox 0 hello, tag answered 1", nullptr);
  Frames(stage, 3);
  CButtonBox* box = stage.popups.CurrentBox();
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(box->Type(), kQuitQuestionBox);
  EXPECT_EQ(box->Text(), u"Hello");
  EXPECT_EQ(stage.events.CurrentCommand(), u"buttonbox");
  // No: the box closes and the script goes on.
  stage.popups.OnMouseDown(550, 480);
  Frames(stage, 2);
  EXPECT_EQ(stage.store.GetTag(u"answered"), 1);
  EXPECT_FALSE(stage.popups.IsActive());
  // Yes: "fade out, quit" follows.
  stage.events.RunCommands(u"buttonbox 0", nullptr);
  Frames(stage, 2);
  // 13 is Enter, which answers Yes. No frame has run since, so the box command still heads the
  // queue with the two new commands behind it.
  stage.popups.OnChar(13);
  EXPECT_EQ(QueuedCommands(stage.events), (Commands{u"buttonbox|0|||", u"fade|out|||", u"quit||||"}));
}

TEST(BoxCommands, ScriptBoxesOpenTheirTypesAndWaitForTheirOwnWord) {
  struct Case {
    std::u16string_view command;
    std::int16_t type;
  };
  // The type is held in 16 bits: 99999 is limited to 32767 and -99999 to -32768, while a word that
  // is no number counts as 0.
  for (const Case c : {Case{u"cluebox hello", kClueBox}, Case{u"storybox hello", kStoryBox},
                       Case{u"letterbox hello", kLetterBox}, Case{u"buttonbox 7 hello", 7},
                       Case{u"buttonbox 99999 hello", 32767}, Case{u"buttonbox -99999 hello", -32768},
                       Case{u"buttonbox nine hello", 0}}) {
    SCOPED_TRACE(ToUtf8(c.command));
    BoxStage stage;
    stage.events.RunCommands(c.command, nullptr);
    stage.events.Update(0.0f);
    CButtonBox* box = stage.popups.CurrentBox();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->Type(), c.type);
    EXPECT_EQ(box->Text(), u"Hello");
    stage.popups.Update(1.0f);
    EXPECT_TRUE(stage.events.IsBusy());
    // Escape closes even a box without buttons.
    stage.popups.OnChar(27);
    // Just the pop-up manager runs here, so closing the box must end the waiting command without
    // another step of the event engine.
    stage.popups.Update(1.0f);
    EXPECT_FALSE(stage.events.IsBusy());
  }
}

TEST(BoxCommands, WithoutThePopupManagerTheyEndAtOnce) {
  CVariableStore store;
  CEventManager events;
  events.RunCommands(u"buttonbox 9 hello, cluebox a, storybox b, letterbox c, killbox, tag done 1", nullptr);
  // Six frames for six commands; the tag comes last, so it is set only if none of the others held
  // up the script.
  for (int frame = 0; frame < 6; ++frame) {
    events.Update(0.0f);
  }
  EXPECT_EQ(store.GetTag(u"done"), 1);
}

}  // namespace
