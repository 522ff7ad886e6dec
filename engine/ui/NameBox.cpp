/*
 * Collects a player's name and gender and hands them to the profile code on OK or Enter. OnKey
 * edits name_ and, after an edit, sets OK to match IsValidName, so the button and the Enter key
 * follow the same test. OnConfirm branches on the box type: the first player gets a profile
 * straight from here, a further one goes through the players box held beneath. Either way the box
 * then starts to close, even when no profile was made.
 */
#include "engine/ui/NameBox.h"

#include "engine/app/ProfileSlot.h"
#include "engine/app/Shell.h"
#include "engine/core/AppState.h"
#include "engine/core/DebugLog.h"
#include "engine/resources/Numeric.h"
#include "engine/script/VariableStore.h"
#include "engine/ui/InterfaceManager.h"
#include "engine/ui/Keys.h"
#include "engine/ui/PlayersBox.h"

namespace {

constexpr int kOkTopAboveBottom = 58;
constexpr int kNameColour = 1;
// The name stops short of the field's right edge by this much.
constexpr int kNameMargin = 50;
constexpr int kCaretInset = 5;
// The caret stands this much into the last character's advance.
constexpr int kCaretBack = 3;
constexpr int kGenderMarkInset = 3;

// Wide enough for a name of 31 average characters in the name font.
constexpr platform::Rect kNameRect = {40, 78, 480, 114};
constexpr platform::Rect kGenderRects[] = {{160, 126, 253, 144}, {283, 126, 351, 144}};

constexpr std::uint16_t kFirstPrintable = 32;

// Without an interface manager the width is 0, so OnKey's width limit never applies and the length
// limit alone remains.
int NameWidth(std::u16string_view name) {
  return gInterfaceManager != nullptr ? gInterfaceManager->GetTextExtent(kProfileNameFont, name).cx : 0;
}

}  // namespace

CNameBox::~CNameBox() = default;

bool CNameBox::IsValidName(std::u16string_view text) { return text.find_first_not_of(u' ') != std::u16string_view::npos; }

void CNameBox::Init(std::int16_t type, std::u16string_view) {
  BeginInit(type);
  name_.clear();
  caret_ = LoadBoxImage(u"interface\\caret.png");
  caretTimer_ = 0.0f;
  caretOn_ = false;
  genderMark_ = LoadBoxImage(u"interface\\gender.png");
  LoadBackground(u"interface\\namebox.png");
  SetButton(0, u"interface\\ok.png", u"interface\\ok_over.png", u"interface\\ok_disable.png", kOkTopAboveBottom);
  // The name starts empty, so OK stays disabled until OnKey has taken in a character other than a
  // space.
  SetButtonDisabled(0, true);
  nameRect_ = OnBackground(kNameRect);
  for (size_t i = 0; i < genderRects_.size(); ++i) {
    genderRects_[i] = OnBackground(kGenderRects[i]);
  }
  gender_ = 0;
}

void CNameBox::Update(float dt) {
  CButtonBox::Update(dt);
  caretTimer_ += dt;
  // The remainder is dropped and the caret flips at most once an update: steps of 0.1 s flip it on
  // the fourth, and one long frame of a second flips it once.
  if (caretTimer_ >= kCaretSeconds) {
    caretOn_ = !caretOn_;
    caretTimer_ = 0.0f;
  }
}

void CNameBox::Render() {
  CButtonBox::Render();
  if (!name_.empty() && gInterfaceManager != nullptr) {
    gInterfaceManager->DrawTextInRect(kProfileNameFont, nameRect_, kNameColour, name_, TruncateTo<int>(alpha_),
                                      kTextMiddle);
  }
  // The shown_ test keeps the caret away while the box waits hidden beneath another one.
  if (caretOn_ && shown_ && caret_ != nullptr) {
    int x = nameRect_.left + kCaretInset;
    if (!name_.empty()) {
      // A name 100 pixels wide puts the caret at left + 5 + 100 - 3, which is left + 102. With an
      // empty name it stands at left + 5, without the step back.
      x += NameWidth(name_) - kCaretBack;
    }
    RenderImage(caret_.get(), x, nameRect_.top + (nameRect_.bottom - nameRect_.top - caret_->height) / 2);
  }
  // gender_ indexes the array directly, so it must stay 0 or 1; Init and OnMouseDown keep it
  // there.
  const platform::Rect& chosen = genderRects_[gender_];
  RenderImage(genderMark_.get(), chosen.left + kGenderMarkInset, chosen.top + kGenderMarkInset);
}

void CNameBox::OnMouseDown(std::int16_t x, std::int16_t y) {
  // The base class goes first because the press may answer the box, and closing_ must be known
  // before a gender is changed.
  CButtonBox::OnMouseDown(x, y);
  // The gender can be chosen while the box still fades in, but not once it is answered.
  if (closing_) {
    return;
  }
  for (std::uint16_t gender = 0; gender < genderRects_.size(); ++gender) {
    // The gender already chosen is skipped, so clicking it again makes no sound.
    if (gender != gender_ && platform::Contains(genderRects_[gender], x, y)) {
      gender_ = gender;
      PlayBoxSound(kBoxClickSound);
      return;
    }
  }
}

void CNameBox::OnKey(std::uint16_t character) {
  if (!IsUp()) {
    return;
  }
  if (character == kEscapeCode) {
    // The first player cannot skip the name.
    if (type_ != kFirstPlayerBox) {
      OnCancel();
    }
    return;
  }
  if (character == kEnterCode) {
    // Enter bypasses the OK button, so the name is tested again here.
    if (IsValidName(name_)) {
      OnConfirm();
    }
    return;
  }
  if (character == kBackspaceCode) {
    if (!name_.empty()) {
      name_.pop_back();
    }
  } else if (character < kFirstPrintable) {
    // Other control characters leave the name and the button as they are.
    return;
  } else if (name_.size() < kMaxNameLength) {
    // The character goes in first and is taken back if the whole name has become too wide, since
    // widths differ by character. In a field 440 wide the limit is 390: a name of 390 stays, one
    // of 391 loses its last character.
    name_.push_back(static_cast<char16_t>(character));
    if (NameWidth(name_) > nameRect_.right - nameRect_.left - kNameMargin) {
      name_.pop_back();
    }
  }
  // Backspace can disable OK again: after typing a space and then a letter, removing the letter
  // leaves a name of spaces.
  SetButtonDisabled(0, !IsValidName(name_));
}

void CNameBox::OnConfirm() {
  if (type_ == kFirstPlayerBox) {
    ConfirmFirstPlayer();
  } else {
    ConfirmFurtherPlayer();
  }
  StartClosing();
}

void CNameBox::ConfirmFirstPlayer() {
  if (gVariableStore == nullptr) {
    return;
  }
  // Files left by earlier profiles (a lost setting, a damaged slot) are never written over.
  if (StartNewProfile(name_, gender_) != 0) {
    return;
  }
  DebugLog(u"Name box: every slot holds a profile, taking the first that loads instead of a new one");
  // The variables are emptied and the typed name set before a slot is tried, so if none loads the
  // player goes on under that name with no old variables, and gSettings.slot keeps its value.
  gVariableStore->Clear();
  gPlayerName = name_;
  for (std::int16_t s = kFirstProfileSlot; s <= kLastProfileSlot; ++s) {
    if (LoadProfileSlot(s)) {
      gSettings.slot = s;
      break;
    }
  }
  SaveSettings();
}

void CNameBox::ConfirmFurtherPlayer() {
  CPlayersBox* players = HeldPlayersBox();
  if (players == nullptr) {
    DebugLog(u"Name box: no players box beneath, no player added");
    return;
  }
  // The previous player's progress first.
  SaveProfileSlot();
  // A name that is already listed switches to that profile instead of adding one, and the notice
  // about it follows when this box has faded out.
  players->AddPlayer(name_, gender_);
}

// The pointers are lent; the box keeps ownership of both images.
std::vector<C2DObject*> CNameBox::OwnImages() { return {caret_.get(), genderMark_.get()}; }
