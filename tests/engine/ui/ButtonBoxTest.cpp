#include "engine/ui/ButtonBox.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "engine/core/AppState.h"
#include "engine/modes/Puzzle.h"
#include "engine/scene/Scene.h"
#include "engine/ui/BoxActions.h"
#include "tests/support/BoxStage.h"
#include "tests/support/EventQueueText.h"
#include "tests/support/ImageWriter.h"
#include "tests/support/RecordingGameModes.h"
#include "tests/support/SceneStage.h"
#include "tools/lib/SceneText.h"

namespace {

using Commands = std::vector<std::u16string>;

using Edges = std::array<int, 4>;

Edges EdgesOf(const platform::Rect& r) { return {r.left, r.top, r.right, r.bottom}; }

// The background of 400 x 300 lies at (312, 234); buttons stand 67 pixels above its bottom.
TEST(ButtonBoxLayout, ButtonsByTypeCentredAndMovedApartByTheirOwnWidths) {
  BoxStage stage;
  struct Case {
    std::int16_t type;
    std::vector<Edges> buttons;
  };
  const std::vector<Edges> yesNo = {{397, 467, 497, 507}, {527, 467, 627, 507}};
  const std::vector<Edges> ok = {{472, 467, 552, 507}};
  const Case cases[] = {
      // Two 100-pixel buttons, 65 pixels each way from the centre position 462.
      {0, yesNo}, {4, yesNo}, {13, yesNo}, {16, yesNo}, {19, yesNo}, {21, yesNo},
      {9, ok}, {10, ok}, {11, ok}, {12, ok},
      // Buy is 120 wide (moved 78), no thanks 90 (moved 58, 0.65 x 90 truncated).
      {22, {{374, 467, 494, 507}, {525, 467, 615, 507}}},
      {1, {}}, {3, {}}, {6, {}}, {7, {}}, {8, {}}, {14, {}}, {15, {}}, {17, {}}, {20, {}},
      {23, {}}, {-1, {}}, {300, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.type);
    CButtonBox box;
    box.Init(c.type, u"hello");
    EXPECT_EQ(box.Background()->position.x, 312.0f);
    EXPECT_EQ(box.Background()->position.y, 234.0f);
    EXPECT_EQ(EdgesOf(box.TextRect()), (Edges{364, 283, 660, 417}));
    ASSERT_EQ(box.ButtonCount(), c.buttons.size());
    for (size_t i = 0; i < c.buttons.size(); ++i) {
      EXPECT_EQ(EdgesOf(box.GetButton(static_cast<int>(i)).rect), c.buttons[i]) << i;
      EXPECT_EQ(box.GetButton(static_cast<int>(i)).disabledImage, nullptr);
      EXPECT_FALSE(box.GetButton(static_cast<int>(i)).disabled);
    }
    EXPECT_EQ(box.Text(), u"Hello");
    EXPECT_EQ(box.Type(), c.type);
    EXPECT_EQ(box.Alpha(), 0.0f);
    EXPECT_TRUE(box.IsShown());
  }
}

TEST(ButtonBoxLayout, AnOddBackgroundIsCentredByIntegerHalves) {
  BoxStage stage;
  WriteArchive(stage.ui.dir, "interface", {{u"interface\\buttonbox.png", SolidPng(401, 301, 0xFF000000)}});
  stage.ui.archives = std::make_unique<CArchiveManager>(stage.ui.dir / "data");
  CButtonBox box;
  box.Init(9, {});
  EXPECT_EQ(box.Background()->position.x, 311.0f);
  EXPECT_EQ(box.Background()->position.y, 233.0f);
  EXPECT_EQ(EdgesOf(box.TextRect()), (Edges{363, 282, 660, 416}));
  EXPECT_TRUE(box.Text().empty());
  // No OK image in this archive: the button has no size and is never hit.
  EXPECT_EQ(EdgesOf(box.GetButton(0).rect), (Edges{511, 467, 511, 467}));
}

TEST(ButtonBoxLayout, AMissingTextKeySaysSo) {
  BoxStage stage;
  CButtonBox box;
  box.Init(9, u"nosuchkey");
  EXPECT_EQ(box.Text(), u"Interface Text Not Found");
}

TEST(ButtonBoxInput, ButtonAtTakesTopLeftEdgesAndSkipsDisabledButtons) {
  BoxStage stage;
  CButtonBox box;
  box.Init(0, {});
  struct Case {
    std::int16_t x;
    std::int16_t y;
    std::int16_t button;
  };
  for (const Case c : {Case{397, 467, 0}, Case{496, 506, 0}, Case{497, 480, -1}, Case{450, 507, -1},
                       Case{396, 480, -1}, Case{450, 466, -1}, Case{527, 467, 1}, Case{626, 506, 1},
                       Case{627, 480, -1}}) {
    EXPECT_EQ(box.ButtonAt(c.x, c.y), c.button) << c.x << ", " << c.y;
  }
  box.SetButtonDisabled(0, true);
  EXPECT_EQ(box.ButtonAt(450, 480), -1);
  EXPECT_EQ(box.ButtonAt(550, 480), 1);
  // While the pause veil shows no button is under the mouse.
  stage.popups.Pause(false);
  EXPECT_EQ(box.ButtonAt(550, 480), -1);
}

TEST(ButtonBoxInput, ClicksAndKeysCountOnlyOnceTheBoxIsFullyShown) {
  BoxStage stage;
  stage.popups.ShowBox(0, {}, false);
  CButtonBox& box = *stage.popups.CurrentBox();
  box.OnMouseDown(450, 480);
  box.OnKey(13);
  box.OnKey(27);
  EXPECT_FALSE(box.IsClosing());
  box.Update(0.1f);
  EXPECT_FLOAT_EQ(box.Alpha(), 100.0f);
  box.Update(0.2f);
  EXPECT_EQ(box.Alpha(), 255.0f);
  box.SetShown(false);  // held beneath another box
  box.OnKey(13);
  EXPECT_FALSE(box.IsClosing());
  box.SetShown(true);
  box.OnMouseDown(10, 10);  // on no button
  box.OnKey('a');
  EXPECT_FALSE(box.IsClosing());
  EXPECT_TRUE(QueuedCommands(stage.events).empty());
  // Button 0 confirms: the quit question's "fade out, quit", then the fade-out.
  box.OnMouseDown(450, 480);
  EXPECT_TRUE(box.IsClosing());
  EXPECT_EQ(QueuedCommands(stage.events), (Commands{u"fade|out|||", u"quit||||"}));
  box.Update(0.1f);
  EXPECT_FLOAT_EQ(box.Alpha(), 155.0f);
  box.Update(1.0f);
  EXPECT_EQ(box.Alpha(), 0.0f);
  box.Update(1.0f);
  EXPECT_EQ(box.Alpha(), 0.0f);  // a closing box never fades in again
}

TEST(ButtonBoxInput, HoverAndPressPlayTheirSoundsOnce) {
  BoxStage stage;
  stage.popups.ShowBox(9, {}, false);
  stage.Frame();
  EXPECT_FALSE(stage.sounds.IsPlaying(u"dialog_over"));
  gMouseX = 500.9f;
  gMouseY = 480.0f;
  stage.Frame();
  EXPECT_EQ(stage.popups.CurrentBox()->HoveredButton(), 0);
  EXPECT_TRUE(stage.sounds.IsPlaying(u"dialog_over"));
  stage.sounds.StopAll();
  stage.Frame();  // still the same button: no second sound
  EXPECT_FALSE(stage.sounds.IsPlaying(u"dialog_over"));
  gMouseX = 10.0f;
  stage.Frame();
  EXPECT_EQ(stage.popups.CurrentBox()->HoveredButton(), -1);
  EXPECT_FALSE(stage.sounds.IsPlaying(u"dialog_over"));  // leaving a button is silent
  stage.popups.OnMouseDown(500, 480);
  EXPECT_TRUE(stage.sounds.IsPlaying(u"dialog_click"));
  EXPECT_TRUE(stage.popups.IsClosing());
}

// The drawing: background, text centred in its rectangle, then each button's
// image by its state, all with the box's alpha.
TEST(ButtonBoxRendering, BackgroundTextAndButtonsByTheirState) {
  BoxStage stage;
  CButtonBox box;
  box.Init(0, u"hello");
  box.SetAlpha(128.6f);
  const auto* background = stage.TextureOf(u"interface\\buttonbox.png");
  const auto* yes = stage.TextureOf(u"interface\\yes.png");
  const auto* yesOver = stage.TextureOf(u"interface\\yes_over.png");
  const auto* no = stage.TextureOf(u"interface\\no.png");
  ASSERT_NE(yesOver, nullptr);

  gMouseX = 400.0f;
  gMouseY = 480.0f;
  box.Update(0.0f);
  box.Render();
  auto images = stage.DrawnImages();
  ASSERT_EQ(images.size(), 3u);
  EXPECT_EQ(images[0].texture, background);
  EXPECT_EQ(images[0].x1, 312.0f);
  EXPECT_EQ(images[0].y1, 234.0f);
  EXPECT_EQ(images[0].colour >> 24, 128u);
  EXPECT_EQ(images[1].texture, yesOver);  // under the mouse
  EXPECT_EQ(images[1].x1, 397.0f);
  EXPECT_EQ(images[1].y1, 467.0f);
  EXPECT_EQ(images[1].colour >> 24, 128u);
  EXPECT_EQ(images[2].texture, no);
  EXPECT_EQ(images[2].x1, 527.0f);
  // "Hello" in font 0 and colour 1, centred both ways in (364, 283, 660, 417).
  const std::vector<DrawnQuad> glyphs = stage.DrawnGlyphs();
  ASSERT_EQ(glyphs.size(), 5u);
  EXPECT_FLOAT_EQ(glyphs[0].x0, 364 + (296 - 50) / 2);
  EXPECT_FLOAT_EQ(glyphs[0].y0, 283 + (134 - 20) / 2);
  EXPECT_EQ(glyphs[0].colour, 0x80102030u);

  // Held beneath another box the hover image does not show; a disabled button
  // without a disabled image is not drawn.
  stage.ui.renderer.calls.clear();
  box.SetShown(false);
  box.SetButtonDisabled(1, true);
  box.Render();
  images = stage.DrawnImages();
  ASSERT_EQ(images.size(), 2u);
  EXPECT_EQ(images[1].texture, yes);
}

class BoxActions : public testing::Test {
 protected:
  // Answers a box of the type, as the player does once it is up.
  void Answer(std::int16_t type, BoxAnswer answer) {
    stage.popups.ShowBox(type, {}, false);
    stage.Frame();
    stage.popups.OnChar(answer == BoxAnswer::kConfirm ? 13 : 27);
    EXPECT_TRUE(stage.popups.IsClosing()) << type;
  }
  BoxActions() {
    WriteArchive(stage.ui.dir, "scenes",
                 {{u"scenes\\map.qvf", CompileSceneText("scene scenes\\node2_MAP.qvf\n")},
                  {u"scenes\\district.qvf", CompileSceneText("scene scenes\\district3.qvf\n")}});
  }
  ~BoxActions() override { gCurrentScene = nullptr; }
  // Makes the scene of that file current; none for an empty name.
  void OnScene(std::u16string_view file) {
    gCurrentScene = nullptr;
    if (!file.empty()) {
      ASSERT_TRUE(scene.Load(file));
      gCurrentScene = &scene;
    }
  }

  BoxStage stage;
  CScene scene;
};

TEST_F(BoxActions, EachTypeRunsItsCommandsForEachAnswer) {
  struct Case {
    std::int16_t type;
    BoxAnswer answer;
    std::u16string_view scene;  // the scene file; empty: no scene
    Commands commands;
  };
  const Commands toMap = {u"fade|out|||", u"scene|map|||", u"fade|in|||"};
  const Commands reset = {u"fade|out|||", u"action|reset|||", u"fade|in|||"};
  const Case cases[] = {
      {0, BoxAnswer::kConfirm, {}, {u"fade|out|||", u"quit||||"}},
      {0, BoxAnswer::kCancel, {}, {}},
      {12, BoxAnswer::kConfirm, u"scenes\\map.qvf", reset},
      {12, BoxAnswer::kCancel, u"scenes\\map.qvf", reset},
      {12, BoxAnswer::kConfirm, u"scenes\\district.qvf", toMap},
      {12, BoxAnswer::kCancel, u"scenes\\district.qvf", toMap},
      {12, BoxAnswer::kConfirm, {}, toMap},
      {16, BoxAnswer::kCancel, u"scenes\\map.qvf", toMap},
      {22, BoxAnswer::kConfirm, {}, {u"buynow||||"}},
      {22, BoxAnswer::kCancel, {}, {}},
      {9, BoxAnswer::kConfirm, {}, {}},
      {7, BoxAnswer::kCancel, {}, {}},
      {99, BoxAnswer::kConfirm, {}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.type) + (c.answer == BoxAnswer::kConfirm ? " confirmed" : " cancelled") +
                 " on " + ToUtf8(c.scene));
    OnScene(c.scene);
    stage.events.Clear();
    Answer(c.type, c.answer);
    EXPECT_EQ(QueuedCommands(stage.events), c.commands);
    stage.Frame();
    EXPECT_EQ(stage.popups.CurrentBox(), nullptr);
  }
}

TEST_F(BoxActions, NewGameQuestionsAskTheGameMode) {
  ScopedRecordingGameModes modes;
  Answer(13, BoxAnswer::kCancel);
  Answer(13, BoxAnswer::kConfirm);  // without a game mode: it only closes
  RecordingGameMode mode(u"mainmenu", CPuzzle::kOtherMode);
  Answer(13, BoxAnswer::kCancel);
  Answer(13, BoxAnswer::kConfirm);
  Answer(16, BoxAnswer::kConfirm);
  EXPECT_EQ(GameModeCalls(), (std::vector<std::u16string>{u"made mainmenu", u"action mainmenu newgame||",
                                                          u"action mainmenu newgame||"}));
  EXPECT_TRUE(QueuedCommands(stage.events).empty());
}

// Without the players box beneath or the town current, these questions only close.
TEST_F(BoxActions, QuestionsWhoseTargetIsMissingOnlyClose) {
  ScopedRecordingGameModes modes;
  RecordingGameMode menu(u"mainmenu", CPuzzle::kOtherMode);
  for (const std::int16_t type : {std::int16_t{4}, std::int16_t{19}, std::int16_t{21}}) {
    Answer(type, BoxAnswer::kConfirm);
    stage.Frame();
    EXPECT_EQ(stage.popups.CurrentBox(), nullptr);
  }
  // A delete question over a box that is not the players box.
  stage.popups.ShowBox(9, {}, false);
  Answer(4, BoxAnswer::kConfirm);
  stage.Frame();
  EXPECT_TRUE(QueuedCommands(stage.events).empty());
  EXPECT_EQ(GameModeCalls(), (std::vector<std::u16string>{u"made mainmenu"}));
  EXPECT_TRUE(menu.townCalls.empty());
}

// The demolish question asks the town; the restart question drops what the
// script was about to do, restarts the level and starts its district again.
TEST_F(BoxActions, TheTownAnswersTheDemolishAndRestartQuestions) {
  ScopedRecordingGameModes modes;
  RecordingGameMode town(u"quillhaven", CPuzzle::kTownMode);
  town.district = 7;
  Answer(19, BoxAnswer::kCancel);
  Answer(21, BoxAnswer::kCancel);
  EXPECT_TRUE(town.townCalls.empty());
  Answer(19, BoxAnswer::kConfirm);
  EXPECT_EQ(town.townCalls, (std::vector<std::u16string>{u"demolish"}));
  EXPECT_TRUE(QueuedCommands(stage.events).empty());
  stage.events.RunCommands(u"wait 5, tag old 1", nullptr);
  Answer(21, BoxAnswer::kConfirm);
  EXPECT_EQ(town.townCalls, (std::vector<std::u16string>{u"demolish", u"restart"}));
  EXPECT_EQ(QueuedCommands(stage.events), (std::vector<std::u16string>{u"fade|out|||", u"killbox||||",
                                                                        u"scene|district7|||", u"fade|in|||"}));
}

}  // namespace
