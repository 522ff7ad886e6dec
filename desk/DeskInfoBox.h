#pragma once

#include <cstdint>
#include <string_view>

class C2DObject;

// The information box that the green guide and district tabs show at the
// screen's bottom left about the button under the mouse: its box, the item's
// name and description, its figures, and the gray veil with the icons of why
// it cannot be had.
namespace desk_info {

inline constexpr int kFont = 12;
// Figures of 100000 and more take the smaller font.
inline constexpr int kSmallFont = 10;
inline constexpr float kSmallFontFrom = 100000.0f;
inline constexpr int kColour = 1;
inline constexpr float kBoxX = 5.0f;
inline constexpr std::int32_t kScreenHeight = 768;

// Where a box of that picture's height stands at the screen's bottom.
std::int32_t BoxTop(const C2DObject& box);
// The box at (5, top), the name and the description under it.
void DrawHead(C2DObject& box, std::int32_t top, std::u16string_view name, std::u16string_view description);
// A figure in font 12, or 10 when its value is large.
void DrawFigure(std::u16string_view text, float value, float x, float y);
// A figure always in font 12.
void DrawText(std::u16string_view text, float x, float y);
// The gray veil over the box at (5, top).
void DrawGray(C2DObject& gray, std::int32_t top);
// An icon in the veil's bottom-right corner.
void DrawCornerIcon(const C2DObject& gray, std::int32_t top, C2DObject& icon);

}  // namespace desk_info
