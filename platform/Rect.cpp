/*
 * Tests and moves integer rectangles, and tests polygons by counting how their edges wind around a
 * pixel's centre.
 */
#include "platform/Rect.h"

namespace platform {

bool IsEmpty(const Rect& rect) { return rect.right <= rect.left || rect.bottom <= rect.top; }

bool Contains(const Rect& rect, int x, int y) {
  return x >= rect.left && x < rect.right && y >= rect.top && y < rect.bottom;
}

Rect Offset(const Rect& rect, int dx, int dy) {
  return {rect.left + dx, rect.top + dy, rect.right + dx, rect.bottom + dy};
}

bool PolygonContains(std::span<const Point> polygon, int x, int y) {
  if (polygon.size() < 3) {
    return false;
  }
  const double px = x + 0.5;
  const double py = y + 0.5;
  int winding = 0;
  for (size_t i = 0; i < polygon.size(); ++i) {
    const Point& a = polygon[i];
    const Point& b = polygon[(i + 1) % polygon.size()];
    // Which side of the edge a -> b the centre lies on: positive is left.
    const double side = (static_cast<double>(b.x) - a.x) * (py - a.y) - (px - a.x) * (static_cast<double>(b.y) - a.y);
    // Edges toward larger y add one when side is positive, edges back take one away when it is
    // negative. For the square (0,0), (2,0), (2,2), (0,2) and pixel (0,0), only (2,0) to (2,2)
    // counts, with side 3.
    if (a.y <= py) {
      if (b.y > py && side > 0.0) {
        ++winding;
      }
    } else if (b.y <= py && side < 0.0) {
      --winding;
    }
  }
  return winding != 0;
}

}  // namespace platform
