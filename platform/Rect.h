#pragma once

#include <span>

namespace platform {

// A rectangle in logical pixels: left and top inside, right and bottom outside.
struct Rect {
  int left = 0;
  int top = 0;
  int right = 0;
  int bottom = 0;
};

struct Point {
  int x = 0;
  int y = 0;
  bool operator==(const Point&) const = default;
};

// No pixel lies inside: right <= left or bottom <= top.
bool IsEmpty(const Rect& rect);
bool Contains(const Rect& rect, int x, int y);
// The rectangle moved by (dx, dy).
Rect Offset(const Rect& rect, int dx, int dy);

// Whether the pixel (x, y) lies in the polygon by the nonzero winding rule,
// tested at the pixel's centre. A polygon of fewer than three points holds no pixel.
bool PolygonContains(std::span<const Point> polygon, int x, int y);

}  // namespace platform
