/*
 * Runs the pop-up boxes and the pause veil over the game. One current box is updated and gets the
 * input, and at most one more is held beneath it. Closing takes time: a box fades out, and Update
 * then destroys it and brings on the name-taken notice or the held box, or ends the active state
 * unless a pause is on. The event command that opened a box hears of its closing through
 * ReportClosing.
 */
#include "engine/ui/PopupManager.h"

#include <algorithm>
#include <string>

#include "engine/resources/CodeRequests.h"
#include "engine/resources/Numeric.h"
#include "engine/scene/Scene.h"
#include "engine/script/EventManager.h"
#include "engine/ui/BoxFactory.h"
#include "engine/ui/InterfaceManager.h"
#include "platform/Renderer.h"

CPopupManager* gPopupManager = nullptr;

namespace {

constexpr int kPauseFont = 4;
constexpr int kPauseColour = 0;

bool IsMenu(const CButtonBox* box) { return box != nullptr && box->Type() == kInGameMenuBox; }

}  // namespace

// Gives the word that ReportClosing passes to EventDone. Types without a word of their own share
// the last one.
std::u16string_view ClosingWordOfBox(std::int16_t type) {
  switch (type) {
    case kClueBox:
      return u"cluebox";
    case kStoryBox:
      return u"storybox";
    case kLetterBox:
      return u"letterbox";
    default:
      return u"buttonbox";
  }
}

bool IsPauseDimming() { return gPopupManager != nullptr && gPopupManager->DimState() != CPopupManager::kNoDim; }

bool PopupBoxActive() { return gPopupManager != nullptr && gPopupManager->IsActive(); }

CPopupManager::CPopupManager() { gPopupManager = this; }

CPopupManager::~CPopupManager() {
  // The boxes are destroyed while gPopupManager still points here, so their destructors can still
  // reach the manager.
  current_.reset();
  held_.reset();
  // A manager created later has taken over the pointer, which then must not be cleared.
  if (gPopupManager == this) {
    gPopupManager = nullptr;
  }
}

void CPopupManager::ShowBox(std::int16_t type, std::u16string_view textKey, bool replaceCurrent) {
  if (current_ != nullptr) {
    if (replaceCurrent) {
      current_.reset();
    } else if (current_->IsClosing()) {
      // An answered box would take the new one's place in the fade-out; it
      // ends now, and the box held beneath stays for after the new one.
      FinishClosing();
    } else {
      // The box held before is never shown again: a command waiting for it
      // hears that it has gone.
      if (held_ != nullptr) {
        ReportClosing(*held_);
      }
      // The box may be the one whose handler is calling, as when New is pressed in the players
      // box. Moving it to held_ keeps it alive until that handler returns.
      current_->SetShown(false);
      held_ = std::move(current_);
    }
  }
  // The running command opened the box, unless the box beneath is already its
  // own: a box opened over another by the player belongs to no command.
  const std::uint64_t running = gEventManager != nullptr ? gEventManager->RunningStart() : 0;
  // If command 7 opened the held box and now opens another over it, the new one gets 0. Closing
  // the upper box then reports nothing, and the command goes on waiting until the lower one
  // closes.
  const bool ownedBeneath = held_ != nullptr && held_->OpeningCommand() == running;
  current_ = CreateBox(type);
  current_->Init(type, textKey);
  current_->SetOpeningCommand(ownedBeneath ? 0 : running);
  active_ = true;
  // The box covers the scene: no hot spot stays lit under it.
  if (gCurrentScene != nullptr) {
    gCurrentScene->RefreshHotSpots();
  }
}

void CPopupManager::CloseCurrent() {
  if (current_ != nullptr) {
    // With alpha at zero there is no fade-out to wait for. The box itself is removed by Update,
    // which also brings back a held one.
    current_->SetAlpha(0.0f);
    current_->StartClosing();
  }
}

void CPopupManager::FinishClosing() {
  // Needs a current box. It leaves current_ before the report, so whatever EventDone sets off does
  // not find the closed box there; it is destroyed on return.
  const std::unique_ptr<CButtonBox> closed = std::move(current_);
  ReportClosing(*closed);
}

void CPopupManager::ReportClosing(const CButtonBox& box) {
  // A box with 0 belongs to no command. The second test keeps a box from ending a command other
  // than the one that opened it.
  if (gEventManager != nullptr && box.OpeningCommand() != 0 &&
      gEventManager->RunningStart() == box.OpeningCommand()) {
    gEventManager->EventDone(ClosingWordOfBox(box.Type()));
  }
}

void CPopupManager::Update(float dt) {
  if (dimState_ == kDimming) {
    // The cap makes the alpha reach kFullDim exactly, which the comparison in OnChar relies on.
    dimAlpha_ = std::min(dimAlpha_ + kDimSpeed * dt, kFullDim);
  } else if (dimState_ == kUndimming) {
    dimAlpha_ -= kDimSpeed * dt;
    if (dimAlpha_ <= 0.0f) {
      dimAlpha_ = 0.0f;
      dimState_ = kNoDim;
      active_ = current_ != nullptr;
    }
  }
  if (current_ == nullptr) {
    return;
  }
  current_->Update(dt);
  // Alpha is compared with exactly zero, so the fade-out has to end on that value for the box to
  // go.
  if (!current_->IsClosing() || current_->Alpha() != 0.0f) {
    return;
  }
  FinishClosing();
  if (nameTaken_) {
    nameTaken_ = false;
    // current_ is empty here, so ShowBox leaves held_ alone and the players box returns after the
    // notice.
    ShowBox(kTakenNoticeBox, kTakenKey, false);
  } else if (held_ != nullptr) {
    current_ = std::move(held_);
    current_->SetShown(true);
  } else {
    // A pause that dims the screen stays up, and with it the way to end it.
    active_ = dimState_ != kNoDim;
  }
}

void CPopupManager::Render() {
  if (!active_) {
    return;
  }
  // The order sets the layers: held box, current box, then the veil and its text over both.
  if (held_ != nullptr) {
    held_->Render();
  }
  if (current_ != nullptr) {
    current_->Render();
  }
  if (dimState_ == kNoDim || gInterfaceManager == nullptr) {
    return;
  }
  const int alpha = TruncateTo<int>(dimAlpha_);
  gInterfaceManager->DrawFadeRect(alpha);
  std::u16string text;
  gInterfaceManager->GetInterfaceText(kPauseKey, text);
  gInterfaceManager->DrawTextInRect(kPauseFont, {0, 0, platform::kLogicalWidth, platform::kLogicalHeight},
                                    kPauseColour, text, alpha, kTextCentre | kTextMiddle);
}

// Of the boxes, only the in-game menu counts, whether current or waiting beneath its options or
// help; other boxes can be paused over.
bool CPopupManager::IsModal() const { return dimState_ != kNoDim || IsMenu(current_.get()) || IsMenu(held_.get()); }

void CPopupManager::Pause(bool fadeIn) {
  // A running pause counts as modal too, so a second call cannot restart the fade, nor can a new
  // pause begin until the veil has faded out.
  if (IsModal()) {
    return;
  }
  active_ = true;
  dimState_ = kDimming;
  dimAlpha_ = fadeIn ? 0.0f : kFullDim;
}

// The fade-out starts from the alpha reached so far, so a pause ended halfway through its fade-in
// does not jump.
void CPopupManager::Unpause() { dimState_ = kUndimming; }

void CPopupManager::OnMouseDown(std::int16_t x, std::int16_t y) {
  if (dimState_ != kNoDim) {
    // The click that ends a pause is used up and does not reach the box under the veil.
    Unpause();
  } else if (current_ != nullptr) {
    current_->OnMouseDown(x, y);
  }
}

void CPopupManager::OnMouseUp(std::int16_t x, std::int16_t y) {
  // Unlike presses, releases pass through during a pause, so a slider drag begun before it still
  // ends.
  if (current_ != nullptr) {
    current_->OnMouseUp(x, y);
  }
}

void CPopupManager::OnChar(std::uint16_t character) {
  if (current_ != nullptr) {
    current_->OnKey(character);
  }
  // P works only once the veil is full, while a click ends the pause during the fade-in as well.
  // The box has been given the character first, even under the veil.
  if ((character == 'P' || character == 'p') && dimState_ == kDimming && dimAlpha_ == kFullDim) {
    Unpause();
  }
}

void CPopupManager::OnLostDevice() {
  // The held box is included because it keeps its images while it waits and is shown again later.
  for (CButtonBox* box : {current_.get(), held_.get()}) {
    if (box != nullptr) {
      box->OnLostDevice();
    }
  }
}

void CPopupManager::OnResetDevice() {
  for (CButtonBox* box : {current_.get(), held_.get()}) {
    if (box != nullptr) {
      box->OnResetDevice();
    }
  }
}

void CPopupManager::AddCodeRequests(CodeRequests& requests) {
  requests.AddTexts(u"the pop-up manager", {kPauseKey, kTakenKey});
}
