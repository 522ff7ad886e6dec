/*
 * Sends out a burst of particles from a circle, each moving straight away from the centre. Emit
 * advances one file-wide angle for each particle, so the bursts of separate emitters continue
 * around the circle from one another until ResetSharedAngle.
 */
#include "engine/scene/RingEmitter.h"

#include <cmath>
#include <numbers>

namespace {

float gSharedRingAngle = 0.0f;

}  // namespace

CRingEmitter::CRingEmitter(float x, float y, float ringRadius) : radius(ringRadius) {
  settings.emitClock = 1.0f;
  settings.emitPeriod = 1.0f;
  settings.lifeMinimum = 1.0f;
  settings.lifeSpread = 0.0f;
  settings.size = 35.0f;
  settings.speed = 50.0f;
  settings.spin = std::numbers::pi_v<float>;
  // With this step meanCount particles go once around the circle: 8 would lie pi/4 apart. The step
  // is worked out only here, so a later change of meanCount leaves it as it is.
  settings.angleStep = 2.0f * std::numbers::pi_v<float> / settings.meanCount;
  SetScreenPosition(x, y);
}

float CRingEmitter::SharedAngle() { return gSharedRingAngle; }

void CRingEmitter::ResetSharedAngle() { gSharedRingAngle = 0.0f; }

void CRingEmitter::Emit() {
  const int count = CountToEmit();
  for (int made = 0; made < count; ++made) {
    Particle particle = InitParticle();
    gSharedRingAngle += settings.angleStep;
    const float c = std::cos(gSharedRingAngle);
    const float s = std::sin(gSharedRingAngle);
    particle.position = {settings.emitPosition.x + c * radius, settings.emitPosition.y + s * radius, settings.emitPosition.z};
    particle.previousPosition = particle.position;
    particle.velocity = {c * settings.speed, s * settings.speed, 0.0f};
    particles_.push_back(particle);
  }
}

void CRingEmitter::Update(float dt) {
  if (!settings.active) {
    return;
  }
  RemoveDeadParticles();
  MoveParticles(dt);
}
