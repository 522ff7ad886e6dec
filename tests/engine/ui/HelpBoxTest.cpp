#include "engine/ui/HelpBox.h"

#include <gtest/gtest.h>

#include <array>
#include <string>

#include "tests/support/BoxStage.h"

namespace {

using Edges = std::array<int, 4>;

Edges EdgesOf(const platform::Rect& r) { return {r.left, r.top, r.right, r.bottom}; }

// Help (760 x 560) lies at (132, 104). Every button starts where OK (80
// wide) would be centred, at x 472, 55 pixels above the bottom (y 609), then
// moves aside: OK by 44 to the left, credits (100) by 55 to the right,
// previous (70) by 204 to the left and next (60) by 254 to the right (2.55
// x 100 falls just short of 255 and is truncated).
constexpr std::int16_t kButtonY = 620;
constexpr std::int16_t kOkX = 440, kCreditsX = 560, kPreviousX = 300, kNextX = 750;

class HelpBox : public testing::Test {
 protected:
  HelpBox() {
    stage.popups.ShowBox(17, {}, false);
    stage.Frame();
    box = dynamic_cast<CHelpBox*>(stage.popups.CurrentBox());
  }
  void Press(std::int16_t x) { stage.popups.OnMouseDown(x, kButtonY); }
  // The picture drawn over the board, by its file.
  std::u16string PictureDrawn() {
    stage.ui.renderer.calls.clear();
    stage.popups.Render();
    const auto images = stage.DrawnImages();
    for (const std::u16string_view path :
         {u"interface\\credits_back.jpg", u"interface\\help_back1.jpg", u"interface\\help_back2.jpg",
          u"interface\\help_back3.jpg", u"interface\\help_back4.jpg"}) {
      if (images.back().texture == stage.TextureOf(path)) {
        EXPECT_EQ(images.back().x1, 165.0f);
        EXPECT_EQ(images.back().y1, 120.0f);
        return std::u16string(path);
      }
    }
    return u"(none)";
  }

  BoxStage stage;
  CHelpBox* box = nullptr;
};

TEST_F(HelpBox, FourButtonsAroundWhereOkWouldStand) {
  ASSERT_NE(box, nullptr);
  ASSERT_EQ(box->ButtonCount(), 4u);
  EXPECT_EQ(EdgesOf(box->GetButton(CHelpBox::kOkButton).rect), (Edges{428, 609, 508, 649}));
  EXPECT_EQ(EdgesOf(box->GetButton(CHelpBox::kCreditsButton).rect), (Edges{527, 609, 627, 649}));
  EXPECT_EQ(EdgesOf(box->GetButton(CHelpBox::kPreviousButton).rect), (Edges{268, 609, 338, 649}));
  EXPECT_EQ(EdgesOf(box->GetButton(CHelpBox::kNextButton).rect), (Edges{726, 609, 786, 649}));
  EXPECT_EQ(box->Page(), 0);
  EXPECT_FALSE(box->IsCreditsMode());
  EXPECT_EQ(PictureDrawn(), u"interface\\help_back1.jpg");
}

TEST_F(HelpBox, ThePagesTurnRoundBothWays) {
  ASSERT_NE(box, nullptr);
  Press(kPreviousX);
  EXPECT_TRUE(stage.sounds.IsPlaying(u"dialog_click"));
  EXPECT_EQ(box->Page(), 3);
  EXPECT_EQ(PictureDrawn(), u"interface\\help_back4.jpg");
  Press(kNextX);
  EXPECT_EQ(box->Page(), 0);
  Press(kNextX);
  Press(kNextX);
  EXPECT_EQ(box->Page(), 2);
  EXPECT_EQ(PictureDrawn(), u"interface\\help_back3.jpg");
}

// In the credits the credits button says "help", and previous and next are
// neither drawn nor pressed; the page stays for the way back.
TEST_F(HelpBox, TheCreditsTakeThePagesPlaceUntilPressedAgain) {
  ASSERT_NE(box, nullptr);
  Press(kNextX);
  Press(kCreditsX);
  EXPECT_TRUE(box->IsCreditsMode());
  EXPECT_EQ(PictureDrawn(), u"interface\\credits_back.jpg");
  const auto images = stage.DrawnImages();
  // Background, OK, the help button and the credits picture.
  ASSERT_EQ(images.size(), 4u);
  EXPECT_EQ(images[2].texture, stage.TextureOf(u"interface\\help2.png"));
  EXPECT_EQ(images[2].x1, 527.0f);
  Press(kNextX);
  Press(kPreviousX);
  EXPECT_EQ(box->Page(), 1);
  EXPECT_EQ(box->ButtonAt(kNextX, kButtonY), -1);

  Press(kCreditsX);
  EXPECT_FALSE(box->IsCreditsMode());
  EXPECT_EQ(PictureDrawn(), u"interface\\help_back2.jpg");
  EXPECT_EQ(stage.DrawnImages().size(), 6u);
  EXPECT_EQ(stage.DrawnImages()[2].texture, stage.TextureOf(u"interface\\credits.png"));
  Press(kNextX);
  EXPECT_EQ(box->Page(), 2);
}

TEST_F(HelpBox, OkEnterAndEscapeCloseIt) {
  for (const int way : {0, 13, 27}) {
    SCOPED_TRACE(way);
    if (way == 0) {
      Press(kOkX);
    } else {
      stage.popups.OnChar(static_cast<std::uint16_t>(way));
    }
    EXPECT_TRUE(stage.popups.IsClosing());
    stage.Frame();
    EXPECT_FALSE(stage.popups.IsActive());
    stage.popups.ShowBox(17, {}, false);
    stage.Frame();
  }
}

}  // namespace
