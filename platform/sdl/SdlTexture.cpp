#include "platform/sdl/SdlTexture.h"

#include <string>

#include "platform/Log.h"
#include "platform/sdl/SdlRenderer.h"

namespace platform::sdl {

SdlTexture::SdlTexture(SdlRenderer* owner, int width, int height, PixelBuffer pixels)
    : owner_(owner), width_(width), height_(height), pixels_(std::move(pixels)) {}

SdlTexture::~SdlTexture() {
  if (owner_ != nullptr) {
    owner_->Forget(this);
  }
  Release();
}

bool SdlTexture::Update(std::span<const std::uint32_t> pixels) {
  if (pixels.size() != pixels_.Size()) {
    Log("texture update of the wrong size ignored");
    return false;
  }
  std::copy(pixels.begin(), pixels.end(), pixels_.Pixels().begin());
  // Both copies are made again from the new pixels when next drawn.
  Release();
  return true;
}

SDL_Texture* SdlTexture::Handle(SDL_Renderer* renderer, BlendMode blend) const {
  SDL_Texture*& handle = blend == BlendMode::Additive ? opaque_ : normal_;
  if (handle == nullptr) {
    handle = Make(renderer, blend == BlendMode::Additive);
  }
  return handle;
}

SDL_Texture* SdlTexture::Make(SDL_Renderer* renderer, bool opaque) const {
  SDL_Texture* texture =
      SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, width_, height_);
  if (texture == nullptr) {
    Log(std::string("texture could not be made: ") + SDL_GetError());
    return nullptr;
  }
  int result = 0;
  if (opaque) {
    std::vector<std::uint32_t> copy(pixels_.Pixels().begin(), pixels_.Pixels().end());
    for (std::uint32_t& pixel : copy) {
      pixel |= 0xFF000000u;
    }
    result = SDL_UpdateTexture(texture, nullptr, copy.data(), width_ * 4);
  } else {
    result = SDL_UpdateTexture(texture, nullptr, pixels_.Pixels().data(), width_ * 4);
  }
  if (result != 0) {
    Log(std::string("texture could not be filled: ") + SDL_GetError());
    SDL_DestroyTexture(texture);
    return nullptr;
  }
  return texture;
}

void SdlTexture::Release() {
  if (normal_ != nullptr) {
    SDL_DestroyTexture(normal_);
    normal_ = nullptr;
  }
  if (opaque_ != nullptr) {
    SDL_DestroyTexture(opaque_);
    opaque_ = nullptr;
  }
}

void SdlTexture::Detach() {
  Release();
  owner_ = nullptr;
}

}  // namespace platform::sdl
