/*
 * Draws the main menu's welcome line and a logo that can open a link, and brings back the last
 * player. The constructor makes both logo images or neither, so a test of plainLogo_ stands for
 * the pair everywhere. Drawing and clicking share one hit test, which fails when the link file was
 * absent at construction. The "player" action tries the slot from the settings and falls back to a
 * button box.
 */
#include "engine/modes/MainMenuPuzzle.h"

#include <string>

#include "engine/app/InternetShortcut.h"
#include "engine/app/ProfileSlot.h"
#include "engine/core/AppState.h"
#include "engine/core/DebugLog.h"
#include "engine/resources/CodeRequests.h"
#include "engine/resources/LooseFiles.h"
#include "engine/resources/Numeric.h"
#include "engine/resources/WideText.h"
#include "engine/script/EventManager.h"
#include "engine/ui/InterfaceManager.h"

namespace {

constexpr std::u16string_view kLinkFile = u"website.url";
constexpr int kWelcomeFont = 2;
constexpr int kWelcomeColour = 0;

}  // namespace

CMainMenuPuzzle::CMainMenuPuzzle() {
  if (!LooseFileExists(kActiveLogo) || !LooseFileExists(kPlainLogo)) {
    return;
  }
  plainLogo_ = MakeImage(kPlainLogo);
  activeLogo_ = MakeImage(kActiveLogo);
  // The right edge is fixed: a picture 200 pixels wide starts 200 to the left of kLogoRight.
  logoX_ = static_cast<std::int16_t>(kLogoRight - plainLogo_->width);
  logoY_ = kLogoTop;
  // Looked for once: the logo asks on every frame the mouse is over it.
  linked_ = LooseFileExists(kLinkFile);
}

CMainMenuPuzzle::~CMainMenuPuzzle() = default;

bool CMainMenuPuzzle::OnLinkedLogo(int x, int y) const {
  if (!plainLogo_) {
    return false;
  }
  const platform::Rect logo{logoX_, logoY_, logoX_ + plainLogo_->width, logoY_ + plainLogo_->height};
  return linked_ && platform::Contains(logo, x, y);
}

void CMainMenuPuzzle::Render() {
  // The name is empty until a profile is chosen, and until then no welcome is drawn.
  if (!gPlayerName.empty() && gInterfaceManager != nullptr) {
    std::u16string welcome;
    gInterfaceManager->GetInterfaceText(kWelcomeKey, welcome);
    // The text comes from data: only its "%s" is filled, every other "%" stays as it is.
    gInterfaceManager->DrawTextInRect(kWelcomeFont, kWelcomeRect, kWelcomeColour,
                                      ReplacePlaceholder(welcome, u"%s", gPlayerName), CSceneObject::kOpaque,
                                      kTextCentre | kTextMiddle | kTextTight);
  }
  if (!plainLogo_) {
    return;
  }
  // Worked out on each draw from the stored mouse position, so the picture changes without a mouse
  // event reaching this class.
  const bool hovered = OnLinkedLogo(TruncateTo<int>(gMouseX), TruncateTo<int>(gMouseY));
  C2DObject& logo = hovered ? *activeLogo_ : *plainLogo_;
  logo.RenderAt(logoX_, logoY_, 0.0f, CSceneObject::kKeepAlpha);
}

void CMainMenuPuzzle::OnMouseDown(std::int16_t x, std::int16_t y) {
  if (OnLinkedLogo(x, y)) {
    OpenInternetShortcut(kLinkFile);
  }
}

void CMainMenuPuzzle::OnAction(std::u16string_view name, std::u16string_view, std::u16string_view) {
  if (!EqualsNoCase(name, u"player")) {
    return;
  }
  const auto slot = static_cast<std::int16_t>(gSettings.slot);
  // Slot 0 means no last profile and goes straight to the button box; slot 3 is loaded first and
  // brings the box only when that fails.
  if (slot != 0) {
    // A slot that does not load stays marked: the exit must not save an
    // empty store over a file that may still hold progress.
    if (LoadProfileSlot(slot)) {
      return;
    }
    DebugLog(u"Main menu: slot %d could not be loaded, asking for a new player", slot);
  }
  if (gEventManager != nullptr) {
    gEventManager->RunCommands(u"buttonbox 1", nullptr);
  }
}

void CMainMenuPuzzle::OnLostDevice() {
  CPuzzle::OnLostDevice();
  // The two images belong to this class, so the device's loss and reset are passed on to them
  // here, after the base class.
  if (plainLogo_) {
    plainLogo_->OnLostDevice();
    activeLogo_->OnLostDevice();
  }
}

void CMainMenuPuzzle::OnResetDevice() {
  CPuzzle::OnResetDevice();
  if (plainLogo_) {
    plainLogo_->OnResetDevice();
    activeLogo_->OnResetDevice();
  }
}

void CMainMenuPuzzle::AddCodeRequests(CodeRequests& requests) {
  requests.AddTexts(u"the main menu", {kWelcomeKey});
  // The link file is not listed, as the menu runs without it: the plain logo is then drawn and
  // ignores the mouse.
  requests.AddLooseFiles(u"the main menu", {kPlainLogo, kActiveLogo});
}
