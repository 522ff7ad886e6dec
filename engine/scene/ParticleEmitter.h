#pragma once

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/modes/Puzzle.h"
#include "engine/scene/ParticleTexture.h"
#include "engine/scene/SceneObject.h"
#include "platform/Math.h"
#include "platform/Renderer.h"

// A value from -1 to 1: rand() / 32767, negated when a second rand() is even.
float RandomSigned();

// An effect that draws its particles as textured, turned, fading squares:
// made by code (a sparkle is one), never read from a scene. The particles live
// in centred coordinates, x to the right of the screen's centre and y upward.
// Once none is left the effect is finished, and the game mode that holds it
// deletes it. Its vertices are an array of its own, so a device reset leaves
// it whole.
class CParticleEmitter : public CSceneObject, public IFinishable {
 public:
  struct Particle {
    platform::Vector3 position;
    platform::Vector3 previousPosition;
    // Pixels a second.
    platform::Vector3 velocity;
    bool alive = true;
    // The emitter's rules, cleared as each is done.
    bool fadingIn = false;
    bool fadingOut = false;
    bool growing = false;
    bool shrinking = false;
    bool dieWhenShrunk = false;
    // 0..1.
    float alpha = 1.0f;
    // Pixels.
    float size = 1.0f;
    // 0..1.
    float scale = 1.0f;
    // Seconds of life used, and the life.
    float age = 0.0f;
    float life = 1.0f;
    // Radians, and radians a second.
    float angle = 0.0f;
    float spin = 0.0f;
  };

  struct Settings {
    // The emitter updates and draws.
    bool active = true;
    // The emission point, centred.
    platform::Vector3 emitPosition;
    // Added to every particle's velocity each second.
    platform::Vector3 acceleration;
    // Seconds since the last emission, and between two.
    float emitClock = 0.0f;
    float emitPeriod = 0.0f;
    // Particles per emission: the mean plus or minus the spread.
    float meanCount = 1.0f;
    float countSpread = 0.0f;
    // A particle's life in seconds: the minimum plus or minus the spread.
    float lifeMinimum = 1.0f;
    float lifeSpread = 0.5f;
    // Radians a second.
    float spin = 0.0f;
    // Between consecutive particles of a ring.
    float angleStep = 0.0f;
    // A particle's edge in pixels; with random size, times a factor from -1 to 1.
    float size = 1.0f;
    bool randomSize = false;
    // Pixels a second.
    float speed = 0.0f;
    bool fadeIn = false;
    bool fadeOut = false;
    bool grow = false;
    bool shrink = false;
    bool dieWhenShrunk = false;
  };

  CParticleEmitter();
  ~CParticleEmitter() override;

  void Render() override;
  // Emits every emit period, then moves the particles.
  void Update(float dt) override;

  // The texture and the emission; false (nothing stored) when the texture
  // fails or the maximum is below 1.
  virtual bool Init(std::u16string_view textureName, std::int32_t maximum, float period, float mean, float spread);
  // The file as the emitter's texture; its size becomes the object's.
  virtual bool LoadTexture(std::u16string_view path);
  // No particle is left.
  bool IsFinished() override;
  // Launches particles from the emission point in random directions.
  virtual void Emit();
  virtual void Clear();

  void ResetSettings();
  // The emission point at that screen pixel.
  void SetScreenPosition(float x, float y);
  // Spreads one emission's mean count over the angle, in radians.
  void SetAngleRange(float total);
  void SetSize(float newSize, bool random, bool growing, bool shrinking, bool dying);
  void SetFade(bool in, bool out);
  void SetLife(float minimum, float spread);

  // The particles to make now: the mean plus or minus the spread, cut to the room left.
  int CountToEmit();
  // A new particle by the emitter's settings, not yet placed.
  Particle InitParticle();
  void MoveParticles(float dt);
  void RemoveDeadParticles();

  const std::vector<Particle>& Particles() const { return particles_; }
  std::int32_t MaximumCount() const { return maximumCount_; }
  bool HasTexture() const { return texture_ != nullptr; }

  Settings settings;

 protected:
  std::vector<Particle> particles_;

 private:
  std::int32_t maximumCount_ = 0;
  std::shared_ptr<const ParticleTexture> texture_;
  // Six for each particle there is room for.
  std::vector<platform::Vertex> vertices_;
};
