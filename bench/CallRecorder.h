#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <utility>
#include <vector>

#include "platform/Renderer.h"
#include "tests/support/ForwardingRenderer.h"

// A renderer that passes every call on to another and, while recording, also
// keeps the frame's calls so that they can be sent again straight to that
// renderer, with nothing of the engine in between.
class CallRecorder final : public ForwardingRenderer {
 public:
  explicit CallRecorder(platform::IRenderer& target) : ForwardingRenderer(target) {}

  void StartRecording();
  void StopRecording() { recording_ = false; }
  // The recorded calls, in order, on the target renderer.
  void Replay() const;
  std::size_t RecordedCalls() const { return calls_.size(); }

  void Clear(std::uint32_t argb) override;
  void DrawQuad(const platform::ITexture& texture, const platform::Matrix4& transform, std::uint32_t colour,
                platform::BlendMode blend, platform::Filter filter) override;
  void DrawTriangles(const platform::ITexture* texture, std::span<const platform::Vertex> vertices,
                     platform::BlendMode blend, platform::Filter filter) override;
  void FillRect(float x, float y, float width, float height, std::uint32_t colour, platform::BlendMode blend) override;
  void DrawLine(float x1, float y1, float x2, float y2, std::uint32_t colour, platform::BlendMode blend) override;
  void SetClipRect(const std::optional<platform::Rect>& clip) override;
  platform::PresentResult Present() override;

 private:
  struct Call {
    enum class Kind { Clear, Quad, Triangles, Fill, Line, Clip, Present } kind = Kind::Clear;
    const platform::ITexture* texture = nullptr;
    platform::Matrix4 transform{};
    std::vector<platform::Vertex> vertices{};
    float x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    std::uint32_t colour = 0;
    platform::BlendMode blend = platform::BlendMode::Alpha;
    platform::Filter filter = platform::Filter::Nearest;
    std::optional<platform::Rect> clip{};
  };

  bool recording_ = false;
  std::vector<Call> calls_;
};
