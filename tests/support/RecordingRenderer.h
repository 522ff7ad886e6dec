#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "platform/Renderer.h"

// A glyph quad as drawn: two triangles over one rectangle.
struct DrawnQuad {
  float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  float u0 = 0, v0 = 0, u1 = 0, v1 = 0;
  std::uint32_t colour = 0;
};

// A renderer that keeps every draw call instead of drawing; its textures hold
// their pixels. For tests where what is drawn, and in what order, matters.
class RecordingRenderer : public platform::IRenderer {
 public:
  struct Call {
    enum class Kind { Triangles, Fill, Line, Quad } kind = Kind::Triangles;
    const platform::ITexture* texture = nullptr;
    std::vector<platform::Vertex> vertices;
    // A line's ends, a fill's corner and size, or where a quad's matrix moves its corner.
    float x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    std::uint32_t colour = 0;
    platform::BlendMode blend = platform::BlendMode::Alpha;
    platform::Filter filter = platform::Filter::Nearest;

    // The quads of a triangle call, six vertices each.
    std::vector<DrawnQuad> Quads() const;
  };

  explicit RecordingRenderer(int maxTextureSize = 2048) : maxTextureSize_(maxTextureSize) {}

  std::unique_ptr<platform::ITexture> CreateTexture(int width, int height,
                                                    std::span<const std::uint32_t> pixels = {}) override;
  void Clear(std::uint32_t) override {}
  void DrawQuad(const platform::ITexture& texture, const platform::Matrix4& transform, std::uint32_t colour,
                platform::BlendMode blend, platform::Filter filter) override;
  void DrawTriangles(const platform::ITexture* texture, std::span<const platform::Vertex> vertices,
                     platform::BlendMode blend, platform::Filter filter) override;
  void FillRect(float x, float y, float width, float height, std::uint32_t colour, platform::BlendMode blend) override;
  void DrawLine(float x1, float y1, float x2, float y2, std::uint32_t colour, platform::BlendMode blend) override;
  void SetClipRect(const std::optional<platform::Rect>& clip) override {
    clips.push_back(clip);
    clipsAfter.push_back(calls.size());
  }
  platform::PresentResult Present() override { return platform::PresentResult::Ok; }
  platform::DeviceState TestCooperativeLevel() override { return platform::DeviceState::Ok; }
  bool Reset() override { return true; }
  platform::Frame ReadPixels() override { return {}; }
  int MaxTextureSize() const override { return maxTextureSize_; }
  float MaxPointSize() const override { return 64.0f; }
  void ForceDeviceLoss() override {}

  std::vector<Call> calls;
  // Every clip rectangle set, in order; none gives the whole screen back.
  std::vector<std::optional<platform::Rect>> clips;
  // How many calls came before each clip, so the clips fall into their place among them.
  std::vector<std::size_t> clipsAfter;
  int texturesMade = 0;

 private:
  void RecordShape(Call::Kind kind, float x1, float y1, float x2, float y2, std::uint32_t colour,
                   platform::BlendMode blend);

  int maxTextureSize_;
};
