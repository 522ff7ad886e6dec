#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/scene/ParticleTexture.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Tags.h"
#include "platform/Math.h"
#include "platform/Renderer.h"

// A field of particles of one texture placed in a scene: a fountain thrown up
// and falling under gravity with bounces, glints scattered over an area, or
// falling rain or snow. Each particle is a quad of one tint that may fade in
// and out and swing sideways; the system may switch itself on and off in
// cycles with a sound that plays while it is on, and is run ahead when it is
// read so that it looks settled when the scene first shows.
//
// The object's name is its texture file. The emitter and rain types stand at
// the object's position in centred coordinates (x right of the screen's
// centre, y up, z depth); the scatter type takes its position in screen pixels.
// Nothing of it lives on the device: the renderer keeps its texture through a
// reset, and its quads are built in an array of its own.
class CParticleSystem : public CSceneObject {
 public:
  // Types.
  static constexpr std::int16_t kEmitter = 0;
  static constexpr std::int16_t kScatter = 1;
  static constexpr std::int16_t kRain = 2;
  // Launch directions of the emitter type, per axis.
  static constexpr std::int16_t kRandomDirection = 0;
  static constexpr std::int16_t kPositiveDirection = 1;
  static constexpr std::int16_t kNegativeDirection = 2;

  // Whatever the data asks for, no more particles live at once.
  static constexpr std::size_t kMaxParticles = 4096;
  // Quads drawn per call.
  static constexpr std::size_t kBatchQuads = 1024;
  // The copies of a particle lie on one point in one colour: a few brighten
  // a glow, and more only fill the channels they already filled. Without a
  // bound, a system of 32767 copies of 4096 particles holds a frame for
  // minutes.
  static constexpr std::int16_t kMostCopies = 16;
  // What one system fills on the screen in a frame at most, in screens: past
  // it the copies go first, then the particles drawn thin out evenly, so that
  // no data holds a frame on a renderer without a graphics card (4096 of the
  // largest particles are 21 screens a copy).
  static constexpr double kMostFilledScreens = 4.0;
  // The pre-run: so many steps of so many seconds.
  static constexpr int kPreWarmSteps = 450;
  static constexpr float kPreWarmStep = 0.01f;
  // Rain and snow end below this height.
  static constexpr float kRainFloor = -300.0f;

  // The 'SYST' settings, in record order.
  struct Settings {
    float red = 1.0f;
    float green = 1.0f;
    float blue = 1.0f;
    // The emitter's launch speeds; rain's movement per second.
    float velocityX = 10.0f;
    float velocityY = 50.0f;
    float velocityZ = 10.0f;
    // Particles made per emission.
    std::int16_t density = 5;
    // Seconds between emissions.
    float frequency = 0.1f;
    // Quads drawn per particle, all at its position.
    std::int16_t intensity = 1;
    // Half-width of the area particles start in, pixels.
    std::int16_t radius = 1;
    // A bounce's launch velocity multiplier; 0 or less: no bounce.
    float bounceFactor = 0.25f;
    std::int16_t maxBounces = 3;
    float particleSize = 4.0f;
    // Seconds: the emitter's flight before a bounce, the scatter's life.
    float lifespan = 99.0f;
    std::int16_t particleType = kEmitter;
    bool cycle = false;
    float onCycle = 3.0f;
    float offCycle = 5.0f;
    // Emitter particles do not meet the ground.
    bool renderOrtho = false;
    bool preLoad = true;
    // Sideways swing: amplitude in pixels, phase speed in radians a second.
    float wiggleFactor = 0.0f;
    float wiggleSpeed = 0.0f;
    float gravity = 9.8f;
    // Seconds; 0: none. The fade out ends with the lifespan.
    float fadeInTime = 0.0f;
    float fadeOutTime = 0.0f;
    std::int16_t directionX = kRandomDirection;
    std::int16_t directionY = kPositiveDirection;
    std::int16_t directionZ = kRandomDirection;
  };

  struct Particle {
    std::int16_t bounces = 0;
    platform::Vector3 position;
    platform::Vector3 velocity;
    // Where the current flight began, and its launch velocity.
    platform::Vector3 startPosition;
    platform::Vector3 startVelocity;
    // The clock when the current flight began.
    float birthTime = 0.0f;
    bool dead = false;
    float wigglePhase = 0.0f;
  };

  CParticleSystem();
  ~CParticleSystem() override;

  // The name, then its texture.
  bool Load(std::u16string_view name) override;
  void Render() override;
  // Runs only while the object is visible.
  void Update(float dt) override;
  // Unless locked, x follows the mouse's x and z its y (for an editor).
  void Drag(std::int16_t x, std::int16_t y) override;
  // The base settings and the particle settings, then a new cycle.
  void CopyFrom(const CSceneObject& other) override;
  // 'SYST'; once read it starts a new cycle and, with pre load, runs ahead.
  void VisitSubRecords(RecordVisitor& visitor) override;
  // Starts the sound while visible (unless the cycle is off), else stops it.
  void SetVisible(bool on) override;

  // The file decoded into the system's texture; its size becomes the object's.
  bool SetTexture(std::u16string_view path);
  // Every particle and the texture go.
  void ReleaseAll();
  // The clock and the countdowns from the start; a cycling system starts on or off at random.
  void ResetCycle();
  // Runs the system ahead, as if shown, without a sound.
  void PreWarm();

  const std::vector<Particle>& Particles() const { return particles_; }
  float Clock() const { return clock_; }
  bool CycleIsOn() const { return cycleOn_; }
  float CycleCountdown() const { return cycleCountdown_; }
  bool HasTexture() const { return texture_ != nullptr; }

  Settings settings;

 private:
  // One step of the simulation; sounding: a cycle's switch plays or stops the sound.
  void Step(float dt, bool sounding);
  void MoveParticle(Particle& particle, float dt) const;
  void Emit();
  Particle NewParticle();
  // rand() % (2r) - r for the radius r; 0 and no draw for a radius of 0 or less.
  int StartOffset();
  // An emitter particle's launch for the angles; draws its speed and, with a random Y direction, its sense.
  platform::Vector3 LaunchVelocity(float azimuth, float tilt);
  void StartSound();
  void StopSound();
  // A quad's side at that point.
  float QuadSide(const platform::Vector3& at, float maxSide) const;
  // A particle's square, in screen pixels.
  struct Quad {
    float left = 0.0f;
    float top = 0.0f;
    float right = 0.0f;
    float bottom = 0.0f;
    // Pixels of the screen it covers.
    double Fill() const;
  };
  Quad QuadOf(const Particle& particle, float maxSide) const;
  // The particle's alpha factor for its age.
  float AlphaFactor(const Particle& particle) const;
  void Flush(platform::IRenderer& renderer, std::size_t quads);

  std::vector<Particle> particles_;
  std::shared_ptr<const ParticleTexture> texture_;
  // Each particle's square this frame, worked out once for both the fill and
  // the drawing.
  std::vector<Quad> squares_;
  // The quads of one draw call, built anew every batch.
  std::array<platform::Vertex, kBatchQuads * 6> batch_{};
  float clock_ = 0.0f;
  float emitCountdown_ = 0.0f;
  float cycleCountdown_ = 0.0f;
  bool cycleOn_ = true;
};
