// The information box about the hovered button of a tab.
#include "desk/DeskInfoBox.h"

#include "engine/scene/2DObject.h"
#include "engine/ui/InterfaceManager.h"
#include "platform/Rect.h"

namespace desk_info {

namespace {

constexpr float kTextX = 11.0f;
constexpr std::int32_t kNameDy = 2;
constexpr std::int32_t kDescriptionTop = 18;
// Right and bottom are edges, not sizes: the description runs from x 11 to 393 and from 18 to 70
// below the box's top.
constexpr std::int32_t kDescriptionRight = 393;
constexpr std::int32_t kDescriptionBottom = 70;

void Draw(int font, std::u16string_view text, float x, float y) {
  if (gInterfaceManager != nullptr) {
    gInterfaceManager->DrawText(font, x, y, kColour, text, 255);
  }
}

}  // namespace

// A picture 150 high gets top 618, so its lower edge meets the screen's.
std::int32_t BoxTop(const C2DObject& box) { return kScreenHeight - box.height; }

void DrawHead(C2DObject& box, std::int32_t top, std::u16string_view name, std::u16string_view description) {
  // The picture goes first, or it would cover the name and description.
  box.RenderAt(kBoxX, static_cast<float>(top), 0.0f, CSceneObject::kKeepAlpha);
  Draw(kFont, name, kTextX, static_cast<float>(top + kNameDy));
  if (gInterfaceManager != nullptr) {
    const platform::Rect rect{static_cast<int>(kTextX), top + kDescriptionTop, kDescriptionRight,
                              top + kDescriptionBottom};
    gInterfaceManager->DrawTextInRect(kFont, rect, kColour, description, 255, 0);
  }
}

void DrawFigure(std::u16string_view text, float value, float x, float y) {
  // The value alone picks the font, whatever the text's length: 99999 takes font 12, 100000 font
  // 10.
  Draw(value < kSmallFontFrom ? kFont : kSmallFont, text, x, y);
}

void DrawText(std::u16string_view text, float x, float y) { Draw(kFont, text, x, y); }

void DrawGray(C2DObject& gray, std::int32_t top) {
  gray.RenderAt(kBoxX, static_cast<float>(top), 0.0f, CSceneObject::kKeepAlpha);
}

// Only the veil's size is read here. With a 400 by 150 veil at top 618, a 40 by 40 icon goes to x
// 365, y 728.
void DrawCornerIcon(const C2DObject& gray, std::int32_t top, C2DObject& icon) {
  const std::int32_t x = static_cast<std::int32_t>(kBoxX) + gray.width - icon.width;
  const std::int32_t y = top + gray.height - icon.height;
  icon.RenderAt(static_cast<float>(x), static_cast<float>(y), 0.0f, CSceneObject::kKeepAlpha);
}

}  // namespace desk_info
