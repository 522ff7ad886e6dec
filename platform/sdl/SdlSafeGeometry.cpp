/*
 * Cuts and halves triangles into a list that a fixed-point rasteriser can fill, and judges which
 * boxes may be copied or skipped. AppendSafeTriangle is the way in: a triangle whose bounds lie
 * inside the band goes straight to AppendSplit, while others pass through four ClipAgainst calls
 * and are fanned out before being split. Between makes each new corner for both cutting and
 * halving, so position, colour and texture coordinate move together. No state is kept between
 * calls, and results are added behind whatever the caller's vector already holds.
 */
#include "platform/sdl/SdlSafeGeometry.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "platform/Renderer.h"

namespace platform::sdl {
namespace {

// With a logical screen of 1024x768 the band runs from -1024 to 2048 across and from -768 to 1536
// down.
constexpr float kBandLeft = -static_cast<float>(kLogicalWidth);
constexpr float kBandTop = -static_cast<float>(kLogicalHeight);
constexpr float kBandRight = 2.0f * static_cast<float>(kLogicalWidth);
constexpr float kBandBottom = 2.0f * static_cast<float>(kLogicalHeight);
constexpr float kLongestCopy = 2.0f * static_cast<float>(std::max(kLogicalWidth, kLogicalHeight));
// A quarter of where the rasteriser overflows.
constexpr double kAreaTimesSide = 134217728.0;  // 2^27
// Splits needed for a triangle over the whole band with a 4096 texture: 10.
constexpr int kMostSplits = 12;

// A triangle cut by four half-planes has at most seven corners.
using Polygon = std::array<SDL_Vertex, 8>;

// Rounds to the nearest value, so halfway from 0 to 255 is 127.5 and gives 128. The clamp keeps
// the result in range for the narrowing cast.
Uint8 Mix(Uint8 from, Uint8 to, float t) {
  const float value = static_cast<float>(from) + (static_cast<float>(to) - static_cast<float>(from)) * t;
  return static_cast<Uint8>(std::clamp(std::lround(value), 0L, 255L));
}

SDL_Vertex Between(const SDL_Vertex& from, const SDL_Vertex& to, float t) {
  return SDL_Vertex{{from.position.x + (to.position.x - from.position.x) * t,
                     from.position.y + (to.position.y - from.position.y) * t},
                    {Mix(from.color.r, to.color.r, t), Mix(from.color.g, to.color.g, t),
                     Mix(from.color.b, to.color.b, t), Mix(from.color.a, to.color.a, t)},
                    {from.tex_coord.x + (to.tex_coord.x - from.tex_coord.x) * t,
                     from.tex_coord.y + (to.tex_coord.y - from.tex_coord.y) * t}};
}

// Keeps the part of the polygon where coordinate `axis` (0 x, 1 y) times
// `side` is at most `limit` times `side`.
int ClipAgainst(const Polygon& in, int count, int axis, float limit, float side, Polygon& out) {
  // Positive means outside. For the left limit, side is -1, so x = -2000 gives (-2000 + 1024) * -1
  // = 976 and is cut away.
  const auto distance = [&](const SDL_Vertex& v) {
    return ((axis == 0 ? v.position.x : v.position.y) - limit) * side;
  };
  int kept = 0;
  for (int i = 0; i < count; ++i) {
    const SDL_Vertex& current = in[static_cast<std::size_t>(i)];
    const SDL_Vertex& next = in[static_cast<std::size_t>((i + 1) % count)];
    const float dc = distance(current);
    const float dn = distance(next);
    if (dc <= 0.0f) {
      out[static_cast<std::size_t>(kept++)] = current;
    }
    // Both tests are strict, so a corner exactly on the limit is kept once above and does not also
    // produce a crossing point on top of itself.
    if ((dc < 0.0f && dn > 0.0f) || (dc > 0.0f && dn < 0.0f)) {
      // The signs differ here, so the divisor is never zero and the fraction lies between 0 and 1.
      // Against the right limit 2048, an edge from x = 1948 to 2348 has distances -100 and 300, a
      // fraction of 0.25, and meets the limit at 2048.
      out[static_cast<std::size_t>(kept++)] = Between(current, next, dc / (dc - dn));
    }
  }
  return kept;
}

bool Finite(const SDL_Vertex& v) { return std::isfinite(v.position.x) && std::isfinite(v.position.y); }

bool InsideTheBand(const SDL_FRect& box) {
  // Written so that a box of not-a-numbers is outside.
  return box.x >= kBandLeft && box.y >= kBandTop && box.x + box.w <= kBandRight && box.y + box.h <= kBandBottom;
}

// The cross product of two sides; the absolute value makes the result independent of winding.
// Corners (0,0), (1024,0) and (0,768) give 786432.
double DoubledArea(const SDL_Vertex& a, const SDL_Vertex& b, const SDL_Vertex& c) {
  // The differences stay within the band in float; only their products need the wider type.
  const auto wide = [](float value) { return static_cast<double>(value); };
  const double abx = wide(b.position.x - a.position.x), aby = wide(b.position.y - a.position.y);
  const double acx = wide(c.position.x - a.position.x), acy = wide(c.position.y - a.position.y);
  return std::fabs(abx * acy - aby * acx);
}

// Left squared because the lengths are only compared with each other.
float SquaredLength(const SDL_Vertex& a, const SDL_Vertex& b) {
  const float dx = b.position.x - a.position.x, dy = b.position.y - a.position.y;
  return dx * dx + dy * dy;
}

// Halves the triangle across its longest side until it is small enough.
void AppendSplit(const SDL_Vertex& a, const SDL_Vertex& b, const SDL_Vertex& c, double side, int splits,
                 std::vector<SDL_Vertex>& out) {
  // Each halving halves the area. With a 1024 texture the limit allows a doubled area of 131072,
  // so one of 786432 takes three rounds and ends as 8 triangles of 98304. The split count bounds
  // the recursion at 4096 triangles for one input.
  if (splits == 0 || DoubledArea(a, b, c) * side <= kAreaTimesSide) {
    out.insert(out.end(), {a, b, c});
    return;
  }
  // Cutting the longest side keeps the pieces from turning into slivers. Both halves use the same
  // midpoint and keep the corner order, so they meet without a gap and wind the same way.
  const float ab = SquaredLength(a, b), bc = SquaredLength(b, c), ca = SquaredLength(c, a);
  if (ab >= bc && ab >= ca) {
    const SDL_Vertex m = Between(a, b, 0.5f);
    AppendSplit(a, m, c, side, splits - 1, out);
    AppendSplit(m, b, c, side, splits - 1, out);
  } else if (bc >= ca) {
    const SDL_Vertex m = Between(b, c, 0.5f);
    AppendSplit(a, b, m, side, splits - 1, out);
    AppendSplit(a, m, c, side, splits - 1, out);
  } else {
    const SDL_Vertex m = Between(c, a, 0.5f);
    AppendSplit(a, b, m, side, splits - 1, out);
    AppendSplit(m, b, c, side, splits - 1, out);
  }
}

}  // namespace

// The length test is needed besides the band, which is 3072 wide: a box from x = -1000 with width
// 2500 lies inside it but exceeds 2048 and is refused.
bool CopyFits(const SDL_FRect& box) {
  return InsideTheBand(box) && box.w <= kLongestCopy && box.h <= kLongestCopy;
}

// A box that only touches an edge, such as one starting at x = 1024 or ending at 0, counts as a
// miss.
bool MissesTheScreen(const SDL_FRect& box) {
  return box.x >= static_cast<float>(kLogicalWidth) || box.y >= static_cast<float>(kLogicalHeight) ||
         box.x + box.w <= 0.0f || box.y + box.h <= 0.0f;
}

SDL_FRect BoundsOf(std::span<const SDL_FPoint> points) {
  if (points.empty()) {
    return SDL_FRect{0, 0, 0, 0};
  }
  // Starting from the first point instead of zero keeps the origin out of the box: (10,20) and
  // (30,5) give x 10, y 5, width 20, height 15.
  float left = points[0].x, top = points[0].y, right = left, bottom = top;
  for (const SDL_FPoint& p : points) {
    left = std::min(left, p.x);
    top = std::min(top, p.y);
    right = std::max(right, p.x);
    bottom = std::max(bottom, p.y);
  }
  return SDL_FRect{left, top, right - left, bottom - top};
}

void AppendSafeTriangle(const SDL_Vertex& a, const SDL_Vertex& b, const SDL_Vertex& c, int textureSide,
                        std::vector<SDL_Vertex>& out) {
  // An untextured triangle counts as side 1. The largest doubled area in the band is 3072 * 2304 =
  // 7077888, far below the limit, so it is not split.
  const double side = std::max(1, textureSide);
  const std::array<SDL_FPoint, 3> corners = {a.position, b.position, c.position};
  if (InsideTheBand(BoundsOf(corners))) {
    AppendSplit(a, b, c, side, kMostSplits, out);
    return;
  }
  if (!Finite(a) || !Finite(b) || !Finite(c)) {
    return;
  }
  Polygon polygon{a, b, c};
  Polygon cut{};
  int count = 3;
  // The passes alternate between the two buffers because a pass cannot read and write the same
  // one; after an even number of them the result is back in polygon. A count of zero passes
  // through the rest unchanged.
  count = ClipAgainst(polygon, count, 0, kBandLeft, -1.0f, cut);
  count = ClipAgainst(cut, count, 0, kBandRight, 1.0f, polygon);
  count = ClipAgainst(polygon, count, 1, kBandTop, -1.0f, cut);
  count = ClipAgainst(cut, count, 1, kBandBottom, 1.0f, polygon);
  // Points so far out that their differences overflow leave no finite cut.
  if (!std::all_of(polygon.begin(), polygon.begin() + count, Finite)) {
    return;
  }
  // The cut shape is convex, so a fan from corner 0 covers it: five corners give 0-1-2, 0-2-3 and
  // 0-3-4. Fewer than three corners add nothing.
  for (int i = 1; i + 1 < count; ++i) {
    AppendSplit(polygon[0], polygon[static_cast<std::size_t>(i)], polygon[static_cast<std::size_t>(i + 1)], side,
                kMostSplits, out);
  }
}

}  // namespace platform::sdl
