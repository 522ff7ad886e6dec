#include "engine/scene/RingEmitter.h"

#include <cmath>
#include <numbers>

namespace {

float gSharedRingAngle = 0.0f;

}  // namespace

CRingEmitter::CRingEmitter(float x, float y, float ringRadius) : radius(ringRadius) {
  emitClock = 1.0f;
  emitPeriod = 1.0f;
  lifeMinimum = 1.0f;
  lifeSpread = 0.0f;
  size = 35.0f;
  speed = 50.0f;
  spin = std::numbers::pi_v<float>;
  angleStep = 2.0f * std::numbers::pi_v<float> / meanCount;
  SetScreenPosition(x, y);
}

float CRingEmitter::SharedAngle() { return gSharedRingAngle; }

void CRingEmitter::ResetSharedAngle() { gSharedRingAngle = 0.0f; }

void CRingEmitter::Emit() {
  const int count = CountToEmit();
  for (int made = 0; made < count; ++made) {
    Particle particle = InitParticle();
    gSharedRingAngle += angleStep;
    const float c = std::cos(gSharedRingAngle);
    const float s = std::sin(gSharedRingAngle);
    particle.position = {emitPosition.x + c * radius, emitPosition.y + s * radius, emitPosition.z};
    particle.previousPosition = particle.position;
    particle.velocity = {c * speed, s * speed, 0.0f};
    particles_.push_back(particle);
  }
}

void CRingEmitter::Update(float dt) {
  if (!active) {
    return;
  }
  RemoveDeadParticles();
  MoveParticles(dt);
}
