/*
 * Hands each renderer call unchanged to one target and returns what the target returns, keeping no
 * drawing state of its own. An override can alter a call and still reach the target through this
 * class's version of the method or through Target(). Wrappers can be stacked, since a target may
 * itself be a forwarding renderer.
 */
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <utility>

#include "platform/Renderer.h"

// A renderer that passes every call on to another; a wrapper overrides only
// the calls it changes (records, or holds back) and passes them on through
// this class.
class ForwardingRenderer : public platform::IRenderer {
 public:
  explicit ForwardingRenderer(platform::IRenderer& target) : target_(target) {}

  platform::IRenderer& Target() const { return target_; }

  // The texture comes back as the target made it, with no wrapper around it, so it can be given
  // straight to the target's draw calls. Default arguments follow the static type, so calls made
  // through this class use the empty span given here.
  std::unique_ptr<platform::ITexture> CreateTexture(int width, int height,
                                                    std::span<const std::uint32_t> pixels = {}) override {
    return target_.CreateTexture(width, height, pixels);
  }
  std::unique_ptr<platform::ITexture> AdoptTexture(int width, int height, platform::PixelBuffer pixels) override {
    // The buffer came in by value, so it is moved on to the target instead of being copied.
    return target_.AdoptTexture(width, height, std::move(pixels));
  }
  void Clear(std::uint32_t argb) override { target_.Clear(argb); }
  void DrawQuad(const platform::ITexture& texture, const platform::Matrix4& transform, std::uint32_t colour,
                platform::BlendMode blend, platform::Filter filter) override {
    target_.DrawQuad(texture, transform, colour, blend, filter);
  }
  // The texture pointer goes on as it is, null included.
  void DrawTriangles(const platform::ITexture* texture, std::span<const platform::Vertex> vertices,
                     platform::BlendMode blend, platform::Filter filter) override {
    target_.DrawTriangles(texture, vertices, blend, filter);
  }
  void FillRect(float x, float y, float width, float height, std::uint32_t colour, platform::BlendMode blend) override {
    target_.FillRect(x, y, width, height, colour, blend);
  }
  void DrawLine(float x1, float y1, float x2, float y2, std::uint32_t colour, platform::BlendMode blend) override {
    target_.DrawLine(x1, y1, x2, y2, colour, blend);
  }
  void SetClipRect(const std::optional<platform::Rect>& clip) override { target_.SetClipRect(clip); }
  platform::PresentResult Present() override { return target_.Present(); }
  platform::DeviceState TestCooperativeLevel() override { return target_.TestCooperativeLevel(); }
  bool Reset() override { return target_.Reset(); }
  platform::Frame ReadPixels() override { return target_.ReadPixels(); }
  int MaxTextureSize() const override { return target_.MaxTextureSize(); }
  float MaxPointSize() const override { return target_.MaxPointSize(); }
  void ForceDeviceLoss() override { target_.ForceDeviceLoss(); }

 private:
  // Not owned: the target must outlive this object.
  platform::IRenderer& target_;
};
