/*
 * Appends each triangle, quad, fill or line draw to one list of calls, so a test can read back
 * their order across kinds. Vertices are copied into the call, but a texture is held only by
 * pointer, so it must outlive any use of that pointer. Textures are plain pixel arrays in memory,
 * and Quads later folds a call's triangles back into rectangles.
 */
#include "tests/support/RecordingRenderer.h"

#include <algorithm>

namespace {

class RecordedTexture final : public platform::ITexture {
 public:
  RecordedTexture(int width, int height, std::vector<std::uint32_t> pixels)
      : width_(width), height_(height), pixels_(std::move(pixels)) {}
  int Width() const override { return width_; }
  int Height() const override { return height_; }
  std::span<const std::uint32_t> Pixels() const override { return pixels_; }
  bool Update(std::span<const std::uint32_t> pixels) override {
    // A span of another length is refused and the old pixels stay whole, so the array keeps its
    // length for life.
    if (pixels.size() != pixels_.size()) {
      return false;
    }
    pixels_.assign(pixels.begin(), pixels.end());
    return true;
  }

 private:
  int width_;
  int height_;
  std::vector<std::uint32_t> pixels_;
};

}  // namespace

std::vector<DrawnQuad> RecordingRenderer::Call::Quads() const {
  std::vector<DrawnQuad> quads;
  // Leftover vertices short of six are dropped: 14 vertices give quads from 0 and 6, then 12 + 6
  // exceeds 14. A call without vertices gives an empty list.
  for (std::size_t first = 0; first + 6 <= vertices.size(); first += 6) {
    // Both corners start at the first vertex, since starting from zero would stretch a quad at 10
    // to 20 back to 0. The colour is that vertex's alone.
    DrawnQuad quad{vertices[first].x, vertices[first].y, vertices[first].x, vertices[first].y,
                   vertices[first].u, vertices[first].v, vertices[first].u, vertices[first].v,
                   vertices[first].colour};
    for (std::size_t i = first; i < first + 6; ++i) {
      const platform::Vertex& v = vertices[i];
      quad.x0 = std::min(quad.x0, v.x);
      quad.y0 = std::min(quad.y0, v.y);
      quad.x1 = std::max(quad.x1, v.x);
      quad.y1 = std::max(quad.y1, v.y);
      quad.u0 = std::min(quad.u0, v.u);
      quad.v0 = std::min(quad.v0, v.v);
      quad.u1 = std::max(quad.u1, v.u);
      quad.v1 = std::max(quad.v1, v.v);
    }
    quads.push_back(quad);
  }
  return quads;
}

std::unique_ptr<platform::ITexture> RecordingRenderer::CreateTexture(int width, int height,
                                                                     std::span<const std::uint32_t> pixels) {
  // A side equal to the limit passes. A refused texture returns null and leaves texturesMade as it
  // was.
  if (width <= 0 || height <= 0 || width > maxTextureSize_ || height > maxTextureSize_) {
    return nullptr;
  }
  const auto count = static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
  // An empty span means zeroed pixels: 4 by 2 gets eight zeros, which Update can fill later.
  std::vector<std::uint32_t> copy = pixels.empty() ? std::vector<std::uint32_t>(count, 0u)
                                                   : std::vector<std::uint32_t>(pixels.begin(), pixels.end());
  ++texturesMade;
  return std::make_unique<RecordedTexture>(width, height, std::move(copy));
}

void RecordingRenderer::DrawTriangles(const platform::ITexture* texture, std::span<const platform::Vertex> vertices,
                                      platform::BlendMode blend, platform::Filter filter) {
  Call call;
  call.kind = Call::Kind::Triangles;
  call.texture = texture;
  call.vertices.assign(vertices.begin(), vertices.end());
  call.blend = blend;
  call.filter = filter;
  calls.push_back(std::move(call));
}

void RecordingRenderer::DrawQuad(const platform::ITexture& texture, const platform::Matrix4& transform,
                                 std::uint32_t colour, platform::BlendMode blend, platform::Filter filter) {
  Call call;
  call.kind = Call::Kind::Quad;
  call.texture = &texture;
  // The matrix's fourth row holds the translation, which is where the corner (0, 0) lands. Scale
  // and rotation are not recorded.
  call.x1 = transform.m[3][0];
  call.y1 = transform.m[3][1];
  call.colour = colour;
  call.blend = blend;
  call.filter = filter;
  calls.push_back(std::move(call));
}

void RecordingRenderer::FillRect(float x, float y, float width, float height, std::uint32_t colour,
                                 platform::BlendMode blend) {
  RecordShape(Call::Kind::Fill, x, y, width, height, colour, blend);
}

void RecordingRenderer::DrawLine(float x1, float y1, float x2, float y2, std::uint32_t colour,
                                 platform::BlendMode blend) {
  RecordShape(Call::Kind::Line, x1, y1, x2, y2, colour, blend);
}

// The last two numbers are stored as given, so a fill at 10, 20 sized 30 by 40 keeps x2 = 30, not
// 40. The texture stays null.
void RecordingRenderer::RecordShape(Call::Kind kind, float x1, float y1, float x2, float y2, std::uint32_t colour,
                                    platform::BlendMode blend) {
  Call call;
  call.kind = kind;
  call.x1 = x1;
  call.y1 = y1;
  call.x2 = x2;
  call.y2 = y2;
  call.colour = colour;
  call.blend = blend;
  calls.push_back(std::move(call));
}
