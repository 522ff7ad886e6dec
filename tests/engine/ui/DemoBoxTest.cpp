#include <gtest/gtest.h>

#include "engine/core/AppState.h"
#include "engine/scene/Scene.h"
#include "engine/sound/SoundManager.h"
#include "engine/ui/HelpBox.h"
#include "engine/ui/InterfaceManager.h"
#include "engine/ui/NameBox.h"
#include "engine/ui/OptionsBox.h"
#include "engine/ui/PlayersBox.h"
#include "engine/ui/PopupManager.h"
#include "platform/AudioMixer.h"
#include "tests/support/DemoChecks.h"
#include "tests/support/LogCapture.h"
#include "tests/support/SceneStage.h"
#include "tests/support/ScopedEnvironment.h"

namespace {

// The main menu as the build packs it: Escape asks the quit question, which
// opens over the menu with its board, its text and its two buttons.
TEST(DemoBox, TheQuitQuestionOpensOverTheMainMenu) {
  SceneStage stage(2048);
  stage.OpenArchives(QH_DEMO_DATA_DIR);
  ScopedFontLibrary fonts;
  CInterfaceManager ui;
  CPopupManager popups;
  CScene scene;
  ASSERT_TRUE(scene.Load(u"scenes\\mainmenu.qvf"));
  scene.Start();
  stage.Events().Update(0.0f);  // the menu's greeting chime
  ASSERT_TRUE(scene.OnKey(27));
  stage.Events().Update(0.0f);
  CButtonBox* box = popups.CurrentBox();
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(box->Type(), kQuitQuestionBox);
  EXPECT_EQ(box->Text(), u"Leave Quillhaven for now? Your town will be waiting for you.");
  ASSERT_EQ(box->ButtonCount(), 2u);
  // The 460 x 300 board in the middle; 120-pixel buttons 78 pixels each way.
  EXPECT_EQ(box->Background()->width, 460);
  EXPECT_EQ(box->GetButton(0).rect.left, 374);
  EXPECT_EQ(box->GetButton(1).rect.left, 530);
  EXPECT_EQ(box->GetButton(1).rect.top, 467);
  popups.Update(1.0f);

  stage.Renderer().Clear(0xFF000000);
  scene.Render();
  popups.Render();
  const auto frame = stage.Renderer().ReadPixels();
  EXPECT_TRUE(Near(frame.At(312, 334), 0xFFF7FBEF)) << std::hex << frame.At(312, 334);  // the board
  EXPECT_TRUE(Near(frame.At(394, 487), 0xFF4F9E46)) << std::hex << frame.At(394, 487);  // yes
  EXPECT_TRUE(Near(frame.At(550, 487), 0xFF4F9E46)) << std::hex << frame.At(550, 487);  // no
  // The text in the dark text colour, inside its rectangle.
  int ink = 0;
  const platform::Rect& text = box->TextRect();
  for (int y = text.top; y < text.bottom; ++y) {
    for (int x = text.left; x < text.right; ++x) {
      ink += Channel(frame.At(x, y), 8) < 0x80 ? 1 : 0;
    }
  }
  EXPECT_GT(ink, 200);
}

// The boxes of their own find every picture and sound they ask for in the
// packed data: the main menu's players and options open theirs, and the
// menu, help with its credits, both name boxes and the sliders' test sound.
TEST(DemoBox, EveryBoxOfItsOwnFindsItsPicturesAndSounds) {
  SceneStage stage(2048);
  stage.OpenArchives(QH_DEMO_DATA_DIR);
  ScopedEnvironment environment;
  environment.Set("XDG_DATA_HOME", (stage.Folder() / "share").string());
  environment.Set("XDG_CONFIG_HOME", (stage.Folder() / "config").string());
  ScopedFontLibrary fonts;
  CInterfaceManager ui;
  platform::AudioMixer mixer;
  CSoundManager sounds;
  ASSERT_EQ(sounds.Init(&mixer), 0);
  CPopupManager popups;
  CScene scene;
  ASSERT_TRUE(scene.Load(u"scenes\\mainmenu.qvf"));
  scene.Start();
  stage.Events().Update(0.0f);  // the menu's greeting chime
  // Only what the boxes ask for counts.
  LogCapture log;
  for (const int y : {350, 430}) {
    CSceneObject* spot = scene.Pick(500, static_cast<std::int16_t>(y));
    ASSERT_NE(spot, nullptr);
    std::u16string event;
    ASSERT_TRUE(spot->GetEvent(event));
    stage.Events().RunCommands(event, nullptr);
    stage.Events().Update(0.0f);
    ASSERT_NE(popups.CurrentBox(), nullptr);
    EXPECT_EQ(popups.CurrentBox()->Type(), y == 350 ? kPlayersBox : 5);
    popups.Update(1.0f);
    popups.Render();
    popups.CloseCurrent();
    popups.Update(0.0f);
  }
  for (const std::int16_t type : {std::int16_t{1}, std::int16_t{2}, std::int16_t{6}, std::int16_t{17}}) {
    popups.ShowBox(type, {}, false);
    popups.Update(1.0f);
    popups.Render();
    if (auto* help = dynamic_cast<CHelpBox*>(popups.CurrentBox())) {
      help->ToggleCredits();
      popups.Render();
    }
    popups.CloseCurrent();
    popups.Update(0.0f);
  }
  popups.ShowBox(5, {}, false);
  popups.Update(1.0f);
  const platform::Rect& track = dynamic_cast<COptionsBox&>(*popups.CurrentBox()).SoundTrack();
  popups.OnMouseDown(static_cast<std::int16_t>(track.left + 1), static_cast<std::int16_t>(track.top + 1));
  popups.OnMouseUp(static_cast<std::int16_t>(track.left + 1), static_cast<std::int16_t>(track.top + 1));
  EXPECT_TRUE(sounds.IsPlaying(u"soundtest"));
  for (const std::string& line : log.Lines()) {
    EXPECT_EQ(line.find("not found"), std::string::npos) << line;
  }
  gSettings = {};
}

// A name of the longest length the box takes, in the demo's name font, is
// taken whole by the name box's field and fits a row of the players box
// (360 wide, the name 5 in).
TEST(DemoBox, ANameOfThirtyOneCharactersFitsTheFieldAndThePlayersRows) {
  SceneStage stage(2048);
  stage.OpenArchives(QH_DEMO_DATA_DIR);
  ScopedFontLibrary fonts;
  CInterfaceManager ui;
  CPopupManager popups;
  popups.ShowBox(1, {}, false);
  popups.Update(1.0f);
  const std::u16string name = u"Letterbox Mayor of the Greenway";
  ASSERT_EQ(name.size(), CNameBox::kMaxNameLength);
  for (const char16_t c : name) {
    popups.OnChar(c);
  }
  const auto* box = dynamic_cast<CNameBox*>(popups.CurrentBox());
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(box->Name(), name);
  const int width = ui.GetTextExtent(kProfileNameFont, name).cx;
  EXPECT_LE(width, box->NameRect().right - box->NameRect().left - 50);
  EXPECT_LE(width, 360 - 2 * 5);
  // Still a face to read a name by, not the small print's.
  EXPECT_GE(ui.GetTextExtent(kProfileNameFont, name).cy, 18);
}

}  // namespace
