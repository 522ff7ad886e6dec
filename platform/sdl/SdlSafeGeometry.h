#pragma once

#include <SDL.h>

#include <span>
#include <vector>

namespace platform::sdl {

// What SDL's software renderer (the one without a graphics card, and the
// headless one) is handed must stay within what it can draw: its rasteriser
// works in 32-bit fixed point and overflows, and crashes, once a textured
// triangle's doubled area times the texture's side passes 2^29 or a vertex
// lies a few hundred thousand pixels out; its turned copy makes a scratch
// surface the size of the whole target. A scene may still scale or place an
// object absurdly. So triangles are cut at the guard band (the screen widened
// by its own size on each side) and split until each is small enough, and only
// a rectangle of at most two screens across is copied.

// Whether a copy onto this box is one the renderer can make.
bool CopyFits(const SDL_FRect& box);
// Whether the box misses the logical screen.
bool MissesTheScreen(const SDL_FRect& box);
// The box around the points; empty for none.
SDL_FRect BoundsOf(std::span<const SDL_FPoint> points);

// Appends the triangle to `out` as triangles the renderer draws safely: cut at
// the guard band and split in halves, texture coordinates and colours carried
// along (`textureSide` the longer side of the texture, 0 for none). A triangle
// with a point that is not a finite number is dropped.
void AppendSafeTriangle(const SDL_Vertex& a, const SDL_Vertex& b, const SDL_Vertex& c, int textureSide,
                        std::vector<SDL_Vertex>& out);

}  // namespace platform::sdl
