#include "engine/ui/InterfaceManager.h"

#include <algorithm>

#include "engine/core/AppState.h"

namespace {

struct Offset {
  float x;
  float y;
};

constexpr Offset kShadowCopies[] = {{1, 0}, {0, 1}, {1, 1}};
constexpr Offset kStrokeCopies[] = {{-1, -1}, {-1, 1}, {1, -1}, {1, 1}};

}  // namespace

void CInterfaceManager::DrawText(int font, float x, float y, int colour, std::u16string_view text, int alpha) {
  CTextureFont* face = Font(font);
  if (face == nullptr) {
    return;
  }
  std::uint32_t textColour = Colour(colour);
  alpha = std::clamp(alpha, 0, 255);
  if (alpha != 255) {
    // A fading text never shows its effect, and never grows more opaque than its colour.
    const std::uint32_t textAlpha = std::min(textColour >> 24, static_cast<std::uint32_t>(alpha));
    face->DrawText(x, y, (textColour & 0x00FFFFFFu) | textAlpha << 24, text);
    return;
  }
  const std::uint32_t effectColour = Colour(kEffectColour);
  if ((face->Flags() & kFontShadow) != 0) {
    for (const Offset& copy : kShadowCopies) {
      face->DrawText(x + copy.x, y + copy.y, effectColour, text);
    }
  } else if ((face->Flags() & kFontStroke) != 0) {
    for (const Offset& copy : kStrokeCopies) {
      face->DrawText(x + copy.x, y + copy.y, effectColour, text);
    }
  }
  face->DrawText(x, y, textColour, text);
}

TextSize CInterfaceManager::GetTextExtent(int font, std::u16string_view text) const {
  const CTextureFont* face = Font(font);
  return face != nullptr ? face->GetTextExtent(text) : TextSize{};
}

// The veil reaches one pixel beyond every edge of the screen.
void CInterfaceManager::DrawFadeRect(int alpha) {
  alpha = std::clamp(alpha, 0, 255);
  if (alpha == 0 || gPlatform.renderer == nullptr) {
    return;
  }
  gPlatform.renderer->FillRect(-1.0f, -1.0f, platform::kLogicalWidth + 2.0f, platform::kLogicalHeight + 2.0f,
                               static_cast<std::uint32_t>(alpha) << 24, platform::BlendMode::Alpha);
}

// Lines land one pixel below the points they are given: the screens were laid
// out with that offset.
void CInterfaceManager::DrawLine(int x1, int y1, int x2, int y2, std::uint32_t colour) {
  if (gPlatform.renderer == nullptr) {
    return;
  }
  gPlatform.renderer->DrawLine(static_cast<float>(x1), static_cast<float>(y1) + 1.0f, static_cast<float>(x2),
                               static_cast<float>(y2) + 1.0f, colour, platform::BlendMode::Alpha);
}
