/*
 * Keeps one set of pixels and makes up to two SDL textures from it when they are drawn. The pixels
 * live either in pixels_ or, after HandOver, in the normal texture's own memory, and Pixels reads
 * from whichever holds them. Release brings them back before destroying the textures, so Update,
 * Detach and the next Handle call can start from pixels_ again.
 */
#include "platform/sdl/SdlTexture.h"

#include <string>

#include "platform/Log.h"
#include "platform/sdl/SdlRenderer.h"

namespace platform::sdl {

SdlTexture::SdlTexture(SdlRenderer* owner, int width, int height, PixelBuffer pixels)
    : owner_(owner), width_(width), height_(height), pixels_(std::move(pixels)) {}

SdlTexture::~SdlTexture() {
  // Null after Detach, when there is no renderer left to tell.
  if (owner_ != nullptr) {
    owner_->Forget(this);
  }
  Release();
}

std::span<const std::uint32_t> SdlTexture::Pixels() const {
  return handedOver_.empty() ? pixels_.Pixels() : handedOver_;
}

bool SdlTexture::Update(std::span<const std::uint32_t> pixels) {
  if (pixels.size() != Pixels().size()) {
    Log("texture update of the wrong size ignored");
    return false;
  }
  // Both copies are made again from the new pixels when next drawn.
  Release();
  // Release must come first: while the pixels are handed over, pixels_ is empty and has no room
  // for this copy.
  std::copy(pixels.begin(), pixels.end(), pixels_.Pixels().begin());
  return true;
}

SDL_Texture* SdlTexture::Handle(SDL_Renderer* renderer, BlendMode blend) const {
  // A reference to the slot, so the new texture is stored in it. A failure leaves it null and the
  // next draw tries again.
  SDL_Texture*& handle = blend == BlendMode::Additive ? opaque_ : normal_;
  if (handle == nullptr) {
    handle = Make(renderer, blend == BlendMode::Additive);
  }
  return handle;
}

SDL_Texture* SdlTexture::Make(SDL_Renderer* renderer, bool opaque) const {
  // The opaque texture can't be the only copy, because its alpha has been overwritten.
  const bool keep = !opaque && owner_ != nullptr && owner_->TexturesKeepTheirPixels();
  // Only a streaming texture lets its pixels be read back.
  SDL_Texture* texture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888,
                                           keep ? SDL_TEXTUREACCESS_STREAMING : SDL_TEXTUREACCESS_STATIC, width_,
                                           height_);
  if (texture == nullptr) {
    Log(std::string("texture could not be made: ") + SDL_GetError());
    return nullptr;
  }
  int result = 0;
  if (opaque) {
    // Works on a copy to leave the stored alpha alone; 0x40102030 becomes 0xFF102030 in the
    // texture.
    std::vector<std::uint32_t> copy(Pixels().begin(), Pixels().end());
    for (std::uint32_t& pixel : copy) {
      pixel |= 0xFF000000u;
    }
    result = SDL_UpdateTexture(texture, nullptr, copy.data(), width_ * 4);
  } else {
    result = SDL_UpdateTexture(texture, nullptr, Pixels().data(), width_ * 4);
  }
  if (result != 0) {
    Log(std::string("texture could not be filled: ") + SDL_GetError());
    SDL_DestroyTexture(texture);
    return nullptr;
  }
  // Only after the fill succeeded, since HandOver gives up our own copy.
  if (keep) {
    HandOver(texture);
  }
  return texture;
}

void SdlTexture::HandOver(SDL_Texture* texture) const {
  // The software renderer's lock hands out its surface's own pixels, which
  // stay where they are for the texture's life; a padded surface keeps ours.
  void* locked = nullptr;
  int pitch = 0;
  if (SDL_LockTexture(texture, nullptr, &locked, &pitch) != 0) {
    return;
  }
  SDL_UnlockTexture(texture);
  // The pixels are read as one unbroken span, so rows must follow each other directly: a width of
  // 5 needs a pitch of exactly 20 bytes.
  if (locked == nullptr || pitch != width_ * 4) {
    return;
  }
  // Takes the size before the next line empties pixels_.
  handedOver_ = {static_cast<std::uint32_t*>(locked), pixels_.Size()};
  pixels_ = PixelBuffer();
}

void SdlTexture::Release() {
  if (!handedOver_.empty()) {
    // Copied before normal_ is destroyed, because the span points into that texture's memory.
    pixels_ = PixelBuffer::CopyOf(handedOver_);
    handedOver_ = {};
  }
  if (normal_ != nullptr) {
    SDL_DestroyTexture(normal_);
    normal_ = nullptr;
  }
  if (opaque_ != nullptr) {
    SDL_DestroyTexture(opaque_);
    opaque_ = nullptr;
  }
}

// Must run while the SDL renderer still exists, since SDL destroys a renderer's textures along
// with it. Afterwards the object still has its pixels and can outlive its owner.
void SdlTexture::Detach() {
  Release();
  owner_ = nullptr;
}

}  // namespace platform::sdl
