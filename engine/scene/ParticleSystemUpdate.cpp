/*
 * Moves, ages and replaces the particles of one system, a time step at a time. A step advances
 * clock_, moves the particles, drops the dead ones, runs the on and off cycle and then counts down
 * to the next batch. Ages are differences from clock_, so it has to advance before the particles
 * are moved. The particle type picks a branch both where a particle is made and where it is moved,
 * and the two switches must agree on what the start position and velocity mean.
 */
#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/scene/ParticleSystem.h"
#include "engine/script/Random.h"

// The simulation: particles move by their type, die, and are made anew.

namespace {

constexpr float kScatterCentreX = 512.0f;
// The scatter type's screen y, turned over and centred.
constexpr float kScatterFlipY = 767.0f;
// Taken off after the turn: screen y 0 becomes 767 - 0 - 384 = 383, and y 767 becomes -384.
constexpr float kScatterCentreY = 384.0f;

// Both sides become floats before the division; whole numbers would give 0 for nearly every draw.
float UnitRandom() { return static_cast<float>(Random()) / static_cast<float>(kRandomMax); }

// The value with the sign its direction asks for; a random direction keeps it.
float Directed(float value, std::int16_t direction) {
  if (direction == CParticleSystem::kPositiveDirection) {
    return std::fabs(value);
  }
  if (direction == CParticleSystem::kNegativeDirection) {
    return -std::fabs(value);
  }
  return value;
}

}  // namespace

// While hidden, clock_ stands still too, so particles do not age and go on from where they were.
void CParticleSystem::Update(float dt) {
  CSceneObject::Update(dt);
  if (IsVisible()) {
    Step(dt, true);
  }
}

void CParticleSystem::Step(float dt, bool sounding) {
  clock_ += dt;
  for (Particle& particle : particles_) {
    particle.wigglePhase += dt * settings.wiggleSpeed;
    MoveParticle(particle, dt);
  }
  // The dead go before Emit runs, which frees their places under kMaxParticles in the same step.
  std::erase_if(particles_, [](const Particle& particle) { return particle.dead; });

  if (settings.cycle) {
    cycleCountdown_ -= dt;
    if (cycleCountdown_ <= 0.0f) {
      cycleOn_ = !cycleOn_;
      cycleCountdown_ = cycleOn_ ? settings.onCycle : settings.offCycle;
      if (sounding) {
        cycleOn_ ? StartSound() : StopSound();
      }
    }
    // Off, the particles in the air go on but no new ones come.
    if (!cycleOn_) {
      return;
    }
  }

  // The countdown starts again from the full frequency, so a step makes one batch at most, however
  // long dt is.
  emitCountdown_ -= dt;
  if (emitCountdown_ <= 0.0f) {
    emitCountdown_ = settings.frequency;
    Emit();
  }
}

void CParticleSystem::MoveParticle(Particle& particle, float dt) const {
  switch (settings.particleType) {
    case kScatter:
      // A scatter particle stays where it was made; only its age ends it.
      particle.dead = clock_ - particle.birthTime > settings.lifespan;
      return;
    case kRain:
      particle.position.x += dt * settings.velocityX;
      particle.position.y += dt * settings.velocityY;
      particle.position.z += dt * settings.velocityZ;
      particle.dead = particle.position.y < kRainFloor;
      return;
    default:
      break;
  }
  // A flight under gravity from its start; landing (or the flight's end) bounces it.
  const float t = clock_ - particle.birthTime;
  // Worked out from the start of the flight, not added up step by step, so the path does not
  // depend on the frame rate.
  particle.position.x = particle.startPosition.x + t * particle.startVelocity.x;
  particle.position.z = particle.startPosition.z + t * particle.startVelocity.z;
  particle.position.y =
      particle.startPosition.y + t * particle.startVelocity.y - 0.5f * settings.gravity * t * t;
  particle.velocity.y = particle.startVelocity.y - t * settings.gravity;
  const bool landed = particle.position.y < 0.0f && !settings.renderOrtho;
  if (!landed && !(t > settings.lifespan)) {
    return;
  }
  // With maxBounces 2 the third landing ends the particle, as bounces is then already 2.
  if (settings.bounceFactor <= 0.0f || particle.bounces >= settings.maxBounces) {
    particle.dead = true;
    return;
  }
  particle.startPosition = {particle.position.x, 0.0f, particle.position.z};
  // The launch velocity is scaled, not the landing one, so it keeps its sign: with a factor of
  // 0.5, 100 upward becomes 50, then 25.
  particle.startVelocity = {particle.startVelocity.x * settings.bounceFactor,
                            particle.startVelocity.y * settings.bounceFactor,
                            particle.startVelocity.z * settings.bounceFactor};
  particle.position = particle.startPosition;
  particle.velocity = particle.startVelocity;
  // The next flight's time and lifespan count from here.
  particle.birthTime = clock_;
  ++particle.bounces;
}

void CParticleSystem::Emit() {
  for (int made = 0; made < settings.density && particles_.size() < kMaxParticles; ++made) {
    particles_.push_back(NewParticle());
  }
}

int CParticleSystem::StartOffset() {
  // A radius of 0 or less has no area to start in: every particle starts on the point.
  const int radius = settings.radius;
  if (radius <= 0) {
    return 0;
  }
  // A radius of 10 gives Random() % 20 - 10, which is -10 to 9.
  return Random() % (2 * radius) - radius;
}

platform::Vector3 CParticleSystem::LaunchVelocity(float azimuth, float tilt) {
  platform::Vector3 velocity;
  velocity.x = Directed(std::cos(azimuth) * settings.velocityX * std::sin(tilt), settings.directionX);
  velocity.z = Directed(std::sin(azimuth) * std::sin(tilt) * settings.velocityZ, settings.directionZ);
  float speed = UnitRandom();
  // Low draws are lifted into the upper half, so the vertical speed is at least half of the full
  // one: 0.2 becomes 0.7.
  if (speed < 0.5f) {
    speed += 0.5f;
  }
  velocity.y = speed * settings.velocityY * std::cos(tilt);
  // The extra draw is made only for a random direction, so this setting changes how many numbers a
  // particle uses.
  if (settings.directionY == kNegativeDirection ||
      (settings.directionY == kRandomDirection && Random() % 2 == 1)) {
    velocity.y = -velocity.y;
  }
  return velocity;
}

CParticleSystem::Particle CParticleSystem::NewParticle() {
  Particle particle;
  // The draws come in this order, so a seeded run repeats itself.
  switch (settings.particleType) {
    case kScatter: {
      const int offsetX = StartOffset();
      const int offsetY = StartOffset();
      particle.startPosition = {position.x + static_cast<float>(offsetX) - kScatterCentreX,
                                kScatterFlipY - (position.y + static_cast<float>(offsetY)) - kScatterCentreY, 0.0f};
      break;
    }
    case kRain:
      particle.startPosition = {position.x + static_cast<float>(StartOffset()), position.y, position.z};
      break;
    default: {
      const float azimuth = UnitRandom() * 2.0f * std::numbers::pi_v<float>;
      // The tilt is measured from the vertical and goes up to 45 degrees; at 0 the particle has no
      // sideways speed.
      const float tilt = UnitRandom() * std::numbers::pi_v<float> / 4.0f;
      const int offsetX = StartOffset();
      const int offsetZ = StartOffset();
      particle.startPosition = {position.x + static_cast<float>(offsetX), position.y,
                                position.z + static_cast<float>(offsetZ)};
      particle.startVelocity = LaunchVelocity(azimuth, tilt);
      break;
    }
  }
  particle.position = particle.startPosition;
  particle.velocity = particle.startVelocity;
  particle.birthTime = clock_;
  particle.wigglePhase = clock_;
  return particle;
}
