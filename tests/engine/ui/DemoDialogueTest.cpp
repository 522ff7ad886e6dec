#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/modes/TownGame.h"
#include "engine/ui/Dialogue.h"
#include "engine/ui/InterfaceManager.h"
#include "engine/ui/PopupManager.h"
#include "tests/support/DemoChecks.h"
#include "tests/support/InputRecordingMode.h"
#include "tests/support/SceneStage.h"

namespace {

// The colour over black at that alpha.
std::uint32_t OverBlack(std::uint32_t rgb, int alpha) {
  std::uint32_t blended = 0;
  for (const int shift : {0, 8, 16}) {
    blended |= static_cast<std::uint32_t>(Channel(rgb, shift) * alpha / 255) << shift;
  }
  return blended;
}

// Where the two portraits show their clothes: the clerk's cardigan, the
// gardener's shirt.
constexpr int kClothesX = 20;
constexpr int kClothesY = 760;
constexpr std::uint32_t kCardigan = 0x5B8FB9;
constexpr std::uint32_t kShirt = 0x9A6B45;
constexpr std::uint32_t kBoard = 0xF7FBEF;

// The demo's first conversation as the build packs it, shown to a town whose
// script waits for it: the clerk's portrait and her line in the box; a click
// and Space move on; at the change to the gardener both portraits show, half
// faded; the last line tells the script, and the click past it hands the
// script back its turn.
TEST(DemoDialogue, TheWelcomeConversationShowsItsSpeakersAndTheirLines) {
  SceneStage stage(2048);
  stage.OpenArchives(QH_DEMO_DATA_DIR);
  ScopedFontLibrary fonts;
  CInterfaceManager ui;
  CPopupManager popups;
  CDialogue dialogue;
  std::vector<std::string> calls;
  InputRecordingMode town(calls, CPuzzle::kTownMode);
  const auto draw = [&] {
    stage.Renderer().Clear(0xFF000000);
    dialogue.Render();
    return stage.Renderer().ReadPixels();
  };

  dialogue.Start(u"welcome");
  ASSERT_EQ(dialogue.Lines().size(), 5u);
  EXPECT_EQ(dialogue.CurrentLine()->speakerName, u"Wren Ashby, Town Clerk");
  EXPECT_EQ(dialogue.Lines()[3].text,
            u"The old sign by the station still says \"Quillhaven, a town with roots.\" Let us give it some new ones.");
  dialogue.Update(0.5f);
  auto frame = draw();
  EXPECT_TRUE(Near(frame.At(kClothesX, kClothesY), kCardigan)) << std::hex << frame.At(kClothesX, kClothesY);
  EXPECT_TRUE(Near(frame.At(400, 640), OverBlack(kBoard, CDialogue::kTextBoxAlpha))) << std::hex << frame.At(400, 640);
  // The line in the dark text colour, inside its rectangle.
  int ink = 0;
  const platform::Rect& text = CDialogue::kTextRect;
  for (int y = text.top; y < text.bottom; ++y) {
    for (int x = text.left; x < text.right; ++x) {
      ink += Channel(frame.At(x, y), 8) < 0x80 ? 1 : 0;
    }
  }
  EXPECT_GT(ink, 300);

  ui.OnMouseDown(700, 200);
  ui.OnKeyDown(32);
  EXPECT_EQ(dialogue.CurrentLine()->speakerName, u"Tobias Reed, Parks Keeper");
  dialogue.Update(0.25f);
  frame = draw();
  const std::uint32_t halfway = OverBlack(kShirt, 127) + OverBlack(OverBlack(kCardigan, 127), 128);
  EXPECT_TRUE(Near(frame.At(kClothesX, kClothesY), halfway)) << std::hex << frame.At(kClothesX, kClothesY);
  dialogue.Update(0.25f);
  frame = draw();
  EXPECT_TRUE(Near(frame.At(kClothesX, kClothesY), kShirt)) << std::hex << frame.At(kClothesX, kClothesY);

  ui.OnMouseDown(700, 200);
  ui.OnMouseDown(700, 200);
  EXPECT_EQ(dialogue.CurrentIndex(), 4);
  EXPECT_EQ(town.townCalls, (std::vector<std::u16string>{u"dialogue event 5"}));
  town.scriptWaitEvent = kEventDialogueFinished;
  ui.OnKeyDown(32);
  EXPECT_EQ(town.townCalls, (std::vector<std::u16string>{u"dialogue event 5", u"dialogue event 6"}));
}

}  // namespace
