#pragma once

#include "engine/scene/ParticleEmitter.h"

// An emitter that sends one burst outward from a circle around its point and
// then only lets it fly. All rings turn on from one shared angle, so a burst
// goes on around the circle where the one before it stopped.
class CRingEmitter : public CParticleEmitter {
 public:
  // Centred on that screen pixel.
  CRingEmitter(float x, float y, float ringRadius);

  // Moves the particles; a ring does not emit again by itself.
  void Update(float dt) override;
  // One particle at each angle step on from the shared angle.
  void Emit() override;

  // The shared angle, radians.
  static float SharedAngle();
  static void ResetSharedAngle();

  // Pixels.
  float radius = 0.0f;
};
