#include <algorithm>
#include <cmath>
#include <span>

#include "engine/core/AppState.h"
#include "engine/scene/ParticleDrawing.h"
#include "engine/scene/ParticleSystem.h"

// The drawing: every particle is a square of the texture, as many as the
// intensity says (up to kMostCopies), sent in batches of kBatchQuads.

namespace {

// Points shrink with their distance as they would in a view this high.
constexpr float kViewHeight = 768.0f;

}  // namespace

float CParticleSystem::QuadSide(const platform::Vector3& at, float maxSide) const {
  float side = settings.particleSize;
  if (settings.particleType != kScatter) {
    const float distance = std::sqrt(at.x * at.x + at.y * at.y + at.z * at.z);
    side = distance > 0.0f ? kViewHeight * settings.particleSize / distance : maxSide;
  }
  // A side that is no number draws nothing.
  return side > 0.0f ? std::min(side, maxSide) : 0.0f;
}

float CParticleSystem::AlphaFactor(const Particle& particle) const {
  const float age = clock_ - particle.birthTime;
  const float fadeIn = settings.fadeInTime;
  const float fadeOut = settings.fadeOutTime;
  float factor = 1.0f;
  if (fadeIn > 0.0f && age <= fadeIn) {
    factor = age / fadeIn;
  } else if (fadeOut > 0.0f && age >= settings.lifespan - fadeOut) {
    factor = (fadeOut - (age - (settings.lifespan - fadeOut))) / fadeOut;
  }
  // The object's own fade caps every particle.
  if (alpha != kOpaque) {
    factor = std::min(factor, static_cast<float>(alpha) / static_cast<float>(kOpaque));
  }
  return factor;
}

void CParticleSystem::Render() {
  platform::IRenderer* renderer = gPlatform.renderer;
  if (!IsVisible() || !texture_ || renderer == nullptr || settings.intensity <= 0) {
    return;
  }
  const float maxSide = renderer->MaxPointSize();
  const auto copies = static_cast<std::size_t>(std::min(settings.intensity, kMostCopies));
  std::size_t quads = 0;
  for (const Particle& particle : particles_) {
    platform::Vector3 at = particle.position;
    if (settings.wiggleFactor > 0.0f) {
      at.x += std::sin(particle.wigglePhase) * settings.wiggleFactor;
    }
    const float half = QuadSide(at, maxSide) / 2.0f;
    const platform::Vector2 centre = FromCentredCoordinates(at.x, at.y);
    const std::uint32_t colour = PackArgb(AlphaFactor(particle), settings.red, settings.green, settings.blue);
    const float left = centre.x - half;
    const float right = centre.x + half;
    const float top = centre.y - half;
    const float bottom = centre.y + half;
    const platform::Vertex corners[6] = {
        {left, top, colour, 0.0f, 0.0f},  {right, top, colour, 1.0f, 0.0f},    {right, bottom, colour, 1.0f, 1.0f},
        {left, top, colour, 0.0f, 0.0f},  {right, bottom, colour, 1.0f, 1.0f}, {left, bottom, colour, 0.0f, 1.0f},
    };
    // Every copy lies on the same point.
    for (std::size_t copy = 0; copy < copies; ++copy) {
      std::copy(std::begin(corners), std::end(corners), batch_.begin() + static_cast<std::ptrdiff_t>(quads * 6));
      if (++quads == kBatchQuads) {
        Flush(*renderer, quads);
        quads = 0;
      }
    }
  }
  if (quads > 0) {
    Flush(*renderer, quads);
  }
}

void CParticleSystem::Flush(platform::IRenderer& renderer, std::size_t quads) {
  // Without the alpha flag the particles add their light (ONE/ONE), so their
  // alpha factor shows only with the flag.
  const platform::BlendMode blend = alphaFlag ? platform::BlendMode::Alpha : platform::BlendMode::Additive;
  renderer.DrawTriangles(&*texture_->texture, std::span<const platform::Vertex>(batch_.data(), quads * 6), blend,
                         platform::Filter::Linear);
}
