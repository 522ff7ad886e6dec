#pragma once

#include <SDL.h>

#include <cstdint>
#include <vector>

#include "platform/Renderer.h"

namespace platform::sdl {

class SdlRenderer;

// The pixels stay here; the SDL textures are made from them when first drawn
// and again after a device reset. On a renderer whose textures keep their
// pixels in memory (the software renderer), the SDL texture's own pixels
// become the only copy once it is made, and are taken back before it goes.
// Additive drawing uses a second copy whose alpha is opaque, since ONE/ONE
// ignores alpha and SDL's own additive mode does not.
class SdlTexture final : public ITexture {
 public:
  SdlTexture(SdlRenderer* owner, int width, int height, PixelBuffer pixels);
  ~SdlTexture() override;
  SdlTexture(const SdlTexture&) = delete;
  SdlTexture& operator=(const SdlTexture&) = delete;

  int Width() const override { return width_; }
  int Height() const override { return height_; }
  std::span<const std::uint32_t> Pixels() const override;
  bool Update(std::span<const std::uint32_t> pixels) override;

  bool BelongsTo(const SdlRenderer* renderer) const { return owner_ == renderer; }
  // The SDL texture for a blend mode, made when missing; null when it cannot be.
  SDL_Texture* Handle(SDL_Renderer* renderer, BlendMode blend) const;
  // Drops the SDL textures (a lost device); the pixels stay.
  void Release();
  // The renderer is going away.
  void Detach();

 private:
  SDL_Texture* Make(SDL_Renderer* renderer, bool opaque) const;
  // Moves the pixels into the normal texture, when it can hold them for good.
  void HandOver(SDL_Texture* texture) const;

  SdlRenderer* owner_;
  int width_;
  int height_;
  // Empty while the normal texture holds the pixels.
  mutable PixelBuffer pixels_;
  mutable std::span<std::uint32_t> handedOver_;
  // Made on demand from the pixels, so drawing a const texture may fill them in.
  mutable SDL_Texture* normal_ = nullptr;
  mutable SDL_Texture* opaque_ = nullptr;
};

}  // namespace platform::sdl
