/*
 * Lays out a box of four buttons and draws one picture over its background, either a help page or
 * the credits. Init loads the images, places the buttons and resets the state. A press then
 * changes only page_ or the credits mode, and Render chooses the picture from those two each time
 * it draws.
 */
#include "engine/ui/HelpBox.h"

#include <utility>

#include "engine/resources/Numeric.h"
#include "engine/resources/WideText.h"

namespace {

constexpr int kButtonTopAboveBottom = 55;
// The pictures' corner on the background.
constexpr int kPictureLeft = 33;
constexpr int kPictureTop = 16;
// Each button moves sideways from where OK would stand centred by these shares of a width.
constexpr double kInnerSpread = 0.55;
constexpr double kOuterSpread = 2.55;

// The fraction is dropped: 0.55 of a width of 90 is 49.5 and gives 49.
int Spread(double share, int width) { return TruncateTo<int>(share * width); }

}  // namespace

CHelpBox::~CHelpBox() = default;

void CHelpBox::Init(std::int16_t type, std::u16string_view) {
  BeginInit(type);
  LoadBackground(u"interface\\helpbox.png");
  SetButton(kOkButton, u"interface\\ok.png", u"interface\\ok_over.png", {}, kButtonTopAboveBottom);
  SetButton(kCreditsButton, u"interface\\credits.png", u"interface\\credits_over.png", {}, kButtonTopAboveBottom);
  SetButton(kPreviousButton, u"interface\\prev.png", u"interface\\prev_over.png", {}, kButtonTopAboveBottom);
  SetButton(kNextButton, u"interface\\next.png", u"interface\\next_over.png", {}, kButtonTopAboveBottom);
  const int okWidth = ButtonWidth(kOkButton);
  const int creditsWidth = ButtonWidth(kCreditsButton);
  // Every button starts where OK would stand centred, then moves aside.
  const int okLeft = buttons_[kOkButton].rect.left;
  // Left edges are lined up, not centres, and OK itself moves by 0. The loop relies on the button
  // numbers running from OK to next without a gap.
  for (int i = kOkButton; i <= kNextButton; ++i) {
    OffsetButton(i, okLeft - buttons_[static_cast<size_t>(i)].rect.left, 0);
  }
  // The two buttons on the left move by OK's width, the two on the right by that of credits. With
  // both widths 90 and okLeft 300, the left edges become 251 for OK, 349 for credits, 71 for
  // previous and 529 for next.
  OffsetButton(kOkButton, -Spread(kInnerSpread, okWidth), 0);
  OffsetButton(kCreditsButton, Spread(kInnerSpread, creditsWidth), 0);
  OffsetButton(kPreviousButton, -Spread(kOuterSpread, okWidth), 0);
  OffsetButton(kNextButton, Spread(kOuterSpread, creditsWidth), 0);

  // The button starts with its credits images, so the help pair waits here; this must agree with
  // creditsMode_ being false at the end of Init.
  otherNormal_ = LoadBoxImage(u"interface\\help2.png");
  otherHover_ = LoadBoxImage(u"interface\\help2_over.png");
  credits_ = LoadBoxImage(u"interface\\credits_back.jpg");
  for (size_t i = 0; i < pages_.size(); ++i) {
    pages_[i] = LoadBoxImage(FormatW(u"interface\\help_back%d.jpg", static_cast<int>(i) + 1));
  }
  // OnBackground works on rectangles, so the point goes in as one without size and only its left
  // and top are used.
  const platform::Rect corner = OnBackground({kPictureLeft, kPictureTop, kPictureLeft, kPictureTop});
  pictureCorner_ = {corner.left, corner.top};
  creditsMode_ = false;
  page_ = 0;
}

void CHelpBox::Render() {
  CButtonBox::Render();
  C2DObject* picture = creditsMode_ ? credits_.get() : pages_[static_cast<size_t>(page_)].get();
  RenderImage(picture, pictureCorner_.x, pictureCorner_.y);
}

void CHelpBox::OnMouseDown(std::int16_t x, std::int16_t y) {
  if (!IsUp()) {
    return;
  }
  switch (PressedButton(x, y)) {
    case kOkButton:
      CButtonBox::OnConfirm();
      break;
    case kCreditsButton:
      ToggleCredits();
      break;
    case kPreviousButton:
      // The count is added first because the remainder of -1 would be negative: from page 0, (0 +
      // 4 - 1) % 4 gives 3, the last page.
      page_ = static_cast<std::int16_t>((page_ + kPageCount - 1) % kPageCount);
      break;
    case kNextButton:
      page_ = static_cast<std::int16_t>((page_ + 1) % kPageCount);
      break;
    default:
      break;
  }
}

void CHelpBox::ToggleCredits() {
  // The flag and both images must change together, or the button would show the wrong mode; a
  // second call restores the first state.
  creditsMode_ = !creditsMode_;
  Button& credits = buttons_[kCreditsButton];
  std::swap(credits.normal, otherNormal_);
  std::swap(credits.hover, otherHover_);
  // Previous and next have no disabled images: in the credits they are not drawn.
  SetButtonDisabled(kPreviousButton, creditsMode_);
  SetButtonDisabled(kNextButton, creditsMode_);
}

std::vector<C2DObject*> CHelpBox::OwnImages() {
  // Of the credits button's two pairs, only the one out of use is listed here; the other is in
  // buttons_ at that moment.
  std::vector<C2DObject*> images{otherNormal_.get(), otherHover_.get(), credits_.get()};
  for (const auto& page : pages_) {
    images.push_back(page.get());
  }
  return images;
}
