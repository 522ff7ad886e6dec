/*
 * Runs a pop-up box with a background, a text and a row of buttons, from its fade-in to the answer
 * that closes it. Init loads the background first, because the text area and the buttons are
 * placed relative to it. Update then moves the fade and tracks the button under the mouse, and
 * Render draws everything with the one shared alpha. Clicks and keys meet in OnConfirm and
 * OnCancel, which run the action of the box's type and start the closing.
 */
#include "engine/ui/ButtonBox.h"

#include <algorithm>

#include "engine/core/AppState.h"
#include "engine/resources/CodeRequests.h"
#include "engine/resources/Numeric.h"
#include "engine/resources/WideText.h"
#include "engine/sound/SoundManager.h"
#include "engine/ui/BoxActions.h"
#include "engine/ui/InterfaceManager.h"
#include "engine/ui/Keys.h"
#include "engine/ui/PopupManager.h"
#include "platform/Renderer.h"

namespace {

// A box keeps as much of its text as its record held.
constexpr size_t kBoxTextUnits = 256;

// The text lies inside the background's frame.
constexpr int kTextInset = 52;
// Top and bottom of the text area count from the background's top edge, so the text has 183 - 49 =
// 134 pixels of height.
constexpr int kTextRectTop = 49;
constexpr int kTextRectBottom = 183;
// Measured upwards from the background's bottom edge to the button's top edge.
constexpr int kButtonTopAboveBottom = 67;
// Two buttons stand apart by this share of their widths on each side of the centre.
constexpr double kPairSpread = 0.65;

constexpr int kBoxFont = 0;
constexpr int kBoxTextColour = 1;

struct ButtonImages {
  std::u16string_view normal;
  std::u16string_view hover;
};

struct ButtonSet {
  ButtonImages first;
  ButtonImages second;  // empty for a one-button set
};

constexpr ButtonSet kYesNo = {{u"interface\\yes.png", u"interface\\yes_over.png"},
                              {u"interface\\no.png", u"interface\\no_over.png"}};
constexpr ButtonSet kOk = {{u"interface\\ok.png", u"interface\\ok_over.png"}, {}};
constexpr ButtonSet kBuyNoThanks = {{u"interface\\buy.png", u"interface\\buy_over.png"},
                                    {u"interface\\nothanks.png", u"interface\\nothanks_over.png"}};

// The buttons of the plain types; null for a type without buttons.
const ButtonSet* ButtonSetOfType(std::int16_t type) {
  switch (type) {
    case kQuitQuestionBox:
    case kDeletePlayerBox:
    case kNewGameQuestionBox:
    case kNewGameOrMapQuestionBox:
    case kDemolishQuestionBox:
    case kRestartQuestionBox:
      return &kYesNo;
    case kNoticeBox:
    case kSecondNoticeBox:
    case kTakenNoticeBox:
    case kLeadOnNoticeBox:
      return &kOk;
    case kBuyOfferBox:
      return &kBuyNoThanks;
    default:
      // Null makes SetPlainTypeButtons leave the box without buttons of its own choosing.
      return nullptr;
  }
}

std::uint16_t AlphaOf(float alpha) { return TruncateTo<std::uint16_t>(alpha); }

}  // namespace

// An empty path means no image, which is how SetButton is told that a button has no disabled look.
std::unique_ptr<C2DObject> LoadBoxImage(std::u16string_view path) { return path.empty() ? nullptr : MakeImage(path); }

CButtonBox::~CButtonBox() = default;

void CButtonBox::PlayBoxSound(std::u16string_view path) {
  if (gSoundManager != nullptr) {
    gSoundManager->Play(path, false, nullptr);
  }
}

// Puts the box back to the start of its fade-in. The type must be set here, before
// SetPlainTypeButtons looks up the buttons by it.
void CButtonBox::BeginInit(std::int16_t type) {
  shown_ = true;
  closing_ = false;
  alpha_ = 0.0f;
  type_ = type;
  text_.clear();
  hoveredButton_ = -1;
}

void CButtonBox::Init(std::int16_t type, std::u16string_view textKey) {
  BeginInit(type);
  if (!textKey.empty() && gInterfaceManager != nullptr) {
    std::u16string text;
    gInterfaceManager->GetInterfaceText(textKey, text);
    text_ = CutToCapacity(text, kBoxTextUnits);
  }
  LoadBackground(u"interface\\buttonbox.png");
  // Needs the background's width and position, so it must follow LoadBackground. A background 400
  // wide gives a text area from 52 to 348, counted from its left edge.
  textRect_ = OnBackground({kTextInset, kTextRectTop, background_->width - kTextInset, kTextRectBottom});
  SetPlainTypeButtons();
}

void CButtonBox::SetPlainTypeButtons() {
  const ButtonSet* set = ButtonSetOfType(type_);
  if (set == nullptr) {
    return;
  }
  // SetButton centres each button, so a single one is already in place and only a pair has to be
  // moved apart.
  SetButton(0, set->first.normal, set->first.hover, {}, kButtonTopAboveBottom);
  if (set->second.normal.empty()) {
    return;
  }
  SetButton(1, set->second.normal, set->second.hover, {}, kButtonTopAboveBottom);
  // Each moves aside by its own share, so the pair stands symmetrically when
  // both images are as wide.
  OffsetButton(0, -TruncateTo<int>(kPairSpread * ButtonWidth(0)), 0);
  // Two buttons 100 wide move 65 each way: they then cover -115 to -15 and 15 to 115 around the
  // centre, with a gap of 30.
  OffsetButton(1, TruncateTo<int>(kPairSpread * ButtonWidth(1)), 0);
}

void CButtonBox::LoadBackground(std::u16string_view path) {
  background_ = LoadBoxImage(path);
  // Halving in whole numbers keeps the image on whole pixels: 399 spare pixels leave 199 on the
  // left. The path must not be empty, as there would be no image to place.
  background_->position = {static_cast<float>((platform::kLogicalWidth - background_->width) / 2),
                           static_cast<float>((platform::kLogicalHeight - background_->height) / 2), 0.0f};
}

void CButtonBox::SetButton(int index, std::u16string_view normal, std::u16string_view hover,
                           std::u16string_view disabled, int topAboveBottom) {
  // An index beyond the array throws instead of writing past it.
  Button& button = buttons_.at(static_cast<size_t>(index));
  button.normal = LoadBoxImage(normal);
  button.hover = LoadBoxImage(hover);
  button.disabledImage = LoadBoxImage(disabled);
  button.disabled = false;
  // The normal image alone sets the clickable size; a hover or disabled image of another size is
  // drawn from the same top left corner.
  const int width = button.normal != nullptr ? button.normal->width : 0;
  const int height = button.normal != nullptr ? button.normal->height : 0;
  const int backgroundLeft = static_cast<int>(background_->position.x);
  const int backgroundBottom = static_cast<int>(background_->position.y) + background_->height;
  const int left = backgroundLeft + (background_->width - width) / 2;
  // With the background at y 100 and 250 high, a distance of 67 puts the top at 283.
  const int top = backgroundBottom - topAboveBottom;
  button.rect = {left, top, left + width, top + height};
  // The count never shrinks, so buttons may be set in any order or set again. A skipped lower slot
  // counts too, and Render passes over it for want of an image.
  buttonCount_ = std::max(buttonCount_, static_cast<std::uint16_t>(index + 1));
}

void CButtonBox::OffsetButton(int index, int dx, int dy) {
  platform::Rect& rect = buttons_.at(static_cast<size_t>(index)).rect;
  // Drawing and hit testing both use this rectangle, so the picture and the clickable area move
  // together.
  rect = platform::Offset(rect, dx, dy);
}

int CButtonBox::ButtonWidth(int index) const {
  const platform::Rect& rect = buttons_.at(static_cast<size_t>(index)).rect;
  return rect.right - rect.left;
}

void CButtonBox::Update(float dt) {
  if (closing_) {
    // The step grows with the frame time, and the clamps at both ends keep a long frame from
    // overshooting.
    alpha_ = std::max(alpha_ - kFadeSpeed * dt, 0.0f);
  } else if (alpha_ < kOpaque) {
    alpha_ = std::min(alpha_ + kFadeSpeed * dt, kOpaque);
  }
  const std::int16_t under = ButtonAt(TruncateTo<std::int16_t>(gMouseX), TruncateTo<std::int16_t>(gMouseY));
  // Comparing with the last button makes the sound play once on entering a button, not on every
  // frame; leaving for empty space is silent.
  if (under != hoveredButton_) {
    hoveredButton_ = under;
    if (under != -1) {
      PlayBoxSound(kBoxOverSound);
    }
  }
}

void CButtonBox::Render() {
  if (background_ != nullptr) {
    background_->RenderAt(background_->position.x, background_->position.y, background_->position.z,
                          AlphaOf(alpha_));
  }
  if (!text_.empty() && gInterfaceManager != nullptr) {
    gInterfaceManager->DrawTextInRect(kBoxFont, textRect_, kBoxTextColour, text_, AlphaOf(alpha_),
                                      kTextCentre | kTextMiddle);
  }
  for (std::uint16_t i = 0; i < buttonCount_; ++i) {
    Button& button = buttons_[i];
    if (button.normal == nullptr) {
      continue;
    }
    C2DObject* image = button.normal.get();
    // The disabled look wins over the hover look. If there is no disabled image, RenderImage gets
    // null and the button is not drawn at all.
    if (button.disabled) {
      image = button.disabledImage.get();
    } else if (i == hoveredButton_ && shown_ && button.hover != nullptr) {
      image = button.hover.get();
    }
    RenderImage(image, button.rect.left, button.rect.top);
  }
}

void CButtonBox::RenderImage(C2DObject* image, int x, int y) const {
  if (image != nullptr) {
    image->RenderAt(static_cast<float>(x), static_cast<float>(y), 0.0f, AlphaOf(alpha_));
  }
}

platform::Rect CButtonBox::OnBackground(const platform::Rect& relative) const {
  return platform::Offset(relative, static_cast<int>(background_->position.x),
                          static_cast<int>(background_->position.y));
}

std::int16_t CButtonBox::ButtonAt(std::int16_t x, std::int16_t y) {
  // While this holds no button is found, which stops hover effects and clicks alike.
  if (IsPauseDimming()) {
    return -1;
  }
  for (std::uint16_t i = 0; i < buttonCount_; ++i) {
    const Button& button = buttons_[i];
    // Disabled buttons are passed over, and where rectangles overlap the lowest index wins.
    if (!button.disabled && platform::Contains(button.rect, x, y)) {
      return static_cast<std::int16_t>(i);
    }
  }
  return -1;
}

// The click sound plays for whichever button was hit, even one that OnMouseDown here does not act
// on.
std::int16_t CButtonBox::PressedButton(std::int16_t x, std::int16_t y) {
  const std::int16_t button = ButtonAt(x, y);
  if (button != -1) {
    PlayBoxSound(kBoxClickSound);
  }
  return button;
}

void CButtonBox::OnMouseDown(std::int16_t x, std::int16_t y) {
  if (!IsUp()) {
    return;
  }
  const std::int16_t button = PressedButton(x, y);
  // Buttons 2 to 4 belong to the boxes that have them.
  if (button == 0) {
    OnConfirm();
  } else if (button == 1) {
    OnCancel();
  }
}

void CButtonBox::OnMouseUp(std::int16_t, std::int16_t) {}

// Keys do not go through ButtonAt, so they answer a box without buttons too, and no click sound is
// played.
void CButtonBox::OnKey(std::uint16_t character) {
  if (!IsUp()) {
    return;
  }
  if (character == kEscapeCode) {
    OnCancel();
  } else if (character == kEnterCode) {
    OnConfirm();
  }
}

void CButtonBox::OnConfirm() { Answer(true); }

void CButtonBox::OnCancel() { Answer(false); }

void CButtonBox::Answer(bool confirm) {
  // The action runs before the closing starts, and a type without an action simply closes.
  RunBoxAction(type_, confirm ? BoxAnswer::kConfirm : BoxAnswer::kCancel);
  StartClosing();
}

void CButtonBox::OnLostDevice() { ForEachImage(&C2DObject::OnLostDevice); }

void CButtonBox::OnResetDevice() { ForEachImage(&C2DObject::OnResetDevice); }

// Names no further images here; ForEachImage also passes its device calls to whatever this
// returns.
std::vector<C2DObject*> CButtonBox::OwnImages() { return {}; }

void CButtonBox::ForEachImage(void (C2DObject::*operation)()) {
  std::vector<C2DObject*> images{background_.get()};
  // Goes through the whole array rather than buttonCount_; images that were never loaded are null
  // and skipped below.
  for (Button& button : buttons_) {
    images.insert(images.end(), {button.normal.get(), button.hover.get(), button.disabledImage.get()});
  }
  const std::vector<C2DObject*> own = OwnImages();
  images.insert(images.end(), own.begin(), own.end());
  for (C2DObject* image : images) {
    if (image != nullptr) {
      (image->*operation)();
    }
  }
}

void CButtonBox::AddCodeRequests(CodeRequests& requests) {
  // Lists the two sounds that this code plays by fixed path.
  requests.AddSounds(u"the boxes", {kBoxClickSound, kBoxOverSound});
}
