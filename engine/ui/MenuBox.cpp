#include "engine/ui/MenuBox.h"

#include <algorithm>

#include "engine/modes/Puzzle.h"
#include "engine/modes/TownGame.h"
#include "engine/resources/CodeRequests.h"
#include "engine/resources/Numeric.h"
#include "engine/script/EventManager.h"
#include "engine/ui/InterfaceManager.h"
#include "engine/ui/PopupManager.h"

namespace {

// The five buttons stand 48 pixels apart in a column 228 pixels high,
// centred on the background, each 32 pixels high and as wide as resume.
constexpr int kColumnHeight = 228;
constexpr int kButtonSpacing = 48;
constexpr int kButtonHeight = 32;
constexpr int kColumnShift = 2;

struct MenuButton {
  std::u16string_view normal;
  std::u16string_view hover;
  std::u16string_view disabled;
};

constexpr MenuButton kButtons[] = {
    {u"interface\\resume.png", u"interface\\resume_over.png", {}},
    {u"interface\\restart.png", u"interface\\restart_high.png", u"interface\\restart_disable.png"},
    {u"interface\\options.png", u"interface\\options_over.png", {}},
    {u"interface\\help.png", u"interface\\help_over.png", {}},
    {u"interface\\quit.png", u"interface\\quit_over.png", {}},
};

// The sandbox asks its own question: a sandbox level has no campaign progress to lose.
std::u16string_view RestartQuestionKey() {
  const ITownGame* town = CurrentTownGame();
  return town != nullptr && town->IsSandboxMode() ? CMenuBox::kConfirmRestartKey : CMenuBox::kRestartKey;
}

}  // namespace

void CMenuBox::Init(std::int16_t type, std::u16string_view) {
  BeginInit(type);
  LoadBackground(u"interface\\menubox.png");
  for (int i = 0; i < kMaxBoxButtons; ++i) {
    const MenuButton& images = kButtons[i];
    SetButton(i, images.normal, images.hover, images.disabled, 0);
  }
  const int width = ButtonWidth(kResumeButton);
  const int left = (background_->width - width) / 2 + kColumnShift;
  const int top = (background_->height - kColumnHeight) / 2;
  for (int i = 0; i < kMaxBoxButtons; ++i) {
    const int buttonTop = top + kButtonSpacing * i;
    buttons_[static_cast<size_t>(i)].rect = OnBackground({left, buttonTop, left + width, buttonTop + kButtonHeight});
  }
  // Restarting is the town game's; no other game mode has a level to restart.
  SetButtonDisabled(kRestartButton, gPuzzle != nullptr && !TownGameIsCurrent());
}

void CMenuBox::Render() {
  if (gInterfaceManager != nullptr) {
    gInterfaceManager->DrawFadeRect(std::min(TruncateTo<int>(alpha_), kMaxDim));
  }
  CButtonBox::Render();
}

void CMenuBox::OnMouseDown(std::int16_t x, std::int16_t y) {
  // Not while the screen fades: a quit already on its way to the main menu is not pressed twice.
  const bool fading = gInterfaceManager != nullptr && gInterfaceManager->GetFadeDirection() != FadeDirection::kNone;
  if (!IsUp() || fading || gPopupManager == nullptr) {
    return;
  }
  switch (PressedButton(x, y)) {
    case kResumeButton:
      OnCancel();
      break;
    case kRestartButton:
      gPopupManager->ShowBox(kRestartQuestionBox, RestartQuestionKey(), false);
      break;
    case kOptionsButton:
      gPopupManager->ShowBox(kOptionsBox, {}, false);
      break;
    case kHelpButton:
      gPopupManager->ShowBox(kHelpBox, {}, false);
      break;
    case kQuitButton:
      // The menu stays until the screen is black; "killbox" removes it then.
      if (gEventManager != nullptr) {
        gEventManager->Clear();
        gEventManager->RunCommands(u"fade out, killbox, scene mainmenu, fade in", nullptr);
      }
      break;
    default:
      break;
  }
}

void CMenuBox::AddCodeRequests(CodeRequests& requests) {
  requests.AddTexts(u"the in-game menu", {kRestartKey, kConfirmRestartKey});
}
