/*
 * Loads particle pictures as textures and shares each one among its users. A request looks in a
 * cache of weak references, keyed by folded file name, and on a miss reads, decodes and hands the
 * pixels to the renderer. Callers hold the only lasting ownership, and a failure at any stage
 * gives null.
 */
#include "engine/scene/ParticleTexture.h"

#include <cstddef>
#include <string>
#include <unordered_map>

#include "engine/core/AppState.h"
#include "engine/core/DebugLog.h"
#include "engine/resources/ArchiveManager.h"
#include "engine/resources/AssetProblems.h"
#include "engine/resources/WideText.h"
#include "platform/Image.h"
#include "platform/PixelBuffer.h"

namespace {

struct SharedTexture {
  // The renderer that made it: a texture is drawn only by its own.
  const platform::IRenderer* renderer = nullptr;
  std::weak_ptr<const ParticleTexture> texture;
};

// By the file name with A to Z folded. The cache owns nothing: a texture goes
// with the last object that holds it.
std::unordered_map<std::u16string, SharedTexture>& SharedTextures() {
  static std::unordered_map<std::u16string, SharedTexture> textures;
  return textures;
}

std::shared_ptr<const ParticleTexture> DecodeParticleTexture(std::u16string_view path,
                                                             platform::IRenderer& renderer) {
  const auto bytes = gArchiveManager->ReadFile(path);
  if (!bytes) {
    ReportAssetProblem(AssetProblem::kMissingFile, path);
    DebugLog(u"Particle texture %s not found", path);
    return nullptr;
  }
  // Decoded straight into the texture's own pixels.
  const auto info = platform::ReadImageInfo(*bytes);
  const auto width = static_cast<std::size_t>(info ? info->width : 0);
  // Unreadable info gives an empty buffer, and the test below then stops before decoding.
  platform::PixelBuffer pixels(info ? width * static_cast<std::size_t>(info->height) : 0);
  if (!info || !platform::DecodeImageInto(*bytes, {pixels.Pixels(), width})) {
    ReportAssetProblem(AssetProblem::kUnreadableFile, path);
    DebugLog(u"Particle texture %s cannot be decoded", path);
    return nullptr;
  }
  auto made = std::make_shared<ParticleTexture>();
  made->width = info->width;
  made->height = info->height;
  made->texture = renderer.AdoptTexture(made->width, made->height, std::move(pixels));
  if (!made->texture) {
    DebugLog(u"Particle texture %s could not be made", path);
    return nullptr;
  }
  return made;
}

}  // namespace

std::shared_ptr<const ParticleTexture> LoadParticleTexture(std::u16string_view path) {
  platform::IRenderer* renderer = gPlatform.renderer;
  if (gArchiveManager == nullptr || renderer == nullptr) {
    DebugLog(u"Particle texture %s: no archives or no renderer", path);
    return nullptr;
  }
  auto& textures = SharedTextures();
  // Names whose textures are gone are dropped here, so the map does not keep growing.
  std::erase_if(textures, [](const auto& entry) { return entry.second.texture.expired(); });
  SharedTexture& shared = textures[FoldAZ(path)];
  // A new entry has a null renderer, which never matches here; a texture made by another renderer
  // is passed over and replaced.
  if (shared.renderer == renderer) {
    if (auto held = shared.texture.lock()) {
      return held;
    }
  }
  auto made = DecodeParticleTexture(path, *renderer);
  // After a failure this stores an empty reference, so the next request tries the file again.
  shared = {renderer, made};
  return made;
}
