#include <algorithm>
#include <cmath>
#include <span>

#include "engine/core/AppState.h"
#include "engine/scene/ParticleDrawing.h"
#include "engine/scene/ParticleSystem.h"

// The drawing: every particle is a square of the texture, as many as the
// intensity says (up to kMostCopies, and fewer where the system would fill
// more than kMostFilledScreens), sent in batches of kBatchQuads.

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

double CParticleSystem::Quad::Fill() const {
  constexpr auto kWidth = static_cast<float>(platform::kLogicalWidth);
  constexpr auto kHeight = static_cast<float>(platform::kLogicalHeight);
  // In this order an edge that is no number covers nothing.
  const float width = std::max(0.0f, std::min(right, kWidth) - std::max(left, 0.0f));
  const float height = std::max(0.0f, std::min(bottom, kHeight) - std::max(top, 0.0f));
  return static_cast<double>(width) * static_cast<double>(height);
}

CParticleSystem::Quad CParticleSystem::QuadOf(const Particle& particle, float maxSide) const {
  platform::Vector3 at = particle.position;
  if (settings.wiggleFactor > 0.0f) {
    at.x += std::sin(particle.wigglePhase) * settings.wiggleFactor;
  }
  const float half = QuadSide(at, maxSide) / 2.0f;
  const platform::Vector2 centre = FromCentredCoordinates(at.x, at.y);
  return {centre.x - half, centre.y - half, centre.x + half, centre.y + half};
}

void CParticleSystem::Render() {
  platform::IRenderer* renderer = gPlatform.renderer;
  if (!IsVisible() || !texture_ || renderer == nullptr || settings.intensity <= 0) {
    return;
  }
  const float maxSide = renderer->MaxPointSize();
  squares_.clear();
  double fill = 0.0;
  for (const Particle& particle : particles_) {
    fill += squares_.emplace_back(QuadOf(particle, maxSide)).Fill();
  }
  const double mostFill = kMostFilledScreens * platform::kLogicalWidth * platform::kLogicalHeight;
  auto copies = static_cast<std::size_t>(std::min(settings.intensity, kMostCopies));
  if (fill * static_cast<double>(copies) > mostFill) {
    copies = std::max<std::size_t>(1, static_cast<std::size_t>(mostFill / fill));
  }
  // Past the bound at one copy, each particle earns its share of the bound,
  // and one is drawn once what it and those skipped before it earned covers
  // its fill: the drawn spread evenly and never fill more than the bound.
  const double share = fill > mostFill ? mostFill / fill : 1.0;
  double earned = 0.0;
  std::size_t quads = 0;
  for (std::size_t index = 0; index < particles_.size(); ++index) {
    const Particle& particle = particles_[index];
    const Quad& quad = squares_[index];
    if (share < 1.0) {
      const double area = quad.Fill();
      earned += area * share;
      if (earned < area) {
        continue;
      }
      earned -= area;
    }
    const std::uint32_t colour = PackArgb(AlphaFactor(particle), settings.red, settings.green, settings.blue);
    const platform::Vertex corners[6] = {
        {quad.left, quad.top, colour, 0.0f, 0.0f},     {quad.right, quad.top, colour, 1.0f, 0.0f},
        {quad.right, quad.bottom, colour, 1.0f, 1.0f}, {quad.left, quad.top, colour, 0.0f, 0.0f},
        {quad.right, quad.bottom, colour, 1.0f, 1.0f}, {quad.left, quad.bottom, colour, 0.0f, 1.0f},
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
