#pragma once

#include <memory>
#include <string_view>

#include "platform/Renderer.h"

// A particle picture from the archives, decoded whole into one texture and
// shared by every particle system and emitter that names the same file (a
// level's end makes a few dozen sparkles of one glint at once).
struct ParticleTexture {
  std::unique_ptr<platform::ITexture> texture;
  int width = 0;
  int height = 0;
};

// The texture of that file, made now when no particle object holds it. Null
// without archives or a renderer, and for a file the archives lack or that
// cannot be decoded; those two are reported as problems of the data.
std::shared_ptr<const ParticleTexture> LoadParticleTexture(std::u16string_view path);
