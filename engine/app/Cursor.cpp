#include <optional>

#include "engine/app/Shell.h"
#include "engine/core/AppState.h"
#include "platform/Rect.h"

namespace {

// Two pixels in from every edge, so the game's cursor never leaves the screen.
constexpr platform::Rect kGameCursorArea{2, 2, 1022, 766};

}  // namespace

void ClipCursorToGame() {
  if (gPlatform.window == nullptr) {
    return;
  }
  gPlatform.window->ConfineCursor(gSettings.fullscreen != 0 ? std::optional(kGameCursorArea) : std::nullopt);
}

void FreeCursorClip() {
  if (gPlatform.window != nullptr) {
    gPlatform.window->ConfineCursor(std::nullopt);
  }
}
