#pragma once

#include <SDL.h>

#include <atomic>
#include <memory>
#include <vector>

#include "platform/Renderer.h"

namespace platform::sdl {

class SdlTexture;

// The renderer on an SDL_Renderer with a 1024x768 logical size. Device loss is
// what SDL reports as a render reset (or what a test forces): the next present
// says lost, the cooperative test says it can be reset, and Reset makes every
// texture again from its pixels.
class SdlRenderer final : public IRenderer {
 public:
  static std::unique_ptr<SdlRenderer> ForWindow(SDL_Window* window);
  // The software renderer on an offscreen surface: needs no video driver.
  static std::unique_ptr<SdlRenderer> Headless();
  ~SdlRenderer() override;
  SdlRenderer(const SdlRenderer&) = delete;
  SdlRenderer& operator=(const SdlRenderer&) = delete;

  std::unique_ptr<ITexture> CreateTexture(int width, int height, std::span<const std::uint32_t> pixels) override;
  std::unique_ptr<ITexture> AdoptTexture(int width, int height, PixelBuffer pixels) override;
  void Clear(std::uint32_t argb) override;
  void DrawQuad(const ITexture& texture, const Matrix4& transform, std::uint32_t colour, BlendMode blend,
                Filter filter) override;
  void DrawTriangles(const ITexture* texture, std::span<const Vertex> vertices, BlendMode blend,
                     Filter filter) override;
  void FillRect(float x, float y, float width, float height, std::uint32_t colour, BlendMode blend) override;
  void DrawLine(float x1, float y1, float x2, float y2, std::uint32_t colour, BlendMode blend) override;
  void SetClipRect(const std::optional<Rect>& clip) override;
  PresentResult Present() override;
  DeviceState TestCooperativeLevel() override;
  bool Reset() override;
  Frame ReadPixels() override;
  int MaxTextureSize() const override { return maxTextureSize_; }
  float MaxPointSize() const override { return 64.0f; }
  void ForceDeviceLoss() override;

  SDL_Renderer* Handle() const { return renderer_; }
  void Forget(SdlTexture* texture);
  // Whether the SDL textures hold their pixels in memory that no device
  // reset takes away (the software renderer's surfaces), so that they can be
  // a texture's only copy.
  bool TexturesKeepTheirPixels() const { return texturesKeepPixels_; }

 private:
  SdlRenderer(SDL_Renderer* renderer, SDL_Surface* surface);
  static int OnEvent(void* self, SDL_Event* event);
  // The SDL texture to draw for this blend mode, with blend and filter set;
  // null while the device is lost or when the texture is not ours.
  SDL_Texture* Prepare(const ITexture& texture, BlendMode blend, Filter filter);
  void SetDrawColour(std::uint32_t colour, BlendMode blend);
  // Draws a turned, scaled rectangle by copying; false for one it leaves to
  // the triangles (skewed, or reaching past the guard band).
  bool DrawRectangleQuad(SDL_Texture* handle, const ITexture& texture, const Matrix4& transform);
  void RenderScratch(SDL_Texture* handle);

  SDL_Renderer* renderer_;
  SDL_Surface* surface_;  // the headless target, else null
  std::vector<SdlTexture*> textures_;
  // The converted (and cut) vertices of a triangle draw, kept so that each
  // text line of each frame does not allocate them anew.
  std::vector<SDL_Vertex> vertexScratch_;
  std::atomic<bool> lost_{false};
  int maxTextureSize_ = 2048;
  bool texturesKeepPixels_ = false;
};

}  // namespace platform::sdl
