#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "engine/modes/GameModes.h"
#include "engine/modes/SceneManager.h"
#include "engine/modes/TownGame.h"
#include "engine/scene/Scene.h"
#include "engine/ui/ButtonBox.h"
#include "engine/ui/Dialogue.h"
#include "tests/support/DialogueStage.h"
#include "tests/support/LogCapture.h"
#include "tests/support/ScopedCreators.h"
#include "tests/support/TownGameAnswers.h"
#include "tools/lib/SceneText.h"

namespace {

using State = PortraitSlot::State;
using Events = std::vector<std::u16string>;
using Drawing = std::vector<std::string>;

const Events kTextFinished = {u"dialogue event 5"};
const Events kFinished = {u"dialogue event 6"};
const Events kBoth = {u"dialogue event 5", u"dialogue event 6"};

// The fade-in of the first line, done.
constexpr float kWholeFade = 0.5f;

TEST(Dialogue, StartShowsTheFirstLineWithItsSpeakerFadingInAndTellsTheScriptNothing) {
  struct Case {
    std::u16string_view conversation;
    size_t lines;
    std::u16string_view speakerName;
    std::u16string_view text;
  };
  const Case cases[] = {
      {u"one", 1, u"Ann Archer", u"Only this."},
      {u"THREE", 3, u"Ann Archer", u"First."},  // ids are A to Z folded
      {u"two", 2, u"Bob Bell", u"Hello."},
      {u"silent", 1, u"Ann Archer", u""},  // no third field: an empty text
      {u"stranger", 1, u"Interface Text Not Found", u"Who am I?"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(ToUtf8(c.conversation));
    DialogueStage f;
    f.MakeTown().scriptWaitEvent = kEventDialogueFinished;
    f.dialogue.Start(c.conversation);
    EXPECT_TRUE(f.dialogue.IsActive());
    EXPECT_EQ(f.dialogue.ConversationId(), c.conversation);
    EXPECT_EQ(f.dialogue.Lines().size(), c.lines);
    EXPECT_EQ(f.dialogue.CurrentIndex(), 0);
    ASSERT_NE(f.dialogue.CurrentLine(), nullptr);
    EXPECT_EQ(f.dialogue.CurrentLine()->speakerName, c.speakerName);
    EXPECT_EQ(f.LineText(), c.text);
    EXPECT_EQ(f.dialogue.Slot().state, State::kFadingIn);
    EXPECT_EQ(f.dialogue.Slot().portrait, f.dialogue.GetPortrait(f.dialogue.CurrentLine()->speakerId));
    f.dialogue.Update(kWholeFade);
    EXPECT_EQ(f.dialogue.Slot().state, State::kShown);
    EXPECT_TRUE(f.mode->townCalls.empty());
  }
  DialogueStage f;
  f.dialogue.Start(u"three");
  EXPECT_EQ(f.dialogue.Lines()[1].text, u"Second, \"quoted\".");
}

// Event 5 comes from the click that reaches the last line, event 6 from each
// click past it, and only while the script waits for it: other clicks past
// the end do nothing.
TEST(Dialogue, ClicksGoFromLineToLineAndTellTheScriptOfTheLastLineAndTheEnd) {
  struct Case {
    std::u16string_view conversation;
    std::int32_t scriptWaits;
    int clicks;
    int index;
    std::u16string_view text;
    Events events;
  };
  const Case cases[] = {
      {u"one", 0, 1, 0, u"Only this.", {}},
      {u"one", kEventDialogueFinished, 1, 1, u"Only this.", kFinished},
      {u"one", kEventDialogueFinished, 2, 1, u"Only this.", {u"dialogue event 6", u"dialogue event 6"}},
      {u"three", 0, 1, 1, u"Second, \"quoted\".", {}},
      {u"three", 0, 2, 2, u"Third.", kTextFinished},
      {u"three", 0, 4, 2, u"Third.", kTextFinished},
      {u"three", kEventDialogueTextFinished, 3, 2, u"Third.", kTextFinished},
      {u"three", kEventDialogueFinished, 3, 3, u"Third.", kBoth},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << ToUtf8(c.conversation) << " waiting for " << c.scriptWaits << ", " << c.clicks
                                    << " clicks");
    DialogueStage f;
    f.MakeTown().scriptWaitEvent = c.scriptWaits;
    f.dialogue.Start(c.conversation);
    for (int click = 0; click < c.clicks; ++click) {
      f.dialogue.OnMouseDown(900, 10);  // wherever it is
    }
    EXPECT_EQ(f.dialogue.CurrentIndex(), c.index);
    EXPECT_EQ(f.LineText(), c.text);
    EXPECT_EQ(f.mode->townCalls, c.events);
    EXPECT_TRUE(f.dialogue.IsActive());
  }
}

TEST(Dialogue, WithoutTheTownTheBoxTellsNobodyAndWaitsOnlyForItsOwnLines) {
  DialogueStage f;
  f.mode = std::make_unique<InputRecordingMode>(f.calls);  // another game mode
  f.dialogue.Start(u"three");
  EXPECT_TRUE(f.dialogue.IsWaitingForInput());
  f.dialogue.OnMouseDown(0, 0);
  f.dialogue.OnMouseDown(0, 0);
  EXPECT_FALSE(f.dialogue.IsWaitingForInput());
  f.dialogue.OnMouseDown(0, 0);
  EXPECT_EQ(f.dialogue.CurrentIndex(), 2);
  EXPECT_TRUE(f.mode->townCalls.empty());
}

TEST(Dialogue, SpaceIsAClickAndNoOtherKeyIs) {
  DialogueStage f;
  f.dialogue.Start(u"three");
  for (const std::uint16_t key : {std::uint16_t{13}, std::uint16_t{27}, std::uint16_t{'A'}}) {
    f.dialogue.OnKey(key);
  }
  EXPECT_EQ(f.dialogue.CurrentIndex(), 0);
  f.dialogue.OnKey(32);
  EXPECT_EQ(f.dialogue.CurrentIndex(), 1);
}

TEST(Dialogue, OneSpeakerKeepsThePortraitAndAChangeOfSpeakerCrossFadesInHalfASecond) {
  DialogueStage f;
  f.dialogue.Start(u"three");
  f.dialogue.Update(kWholeFade);
  C2DObject* ann = f.dialogue.GetPortrait(u"ann");
  f.dialogue.OnMouseDown(0, 0);
  EXPECT_EQ(f.dialogue.Slot().state, State::kShown);
  EXPECT_EQ(f.dialogue.Slot().portrait, ann);
  f.dialogue.OnMouseDown(0, 0);
  EXPECT_EQ(f.dialogue.Slot().state, State::kChangingSpeaker);
  EXPECT_EQ(f.dialogue.Slot().previousPortrait, ann);
  EXPECT_EQ(f.dialogue.Slot().portrait, f.dialogue.GetPortrait(u"BOB"));
  EXPECT_EQ(f.dialogue.Slot().speakerId, u"bob");
  f.dialogue.Update(0.25f);
  EXPECT_FLOAT_EQ(f.dialogue.Slot().progress, 0.5f);
  f.dialogue.Update(0.25f);
  EXPECT_EQ(f.dialogue.Slot().state, State::kShown);
  EXPECT_EQ(f.dialogue.Slot().previousPortrait, nullptr);
}

// What is drawn while the first line fades in, while the speaker changes and
// while "dialogue clear" fades the box out: the portraits at (0, 460), the
// box at (155, 495) never above 224 and at 224 through a change of speaker,
// the arrow while a click moves on, the name at (167, 505) and the line in its
// rectangle, all with the portrait's alpha.
TEST(Dialogue, ThePortraitsTheBoxTheArrowAndTheTextsAreDrawnWithTheFadesAlpha) {
  DialogueStage f;
  f.MakeTown();
  const auto texts = [](int alpha) {
    const std::string a = std::to_string(alpha);
    return Drawing{"text 167,505 9 " + a, "text 167,525 6 " + a};
  };
  const auto with = [](Drawing images, const Drawing& more) {
    images.insert(images.end(), more.begin(), more.end());
    return images;
  };
  f.dialogue.Start(u"three");
  EXPECT_EQ(f.Drawn(), with({"ann 0", "text_box 0", "arrow 0"}, texts(0)));
  f.dialogue.Update(0.25f);
  EXPECT_EQ(f.Drawn(), with({"ann 127", "text_box 127", "arrow 127"}, texts(127)));
  f.dialogue.Update(0.25f);
  EXPECT_EQ(f.Drawn(), with({"ann 255", "text_box 224", "arrow 255"}, texts(255)));

  // To Bob's last line: no arrow, as the script waits for no click.
  f.dialogue.OnMouseDown(0, 0);
  f.dialogue.OnMouseDown(0, 0);
  const auto bob = [](int alpha) {
    const std::string a = std::to_string(alpha);
    return Drawing{"text 167,505 7 " + a, "text 167,525 6 " + a};
  };
  EXPECT_EQ(f.Drawn(), with({"ann 255", "bob 0", "text_box 224"}, bob(0)));
  f.dialogue.Update(0.25f);
  EXPECT_EQ(f.Drawn(), with({"ann 127", "bob 127", "text_box 224"}, bob(127)));
  // Waiting for the end, the arrow shows.
  f.mode->scriptWaitEvent = kEventDialogueFinished;
  f.dialogue.Update(0.25f);
  EXPECT_EQ(f.Drawn(), with({"bob 255", "text_box 224", "arrow 255"}, bob(255)));

  f.dialogue.FadeOutPortrait();
  f.dialogue.Update(0.25f);
  EXPECT_EQ(f.Drawn(), with({"bob 127", "text_box 127", "arrow 127"}, bob(127)));
  f.dialogue.Update(0.25f);
  EXPECT_TRUE(f.Drawn().empty());
}

TEST(Dialogue, AMissingPortraitDrawsNothingAndTheTextStillShows) {
  DialogueStage f;
  f.dialogue.Start(u"stranger");
  f.dialogue.Update(kWholeFade);
  const C2DObject* cat = f.dialogue.GetPortrait(u"cat");
  ASSERT_NE(cat, nullptr);
  EXPECT_EQ(f.dialogue.Slot().portrait, cat);
  EXPECT_EQ(f.Drawn(), (Drawing{"text_box 224", "text 167,505 21 255", "text 167,525 7 255"}));
  // Asked again, in any case, the image is the one kept.
  EXPECT_EQ(f.dialogue.GetPortrait(u"CAT"), cat);
}

TEST(Dialogue, ALineWiderThanTheBoxWrapsInsideItsRectangleWithNothingLost) {
  std::u16string words;
  for (int i = 0; i < 12; ++i) {
    words += u"greener streets ";
  }
  words.pop_back();
  DialogueStage f(u"long\tann\t" + words + u"\n");
  f.dialogue.Start(u"long");
  EXPECT_EQ(f.LineText(), words);
  f.renderer.calls.clear();
  f.dialogue.Render();
  size_t glyphs = 0;
  size_t lines = 0;
  for (const auto& call : f.renderer.calls) {
    const auto quads = call.Quads();
    if (quads.empty() || quads[0].y0 < CDialogue::kTextRect.top) {
      continue;  // the images and the name
    }
    ++lines;
    for (const DrawnQuad& quad : quads) {
      EXPECT_GE(quad.x0, CDialogue::kTextRect.left);
      EXPECT_LE(quad.x1, CDialogue::kTextRect.right);
      EXPECT_LE(quad.y1, CDialogue::kTextRect.bottom);
      ++glyphs;
    }
  }
  EXPECT_EQ(lines, 4u);
  // Every word whole: spaces draw no glyph.
  EXPECT_EQ(glyphs, words.size() - static_cast<size_t>(std::count(words.begin(), words.end(), u' ')));
}

TEST(Dialogue, FadesAndTheEventsOwedStandStillWhileABoxIsUp) {
  DialogueStage f;
  f.MakeTown();
  f.dialogue.Start(u"three");
  f.popups.ShowBox(kNoticeBox, u"hello", false);
  ASSERT_TRUE(f.popups.IsActive());
  f.dialogue.Update(kWholeFade);
  EXPECT_EQ(f.dialogue.Slot().state, State::kFadingIn);
  EXPECT_FLOAT_EQ(f.dialogue.Slot().progress, 0.0f);
  f.dialogue.Start(u"nobody");
  f.dialogue.Update(kWholeFade);
  EXPECT_TRUE(f.mode->townCalls.empty());
  f.popups.CloseCurrent();
  f.popups.Update(1.0f);
  ASSERT_FALSE(f.popups.IsActive());
  f.dialogue.Update(0.0f);
  EXPECT_EQ(f.mode->townCalls, kBoth);
}

// "dialogue clear" fades the portrait out; at the end the box closes and, in
// the town, saves that no conversation is open. The command ends at once.
TEST(Dialogue, TheDialogueCommandStartsAConversationOrClearsItAndEndsAtOnce) {
  DialogueStage f;
  f.MakeTown();
  f.store.SetTag(u"0_dialogue_active", 1);
  f.events.RunCommands(u"dialogue three, tag next +1", nullptr);
  f.events.Update(0.0f);
  EXPECT_TRUE(f.dialogue.IsActive());
  EXPECT_EQ(f.dialogue.ConversationId(), u"three");
  f.events.Update(0.0f);
  EXPECT_EQ(f.store.GetTag(u"next"), 1);
  EXPECT_FALSE(f.events.IsBusy());

  f.dialogue.Update(kWholeFade);
  f.events.RunCommands(u"dialogue clear", nullptr);
  f.events.Update(0.0f);
  EXPECT_EQ(f.dialogue.Slot().state, State::kFadingOut);
  EXPECT_FALSE(f.events.IsBusy());
  f.dialogue.Update(0.25f);
  EXPECT_TRUE(f.dialogue.IsActive());
  EXPECT_EQ(f.store.GetTag(u"0_dialogue_active"), 1);
  f.dialogue.Update(0.25f);
  EXPECT_FALSE(f.dialogue.IsActive());
  EXPECT_EQ(f.dialogue.Slot().state, State::kHidden);
  EXPECT_EQ(f.dialogue.CurrentLine(), nullptr);
  EXPECT_EQ(f.store.GetTag(u"0_dialogue_active"), 0);
}

// A click counts while the portrait fades in or changes over, but not while it
// fades out for good after "dialogue clear": a change of speaker then would
// undo the clearing and keep the box open.
TEST(Dialogue, AClickWhileThePortraitFadesOutForGoodDoesNothing) {
  struct Case {
    const char* what;
    void (*fade)(CDialogue&);
    int index;
  };
  const Case cases[] = {
      {"fading in", [](CDialogue&) {}, 2},
      {"changing speaker",
       [](CDialogue& d) {
         d.Update(kWholeFade);
         d.OnMouseDown(0, 0);
       },
       2},
      {"fading out", [](CDialogue& d) { d.FadeOutPortrait(); }, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    DialogueStage f;
    f.dialogue.Start(u"three");
    f.dialogue.OnMouseDown(0, 0);
    c.fade(f.dialogue);
    f.dialogue.Update(0.1f);
    f.dialogue.OnMouseDown(0, 0);
    EXPECT_EQ(f.dialogue.CurrentIndex(), c.index);
  }
}

// A conversation started over another: a change of speaker from a shown
// portrait; the same speaker keeps it; a fade under way goes on with the new
// speaker's face; a fade-out under way gives way to the new speaker fading in,
// and the box stays open.
TEST(Dialogue, AConversationStartedOverAnotherTakesItsPortraitFromWhereTheOtherLeftIt) {
  struct Case {
    const char* what;
    float shownFor;  // negative: closed again
    bool fadeOut;
    std::u16string_view next;
    State state;
    std::u16string_view portrait;
    std::u16string_view previous;  // empty: none
  };
  const Case cases[] = {
      {"shown, another speaker", kWholeFade, false, u"two", State::kChangingSpeaker, u"bob", u"ann"},
      {"shown, the same speaker", kWholeFade, false, u"three", State::kShown, u"ann", u""},
      {"fading in, another speaker", 0.1f, false, u"two", State::kFadingIn, u"bob", u""},
      {"fading in, the same speaker", 0.1f, false, u"three", State::kFadingIn, u"ann", u""},
      {"fading out", kWholeFade, true, u"two", State::kFadingIn, u"bob", u""},
      {"closed", -1.0f, false, u"two", State::kFadingIn, u"bob", u""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    DialogueStage f;
    f.dialogue.Start(u"one");
    f.dialogue.Update(c.shownFor < 0 ? kWholeFade : c.shownFor);
    if (c.fadeOut || c.shownFor < 0) {
      f.dialogue.FadeOutPortrait();
      f.dialogue.Update(c.shownFor < 0 ? kWholeFade : 0.25f);
    }
    f.dialogue.Start(c.next);
    const PortraitSlot& slot = f.dialogue.Slot();
    EXPECT_EQ(slot.state, c.state);
    EXPECT_EQ(slot.portrait, f.dialogue.GetPortrait(c.portrait));
    EXPECT_EQ(slot.previousPortrait, c.previous.empty() ? nullptr : f.dialogue.GetPortrait(c.previous));
    EXPECT_FLOAT_EQ(slot.progress, 0.0f);
    // The old fade-out would have ended by now.
    f.dialogue.Update(0.3f);
    EXPECT_TRUE(f.dialogue.IsActive());
    f.dialogue.Update(0.3f);
    EXPECT_EQ(f.dialogue.Slot().state, State::kShown);
    EXPECT_EQ(f.LineText(), c.next == u"two" ? u"Hello." : u"First.");
  }
}

// Resume shows the line of the index, its portrait fading in; an index outside
// the conversation shows its nearest line while the script waits for the box,
// and nothing otherwise. Resume never tells the script of a last line.
TEST(Dialogue, ResumeShowsTheLineOfTheIndexOrWhileTheScriptWaitsTheNearestOne) {
  struct Case {
    int index;
    std::int32_t scriptWaits;
    std::optional<int> shown;  // the index shown; nothing: the box stays closed
  };
  const Case cases[] = {
      {0, 0, 0},
      {2, 0, 2},
      {-1, 0, std::nullopt},
      {3, 0, std::nullopt},
      {99, 0, std::nullopt},
      {-1, kEventDialogueFinished, 0},
      {3, kEventDialogueFinished, 2},
      {99, kEventDialogueTextFinished, 2},
      {2, kEventDialogueTextFinished, 2},
  };
  const std::u16string_view texts[] = {u"First.", u"Second, \"quoted\".", u"Third."};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "index " << c.index << " waiting for " << c.scriptWaits);
    DialogueStage f;
    f.MakeTown().scriptWaitEvent = c.scriptWaits;
    f.dialogue.Resume(u"three", c.index);
    EXPECT_EQ(f.dialogue.IsActive(), c.shown.has_value());
    if (c.shown) {
      EXPECT_EQ(f.dialogue.CurrentIndex(), *c.shown);
      EXPECT_EQ(f.LineText(), texts[*c.shown]);
      EXPECT_EQ(f.dialogue.Slot().state, State::kFadingIn);
      EXPECT_EQ(f.dialogue.Slot().portrait, f.dialogue.GetPortrait(*c.shown == 2 ? u"bob" : u"ann"));
    }
    f.dialogue.Update(0.0f);
    EXPECT_EQ(f.mode->townCalls, c.shown ? Events{} : kBoth);
  }
}

// A request that shows no line (no dialogue file, an unknown id, no id) leaves
// no box open to hold the town, and tells a waiting script at the next update
// that the conversation is over, once.
TEST(Dialogue, ARequestThatShowsNoLineClosesTheBoxAndReportsTheEndAtTheNextUpdate) {
  struct Case {
    const char* what;
    bool file;
    std::u16string_view conversation;
    bool resume;
  };
  const Case cases[] = {
      {"no dialogue file", false, u"one", false},
      {"an unknown conversation", true, u"nobody", false},
      {"no conversation id", true, u"", false},
      {"no dialogue file, resumed", false, u"one", true},
      {"an unknown conversation, resumed", true, u"nobody", true},
  };
  for (const Case& c : cases) {
    for (const bool open : {false, true}) {
      SCOPED_TRACE(testing::Message() << c.what << (open ? ", over an open one" : ""));
      DialogueStage f(c.file ? std::optional<std::u16string_view>(kTestConversations) : std::nullopt);
      f.MakeTown().scriptWaitEvent = kEventDialogueFinished;
      if (open && c.file) {
        f.dialogue.Start(u"three");
      }
      LogCapture log;
      if (c.resume) {
        f.dialogue.Resume(c.conversation, 0);
      } else {
        f.dialogue.Start(c.conversation);
      }
      EXPECT_FALSE(f.dialogue.IsActive());
      EXPECT_EQ(f.dialogue.CurrentLine(), nullptr);
      EXPECT_TRUE(f.Drawn().empty());
      EXPECT_TRUE(f.mode->townCalls.empty());
      EXPECT_TRUE(log.Contains("has no line to show"));
      f.dialogue.Update(0.0f);
      EXPECT_EQ(f.mode->townCalls, kBoth);
      f.dialogue.Update(0.0f);
      EXPECT_EQ(f.mode->townCalls, kBoth);
    }
  }
  // A conversation that is shown before the update owes no end.
  DialogueStage f;
  f.MakeTown();
  f.dialogue.Start(u"nobody");
  f.dialogue.Start(u"one");
  f.dialogue.Update(0.0f);
  EXPECT_TRUE(f.dialogue.IsActive());
  EXPECT_TRUE(f.mode->townCalls.empty());
}

// The box's place in the store, under the sandbox level's number or 0: an
// open conversation with its line; one that a queued "dialogue" starts while
// the script waits for the box, from its first line; otherwise none. Outside
// the town nothing is written.
TEST(Dialogue, TheSaveKeepsTheOpenConversationOrTheOneTheScriptWaitsFor) {
  struct Case {
    const char* what;
    bool sandbox;
    std::int32_t scriptWaits;
    void (*setUp)(DialogueStage&);
    std::u16string_view prefix;
    std::uint16_t active;
    std::uint16_t index;
    std::u16string_view conversation;  // empty: not written
  };
  const auto secondLine = [](DialogueStage& f) {
    f.dialogue.Start(u"three");
    f.dialogue.OnMouseDown(0, 0);
  };
  const auto queued = [](DialogueStage& f) { f.events.RunCommands(u"dialogue clear, dialogue tut2", nullptr); };
  const Case cases[] = {
      {"open, campaign", false, 0, secondLine, u"0", 1, 1, u"three"},
      {"open, sandbox level 3", true, 0, secondLine, u"3", 1, 1, u"three"},
      {"past the end", false, kEventDialogueFinished,
       [](DialogueStage& f) {
         f.dialogue.Start(u"one");
         f.dialogue.OnMouseDown(0, 0);
       },
       u"0", 1, 1, u"one"},
      {"queued, waiting for the last line", false, kEventDialogueTextFinished, queued, u"0", 1, 0, u"tut2"},
      {"queued, waiting for the end", true, kEventDialogueFinished, queued, u"3", 1, 0, u"tut2"},
      {"queued, waiting for something else", false, 18, queued, u"0", 0, kAbsentTag, u""},
      {"only a clear queued", false, kEventDialogueFinished,
       [](DialogueStage& f) { f.events.RunCommands(u"dialogue clear", nullptr); }, u"0", 0, kAbsentTag, u""},
      {"fading out for good", false, 0,
       [](DialogueStage& f) {
         f.dialogue.Start(u"three");
         f.dialogue.FadeOutPortrait();
       },
       u"0", 0, kAbsentTag, u""},
      {"nothing", false, kEventDialogueFinished, [](DialogueStage&) {}, u"0", 0, kAbsentTag, u""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    DialogueStage f;
    InputRecordingMode& town = f.MakeTown();
    town.sandbox = c.sandbox;
    town.sandboxLevel = 3;
    town.scriptWaitEvent = c.scriptWaits;
    c.setUp(f);
    f.dialogue.SaveState();
    const std::u16string prefix(c.prefix);
    EXPECT_EQ(f.store.GetTag(prefix + u"_dialogue_active"), c.active);
    EXPECT_EQ(f.store.GetTag(prefix + u"_dialogue_index"), c.index);
    std::u16string conversation;
    EXPECT_EQ(f.store.GetState(prefix + u"_dialogue_conversation", &conversation), !c.conversation.empty());
    EXPECT_EQ(conversation, c.conversation);
    // Written under the level's number only.
    EXPECT_EQ(f.store.GetTags().Size(), c.active == 1 ? 2u : 1u);
  }
}

TEST(Dialogue, AConversationEndingOutsideTheTownLeavesTheLevelsSaveAlone) {
  DialogueStage f;
  f.mode = std::make_unique<InputRecordingMode>(f.calls);
  f.store.SetTag(u"0_dialogue_active", 1);
  f.dialogue.Start(u"one");
  f.dialogue.FadeOutPortrait();
  f.dialogue.Update(kWholeFade);
  EXPECT_FALSE(f.dialogue.IsActive());
  f.dialogue.SaveState();
  EXPECT_EQ(f.store.GetTag(u"0_dialogue_active"), 1);
  EXPECT_EQ(f.store.GetTags().Size(), 1u);
}

TEST(Dialogue, TheRestoreResumesTheSavedLineUnderTheLevelsNumber) {
  struct Case {
    bool sandbox;
    std::u16string_view prefix;
    std::uint16_t active;
    std::optional<int> shown;
  };
  const Case cases[] = {
      {false, u"0", 1, 1},
      {true, u"3", 1, 1},
      {false, u"3", 1, std::nullopt},  // another level's
      {false, u"0", 0, std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << ToUtf8(c.prefix) << " active " << c.active << (c.sandbox ? " sandbox" : ""));
    DialogueStage f;
    InputRecordingMode& town = f.MakeTown();
    town.sandbox = c.sandbox;
    town.sandboxLevel = 3;
    const std::u16string prefix(c.prefix);
    f.store.SetTag(prefix + u"_dialogue_active", c.active);
    f.store.SetTag(prefix + u"_dialogue_index", 1);
    f.store.SetState(prefix + u"_dialogue_conversation", u"three");
    f.dialogue.RestoreState();
    EXPECT_EQ(f.dialogue.IsActive(), c.shown.has_value());
    if (c.shown) {
      EXPECT_EQ(f.dialogue.CurrentIndex(), *c.shown);
      EXPECT_EQ(f.dialogue.Slot().state, State::kFadingIn);
    }
  }
}

// A town that saves the box's place as it goes, as the town's level save does.
class SavingTown : public CPuzzle, public TownGameAnswers {
 public:
  SavingTown() : CPuzzle(kTownMode) {}
  ~SavingTown() override { gDialogue->SaveState(); }
  ITownGame* AsTownGame() override { return this; }
};

// Unloading the scene deletes the town first, whose save still sees the open
// conversation; the box then closes without saving over it.
TEST(Dialogue, AnUnloadClosesTheBoxWithoutSavingAfterTheTownHasSavedIt) {
  DialogueStage f(kTestConversations, {{u"scenes\\hall.qvf", CompileSceneText("puzzle quillhaven\n")},
                                       {u"scenes\\menu.qvf", CompileSceneText("puzzle mainmenu\n")}});
  const ScopedCreators<std::u16string_view, GameModeCreator> town{
      SetGameModeCreator,
      {{u"quillhaven", []() -> std::unique_ptr<CPuzzle> { return std::make_unique<SavingTown>(); }}}};
  CSceneManager scenes;
  ASSERT_TRUE(scenes.LoadScene(u"hall"));
  ASSERT_TRUE(TownGameIsCurrent());
  f.dialogue.Start(u"three");
  f.dialogue.OnMouseDown(0, 0);
  ASSERT_TRUE(scenes.LoadScene(u"menu"));
  EXPECT_FALSE(f.dialogue.IsActive());
  EXPECT_EQ(f.store.GetTag(u"0_dialogue_active"), 1);
  EXPECT_EQ(f.store.GetTag(u"0_dialogue_index"), 1);

  // Back in the hall, the level's restore resumes the conversation where it was.
  ASSERT_TRUE(scenes.LoadScene(u"hall"));
  f.dialogue.RestoreState();
  EXPECT_EQ(f.dialogue.CurrentIndex(), 1);
  scenes.UnloadCurrentScene();
  EXPECT_FALSE(f.dialogue.IsActive());

  // A conversation open as its scene goes closes with it, and saves nothing.
  f.store.Clear();
  {
    CScene scene;
    f.dialogue.Start(u"one");
  }
  EXPECT_FALSE(f.dialogue.IsActive());
  EXPECT_EQ(f.store.GetTags().Size(), 0u);
}

}  // namespace
