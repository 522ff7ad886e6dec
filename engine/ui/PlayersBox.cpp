/*
 * Lists the profiles found in the save slots and switches between them, adds or deletes them. The
 * list position and the slot number are different things: gSettings.slot names the current
 * profile, and CurrentPosition finds it in the list. The New and Delete buttons open another box
 * over this one, which stays alive beneath; the name box then finds it through HeldPlayersBox and
 * calls AddPlayer. Whatever changes the number of profiles has to call UpdateButtons afterwards.
 */
#include "engine/ui/PlayersBox.h"

#include <algorithm>

#include "engine/app/ProfileSlot.h"
#include "engine/app/Shell.h"
#include "engine/core/AppState.h"
#include "engine/core/DebugLog.h"
#include "engine/resources/CodeRequests.h"
#include "engine/resources/Numeric.h"
#include "engine/resources/WideText.h"
#include "engine/script/VariableStore.h"
#include "engine/ui/InterfaceManager.h"
#include "engine/ui/Keys.h"
#include "engine/ui/PopupManager.h"

namespace {

constexpr int kButtonTopAboveBottom = 62;
// The outer buttons stand apart from the middle one by this share of their widths.
constexpr double kButtonSpread = 1.05;
constexpr int kCurrentColour = 1;
constexpr int kOtherColour = 2;
constexpr int kOtherAlpha = 208;
constexpr int kNameInset = 5;

// Position i's name lies in (83, 74 + 44i, 443, 109 + 44i) on the background:
// as wide as the name box's field holds.
constexpr int kNameLeft = 83;
constexpr int kNameTop = 74;
constexpr int kNameRight = 443;
constexpr int kNameBottom = 109;
constexpr int kNameSpacing = 44;

}  // namespace

CPlayersBox* HeldPlayersBox() {
  // The cast also yields null when nothing is held or when the held box is of another class, so
  // callers test a single result.
  return gPopupManager != nullptr ? dynamic_cast<CPlayersBox*>(gPopupManager->HeldBox()) : nullptr;
}

CPlayersBox::~CPlayersBox() = default;

void CPlayersBox::Init(std::int16_t type, std::u16string_view) {
  BeginInit(type);
  LoadBackground(u"interface\\playersbox.png");
  glow_ = LoadBoxImage(u"interface\\glow.png");
  SetButton(kNewButton, u"interface\\new.png", u"interface\\new_over.png", u"interface\\new_disable.png",
            kButtonTopAboveBottom);
  SetButton(kDeleteButton, u"interface\\delete.png", u"interface\\delete_over.png",
            u"interface\\delete_disable.png", kButtonTopAboveBottom);
  SetButton(kDoneButton, u"interface\\done.png", u"interface\\done_over.png", {}, kButtonTopAboveBottom);
  // The shifts need the button widths, so they follow SetButton. The left one uses New's own width
  // and the right one Delete's: a width of 100 moves the button by 105 pixels.
  OffsetButton(kNewButton, -TruncateTo<int>(kButtonSpread * ButtonWidth(kNewButton)), 0);
  OffsetButton(kDoneButton, TruncateTo<int>(kButtonSpread * ButtonWidth(kDeleteButton)), 0);
  for (int i = 0; i < kMaxProfiles; ++i) {
    // The last position, 4, gives 176, so its name lies from 250 to 285. Names are 35 high and 44
    // apart, and a click in the 9 pixels between them chooses nobody.
    const int dy = kNameSpacing * i;
    nameRects_[static_cast<size_t>(i)] = OnBackground({kNameLeft, kNameTop + dy, kNameRight, kNameBottom + dy});
  }
  ReadProfiles();
  UpdateButtons();
}

void CPlayersBox::ReadProfiles() {
  profiles_.clear();
  std::u16string name;
  for (std::int16_t slot = kFirstProfileSlot; slot <= kLastProfileSlot; ++slot) {
    // Slots that yield no name are skipped: two used slots with a gap between them become
    // positions 0 and 1. Render and OnMouseDown index nameRects_ by position, so the slot range
    // must not exceed kMaxProfiles.
    if (GetSaveSlotPlayerName(slot, name)) {
      profiles_.push_back({name, slot});
    }
  }
}

void CPlayersBox::UpdateButtons() {
  SetButtonDisabled(kNewButton, profiles_.size() >= kMaxProfiles);
  // The last profile cannot go: someone must be playing.
  SetButtonDisabled(kDeleteButton, profiles_.size() <= 1);
}

int CPlayersBox::CurrentPosition() const {
  for (size_t i = 0; i < profiles_.size(); ++i) {
    if (profiles_[i].slot == gSettings.slot) {
      return static_cast<int>(i);
    }
  }
  return -1;
}

void CPlayersBox::Render() {
  CButtonBox::Render();
  if (gInterfaceManager == nullptr) {
    return;
  }
  const int alpha = TruncateTo<int>(alpha_);
  const int current = CurrentPosition();
  for (size_t i = 0; i < profiles_.size(); ++i) {
    const platform::Rect& rect = nameRects_[i];
    const bool isCurrent = static_cast<int>(i) == current;
    if (isCurrent) {
      RenderImage(glow_.get(), rect.left, rect.top);
    }
    const std::u16string& name = profiles_[i].name;
    const int height = gInterfaceManager->GetTextExtent(kProfileNameFont, name).cy;
    // The current name follows the box's alpha in full and the others stop at 208: at alpha 100
    // all are drawn with 100, at 255 the others with 208.
    gInterfaceManager->DrawText(kProfileNameFont, static_cast<float>(rect.left + kNameInset),
                                static_cast<float>(rect.top + (rect.bottom - rect.top - height) / 2),
                                isCurrent ? kCurrentColour : kOtherColour, name,
                                isCurrent ? alpha : std::min(alpha, kOtherAlpha));
  }
}

void CPlayersBox::OnMouseDown(std::int16_t x, std::int16_t y) {
  if (!IsUp()) {
    return;
  }
  // The base class handler is not called: New and Delete must leave this box open, so the buttons
  // are dealt with here.
  const std::int16_t button = PressedButton(x, y);
  // The buttons are ignored without a pop-up manager, which New and Delete use unchecked below.
  if (button != -1 && gPopupManager == nullptr) {
    return;
  }
  switch (button) {
    case kNewButton:
      // This box waits beneath the name box.
      gPopupManager->ShowBox(kFurtherPlayerBox, {}, false);
      return;
    case kDeleteButton:
      gPopupManager->ShowBox(kDeletePlayerBox, kConfirmDeleteKey, false);
      return;
    case kDoneButton:
      Done();
      return;
    default:
      break;
  }
  for (size_t i = 0; i < profiles_.size(); ++i) {
    if (platform::Contains(nameRects_[i], x, y)) {
      // Choosing the current profile saves and reloads it.
      SaveProfileSlot();
      // Without the save just before, reloading the current profile would bring back its last
      // saved state and lose the progress since.
      SwitchProfile(profiles_[i].slot);
      return;
    }
  }
}

void CPlayersBox::OnKey(std::uint16_t character) {
  if (IsUp() && (character == kEscapeCode || character == kEnterCode)) {
    Done();
  }
}

void CPlayersBox::Done() {
  OnCancel();
  SaveSettings();
  SaveProfileSlot();
}

// The current player's progress must be saved before the call, as the name box does, because this
// can switch to another profile.
void CPlayersBox::AddPlayer(std::u16string_view name, std::uint16_t gender) {
  for (const Profile& profile : profiles_) {
    if (EqualsNoCase(profile.name, name)) {
      SwitchProfile(profile.slot);
      if (gPopupManager != nullptr) {
        // This sets a flag only: the manager shows the notice once the name box has faded out,
        // with this box still held beneath it.
        gPopupManager->SetNameTaken(true);
      }
      return;
    }
  }
  // The first slot without a file, so a gap left in the slots is filled and no file is written over.
  if (StartNewProfile(name, gender) == 0) {
    DebugLog(u"Players box: no free slot for another player");
    return;
  }
  // The list is read anew rather than appended to, because the new profile may have filled a gap
  // and then belongs in the middle.
  ReadProfiles();
  UpdateButtons();
}

void CPlayersBox::DeletePlayer() {
  const int position = CurrentPosition();
  // The size test also protects the size() - 1 further down, which would wrap around on an empty
  // list.
  if (position < 0 || profiles_.size() <= 1) {
    DebugLog(u"Players box: slot %d is no profile to delete", gSettings.slot);
    return;
  }
  const auto at = profiles_.begin() + position;
  // The slot is copied because erasing the entry makes the iterator invalid.
  std::int16_t freed = at->slot;
  DeleteSaveSlot(freed);
  profiles_.erase(at);
  // Each later profile takes the slot that the one before it left.
  for (auto it = profiles_.begin() + position; it != profiles_.end(); ++it) {
    // Going upwards, the target is the slot just vacated, so no profile is written over. With A, B
    // and C in slots 1, 2 and 4, deleting A moves B to 1 and C to 2. If a rename fails, the rest
    // keep their slots and the list still agrees with the files.
    if (!RenameSaveSlot(it->slot, freed)) {
      break;
    }
    std::swap(it->slot, freed);
  }
  // The profile that moved into the deleted one's position becomes current, or the new last one if
  // the last was deleted: position 2 of three becomes 1.
  const size_t current = std::min(static_cast<size_t>(position), profiles_.size() - 1);
  // The slot is read after the renames, since the chosen profile may have moved.
  gSettings.slot = profiles_[current].slot;
  LoadProfileSlot(profiles_[current].slot);
  SaveSettings();
  UpdateButtons();
}

std::vector<C2DObject*> CPlayersBox::OwnImages() { return {glow_.get()}; }

void CPlayersBox::AddCodeRequests(CodeRequests& requests) {
  requests.AddTexts(u"the players box", {kConfirmDeleteKey});
}
