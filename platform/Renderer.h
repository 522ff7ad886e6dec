#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <vector>

#include "platform/Math.h"
#include "platform/PixelBuffer.h"
#include "platform/Rect.h"

namespace platform {

// The game draws on a 1024x768 logical screen, scaled to the window.
inline constexpr int kLogicalWidth = 1024;
inline constexpr int kLogicalHeight = 768;

enum class BlendMode {
  Alpha,     // source alpha, inverse source alpha
  Additive,  // ONE/ONE: the colour is added, alpha plays no part
};

enum class Filter { Nearest, Linear };

enum class PresentResult { Ok, DeviceLost };

// The cooperative test: Lost while nothing can be done yet, NotReset once
// Reset may be called.
enum class DeviceState { Ok, Lost, NotReset };

// A triangle-list vertex in logical pixels; colour is ARGB and multiplies the
// texel (or is the colour itself without a texture).
struct Vertex {
  float x = 0.0f;
  float y = 0.0f;
  std::uint32_t colour = 0xFFFFFFFF;
  float u = 0.0f;
  float v = 0.0f;
};

// The frame as read back: width x height ARGB pixels, row by row from the top.
struct Frame {
  int width = 0;
  int height = 0;
  std::vector<std::uint32_t> pixels;

  std::uint32_t At(int x, int y) const {
    return pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)];
  }
};

// An ARGB8888 texture. It keeps its pixels on the CPU, so a device reset can
// upload them again and hit tests can read texels.
class ITexture {
 public:
  virtual ~ITexture() = default;
  virtual int Width() const = 0;
  virtual int Height() const = 0;
  virtual std::span<const std::uint32_t> Pixels() const = 0;
  // Replaces every pixel; false when the count does not match the size.
  virtual bool Update(std::span<const std::uint32_t> pixels) = 0;
};

class IRenderer {
 public:
  virtual ~IRenderer() = default;

  // A texture of the given size, from width x height pixels (or transparent
  // black when none are given). Nothing, with a log line, for a size of 0 or
  // above MaxTextureSize.
  virtual std::unique_ptr<ITexture> CreateTexture(int width, int height,
                                                  std::span<const std::uint32_t> pixels = {}) = 0;
  // The same, from width x height pixels handed over: a renderer that can
  // keeps them as the texture's CPU copy instead of copying them, so a picture
  // decoded into its tile or a font's atlas is not held twice while it is made.
  virtual std::unique_ptr<ITexture> AdoptTexture(int width, int height, PixelBuffer pixels) {
    return CreateTexture(width, height, pixels.Pixels());
  }

  // Fills the whole target, whatever the clip rectangle.
  virtual void Clear(std::uint32_t argb) = 0;
  // The whole texture as the quad (0,0)-(width,height) in texels, transformed
  // by the row-vector matrix into logical pixels; each texel is multiplied by
  // the ARGB colour.
  virtual void DrawQuad(const ITexture& texture, const Matrix4& transform, std::uint32_t colour, BlendMode blend,
                        Filter filter) = 0;
  // Triangles, three vertices each; texture may be null.
  virtual void DrawTriangles(const ITexture* texture, std::span<const Vertex> vertices, BlendMode blend,
                             Filter filter) = 0;
  virtual void FillRect(float x, float y, float width, float height, std::uint32_t colour, BlendMode blend) = 0;
  virtual void DrawLine(float x1, float y1, float x2, float y2, std::uint32_t colour, BlendMode blend) = 0;
  // Limits drawing to a rectangle of the logical screen; nothing restores the whole screen.
  virtual void SetClipRect(const std::optional<Rect>& clip) = 0;

  virtual PresentResult Present() = 0;
  virtual DeviceState TestCooperativeLevel() = 0;
  // Creates every texture again from its pixels; true when all came back.
  virtual bool Reset() = 0;
  // The frame drawn so far (call before Present).
  virtual Frame ReadPixels() = 0;

  virtual int MaxTextureSize() const = 0;
  virtual float MaxPointSize() const = 0;

  // For tests: behaves as if the device had been lost, textures included.
  virtual void ForceDeviceLoss() = 0;
};

}  // namespace platform
