/*
 * Emits, ages and draws textured squares by the rules in one settings block. Init has to succeed
 * first: until it stores a maximum, CountToEmit grants no room, and without its vertex array
 * Render draws nothing. An Update runs the emission clock, calls Emit when the period is over,
 * erases the particles that died in the update before, then moves the rest and marks the newly
 * dead. InitParticle copies the life, fade, size and spin rules into the particle, while
 * acceleration is read from the settings at each step and so also changes particles in flight.
 */
#include "engine/scene/ParticleEmitter.h"

#include <algorithm>
#include <span>

#include "engine/core/AppState.h"
#include "engine/resources/Numeric.h"
#include "engine/scene/ParticleDrawing.h"
#include "engine/script/Random.h"

namespace {

constexpr std::size_t kVerticesPerParticle = 6;

// The square's corners about its centre, y upward.
constexpr platform::Vector3 kCorners[4] = {
    {-0.5f, -0.5f, 0.0f}, {-0.5f, 0.5f, 0.0f}, {0.5f, 0.5f, 0.0f}, {0.5f, -0.5f, 0.0f}};

}  // namespace

// Each call takes two numbers from Random, one for the amount and one for the sign. A first draw
// of 16384 gives about 0.5, and an even second draw makes it -0.5.
float RandomSigned() {
  const float value = static_cast<float>(Random()) * (1.0f / static_cast<float>(kRandomMax));
  return Random() % 2 == 0 ? -value : value;
}

CParticleEmitter::CParticleEmitter() { ResetSettings(); }

CParticleEmitter::~CParticleEmitter() = default;

// Replaces the whole block, including the period and counts that Init stored; live particles, the
// texture and the maximum stay.
void CParticleEmitter::ResetSettings() { settings = Settings{}; }

bool CParticleEmitter::Init(std::u16string_view textureName, std::int32_t maximum, float period, float mean,
                            float spread) {
  CSceneObject::Load(textureName);
  if (!LoadTexture(name) || maximum < 1) {
    return false;
  }
  maximumCount_ = maximum;
  settings.emitPeriod = period;
  settings.meanCount = mean;
  settings.countSpread = spread;
  vertices_.assign(static_cast<std::size_t>(maximum) * kVerticesPerParticle, platform::Vertex{});
  return true;
}

bool CParticleEmitter::LoadTexture(std::u16string_view path) {
  texture_ = LoadParticleTexture(path);
  if (!texture_) {
    return false;
  }
  width = TruncateTo<std::int16_t>(texture_->width);
  height = TruncateTo<std::int16_t>(texture_->height);
  return true;
}

void CParticleEmitter::SetScreenPosition(float x, float y) {
  const platform::Vector2 centred = ToCentredCoordinates(x, y);
  settings.emitPosition = {centred.x, centred.y, 0.0f};
}

void CParticleEmitter::SetAngleRange(float total) {
  // A mean of 0 or less leaves the old step, as there is nothing to divide by. The mean has to be
  // set first: 6.28 radians over a mean of 8 give a step of 0.785.
  if (settings.meanCount > 0.0f) {
    settings.angleStep = total / settings.meanCount;
  }
}

void CParticleEmitter::SetSize(float newSize, bool random, bool growing, bool shrinking, bool dying) {
  settings.size = newSize;
  settings.randomSize = random;
  settings.grow = growing;
  settings.shrink = shrinking;
  settings.dieWhenShrunk = dying;
}

void CParticleEmitter::SetFade(bool in, bool out) {
  settings.fadeIn = in;
  settings.fadeOut = out;
}

void CParticleEmitter::SetLife(float minimum, float spread) {
  settings.lifeMinimum = minimum;
  settings.lifeSpread = spread;
}

// Also true before the first emission and right after Clear. Particles marked dead still count
// until the next update erases them.
bool CParticleEmitter::IsFinished() { return particles_.empty(); }

void CParticleEmitter::Clear() { particles_.clear(); }

int CParticleEmitter::CountToEmit() {
  // A mean of 5 and a spread of 2 give 3 to 7, the fraction dropped. A spread above the mean can
  // give a negative count, for which the loop in Emit makes nothing.
  int count = TruncateTo<int>(RandomSigned() * settings.countSpread + settings.meanCount);
  const int live = static_cast<int>(particles_.size());
  if (live + count > maximumCount_) {
    // With a maximum of 10 and 8 in the list, a draw of 5 is cut to 2.
    count = maximumCount_ - live;
  }
  return count;
}

CParticleEmitter::Particle CParticleEmitter::InitParticle() {
  Particle particle;
  particle.life = RandomSigned() * settings.lifeSpread + settings.lifeMinimum;
  particle.spin = settings.spin;
  particle.fadingIn = settings.fadeIn;
  if (settings.fadeIn) {
    particle.alpha = 0.0f;
  }
  particle.fadingOut = settings.fadeOut;
  // A negative random size still shows: scaling both axes by it only gives the square half a turn.
  particle.size = settings.randomSize ? RandomSigned() * settings.size : settings.size;
  particle.growing = settings.grow;
  if (settings.grow) {
    particle.scale = 0.0f;
  }
  particle.shrinking = settings.shrink;
  particle.dieWhenShrunk = settings.dieWhenShrunk;
  return particle;
}

void CParticleEmitter::Emit() {
  const int count = CountToEmit();
  for (int made = 0; made < count; ++made) {
    Particle particle = InitParticle();
    particle.position = settings.emitPosition;
    particle.previousPosition = settings.emitPosition;
    particle.velocity.x = RandomSigned() * settings.speed;
    particle.velocity.y = RandomSigned() * settings.speed;
    particles_.push_back(particle);
  }
}

void CParticleEmitter::Update(float dt) {
  if (!settings.active) {
    return;
  }
  settings.emitClock += dt;
  if (settings.emitClock >= settings.emitPeriod) {
    // The overshoot is dropped, not carried over, so one update emits at most once however long dt
    // is. A period of 0 emits on every update.
    settings.emitClock = 0.0f;
    Emit();
  }
  RemoveDeadParticles();
  MoveParticles(dt);
}

void CParticleEmitter::MoveParticles(float dt) {
  for (Particle& particle : particles_) {
    particle.previousPosition = particle.position;
    // Velocity changes before position, so the move already uses the new speed: from rest, an
    // acceleration of 100 over 0.1 seconds gives 10 pixels a second and a move of 1 pixel.
    particle.velocity.x += settings.acceleration.x * dt;
    particle.velocity.y += settings.acceleration.y * dt;
    particle.velocity.z += settings.acceleration.z * dt;
    particle.position.x += particle.velocity.x * dt;
    particle.position.y += particle.velocity.y * dt;
    particle.position.z += particle.velocity.z * dt;
    particle.angle += particle.spin * dt;

    // A particle that fades in does not age until it is whole.
    if (particle.fadingIn) {
      particle.alpha += dt;
      if (particle.alpha > 1.0f) {
        particle.alpha = 1.0f;
        particle.fadingIn = false;
      }
    } else {
      particle.age += dt;
      if (particle.age >= particle.life) {
        // Past its life a fading particle loses 1 of alpha a second and dies at 0. One without a
        // fade that dies when shrunk outlives its life here and is left to the scale below.
        if (particle.fadingOut) {
          particle.alpha -= dt;
          if (particle.alpha <= 0.0f) {
            particle.alive = false;
          }
        } else if (!particle.dieWhenShrunk) {
          particle.alive = false;
        }
      }
    }

    if (particle.growing) {
      particle.scale += dt;
      if (particle.scale > 1.0f) {
        particle.scale = 1.0f;
        particle.growing = false;
      }
    } else if (particle.shrinking) {
      particle.scale -= dt;
      if (particle.scale <= 0.0f) {
        particle.scale = 0.0f;
        if (particle.dieWhenShrunk) {
          particle.alive = false;
        }
      }
    }
  }
}

void CParticleEmitter::RemoveDeadParticles() {
  std::erase_if(particles_, [](const Particle& particle) { return !particle.alive; });
}

void CParticleEmitter::Render() {
  platform::IRenderer* renderer = gPlatform.renderer;
  if (!settings.active || vertices_.empty() || !texture_ || particles_.empty() || renderer == nullptr) {
    return;
  }
  // An override of Emit can add to the list without asking CountToEmit, so the array's room bounds
  // the drawing; particles past it are skipped.
  const std::size_t count = std::min(particles_.size(), vertices_.size() / kVerticesPerParticle);
  for (std::size_t i = 0; i < count; ++i) {
    const Particle& particle = particles_[i];
    const float side = particle.size * particle.scale;
    // The order matters: the square is scaled and turned about its own centre before it is moved
    // into place.
    const platform::Matrix4 transform = platform::MatrixScaling(side, side, 1.0f) *
                                        platform::MatrixRotationZ(particle.angle) *
                                        platform::MatrixTranslation(particle.position.x, particle.position.y,
                                                                    particle.position.z);
    const std::uint32_t colour = PackArgb(particle.alpha, 1.0f, 1.0f, 1.0f);
    platform::Vertex corners[4];
    for (std::size_t c = 0; c < 4; ++c) {
      const platform::Vector3 turned = platform::Vec3TransformCoord(kCorners[c], transform);
      const platform::Vector2 screen = FromCentredCoordinates(turned.x, turned.y);
      corners[c] = {screen.x, screen.y, colour, 0.0f, 0.0f};
    }
    // Corners 0 and 3 are the lower ones, y being upward in kCorners, so they take v = 1.
    corners[0].v = 1.0f;
    corners[2].u = 1.0f;
    corners[3].u = 1.0f;
    corners[3].v = 1.0f;
    platform::Vertex* out = &vertices_[i * kVerticesPerParticle];
    out[0] = corners[0];
    out[1] = corners[1];
    out[2] = corners[2];
    out[3] = corners[0];
    out[4] = corners[2];
    out[5] = corners[3];
  }
  renderer->DrawTriangles(&*texture_->texture,
                          std::span<const platform::Vertex>(vertices_.data(), count * kVerticesPerParticle),
                          platform::BlendMode::Alpha, platform::Filter::Linear);
}
