#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

#include "engine/app/AppState.h"
#include "engine/scene/Scene.h"
#include "engine/ui/InterfaceManager.h"
#include "engine/ui/PopupManager.h"
#include "platform/Fonts.h"
#include "tests/support/SceneStage.h"

namespace {

int Channel(std::uint32_t argb, int shift) { return static_cast<int>(argb >> shift & 0xFF); }

bool Near(std::uint32_t actual, std::uint32_t expected) {
  for (const int shift : {0, 8, 16}) {
    if (std::abs(Channel(actual, shift) - Channel(expected, shift)) > 3) {
      return false;
    }
  }
  return true;
}

// The fonts of the packed demo data for one test.
class ScopedFontLibrary {
 public:
  ScopedFontLibrary() : fonts_(platform::CreateFontLibrary()), saved_(gPlatform.fonts) { gPlatform.fonts = fonts_.get(); }
  ~ScopedFontLibrary() { gPlatform.fonts = saved_; }
  ScopedFontLibrary(const ScopedFontLibrary&) = delete;
  ScopedFontLibrary& operator=(const ScopedFontLibrary&) = delete;

 private:
  std::unique_ptr<platform::IFontLibrary> fonts_;
  platform::IFontLibrary* saved_;
};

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

}  // namespace
