/*
 * Drives particle emitters by hand with fixed time steps and compares the particles and the
 * recorded draw calls with worked values. Emit makes particles; MoveParticles fades, scales, ages
 * and moves them but leaves the dead ones in the list; RemoveDeadParticles takes those out; and
 * Update does the emitting and moving on a clock. The sparkle tests go through EffectsMode, which
 * holds ring emitters and drops them once they finish. Ring emitters share one static angle, so
 * the fixture resets it before each test.
 */
#include "engine/scene/ParticleEmitter.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>

#include "engine/scene/ParticleDrawing.h"
#include "engine/scene/RingEmitter.h"
#include "engine/script/Random.h"
#include "tests/support/EffectsMode.h"
#include "tests/support/ImageWriter.h"
#include "tests/support/RecordingRenderer.h"
#include "tests/support/SceneStage.h"
#include "tests/support/ScopedPlatform.h"

namespace {

constexpr float kPi = std::numbers::pi_v<float>;
constexpr char16_t kGlint[] = u"scenes\\particles\\white.png";

// Emitters over archives with the sparkle's glint and another picture,
// drawn by a recording renderer; the ring's shared angle starts at 0.
class ParticleEmitterTest : public ::testing::Test {
 protected:
  void SetUp() override {
    stage_.SetArchives(
        {{std::u16string(CPuzzle::kSparkleTexture), SolidPng(16, 16, 0xFFFFFFFF)}, {kGlint, SolidPng(4, 4, 0xFFFFFFFF)}});
    CRingEmitter::ResetSharedAngle();
  }

  // The particle flies out at that angle.
  static void ExpectHeading(const CParticleEmitter::Particle& particle, float angle) {
    // Dividing by the speed leaves the direction alone, so the check fits a particle of whatever
    // speed, as long as it is moving.
    const float speed = std::hypot(particle.velocity.x, particle.velocity.y);
    EXPECT_NEAR(particle.velocity.x / speed, std::cos(angle), 1e-4f);
    EXPECT_NEAR(particle.velocity.y / speed, std::sin(angle), 1e-4f);
  }

  SceneStage stage_;
  RecordingRenderer recorder_;
  // Declared after the recorder whose address it takes, so it is destroyed before it.
  ScopedPlatform platform_{&recorder_, nullptr, 2048};
};

TEST_F(ParticleEmitterTest, AnEmissionIsCutToTheRoomLeftAndAFullEmitterMakesNone) {
  CParticleEmitter emitter;
  ASSERT_TRUE(emitter.Init(kGlint, 10, 0.5f, 7.0f, 0.0f));
  EXPECT_EQ(emitter.MaximumCount(), 10);
  EXPECT_EQ(emitter.width, 4);
  // A mean of 7 with a last argument of 0 gives exactly 7. That leaves 3 of the 10 places for the
  // second emission and none for the third.
  EXPECT_EQ(emitter.CountToEmit(), 7);
  emitter.Emit();
  EXPECT_EQ(emitter.Particles().size(), 7u);
  EXPECT_EQ(emitter.CountToEmit(), 3);
  emitter.Emit();
  EXPECT_EQ(emitter.Particles().size(), 10u);
  EXPECT_EQ(emitter.CountToEmit(), 0);
  emitter.Emit();
  EXPECT_EQ(emitter.Particles().size(), 10u);
}

TEST_F(ParticleEmitterTest, InitRefusesAMissingTextureOrNoRoomAndStoresNothingThen) {
  struct Case {
    const char16_t* texture;
    std::int32_t maximum;
  } const kCases[] = {{u"scenes\\particles\\missing.png", 10}, {kGlint, 0}};
  for (const Case& test : kCases) {
    CParticleEmitter emitter;
    // The period 2 and the mean 5 passed here differ from the defaults 0 and 1 checked below, so a
    // refused Init that kept either would show.
    EXPECT_FALSE(emitter.Init(test.texture, test.maximum, 2.0f, 5.0f, 1.0f));
    EXPECT_EQ(emitter.MaximumCount(), 0);
    EXPECT_EQ(emitter.settings.emitPeriod, 0.0f);
    EXPECT_EQ(emitter.settings.meanCount, 1.0f);
  }
}

TEST_F(ParticleEmitterTest, AParticleFadingInDoesNotAgeUntilItIsWholeAndFadingOutEndsIt) {
  CParticleEmitter emitter;
  emitter.SetFade(true, true);
  emitter.SetLife(0.5f, 0.0f);
  const CParticleEmitter::Particle fresh = emitter.InitParticle();
  EXPECT_EQ(fresh.alpha, 0.0f);
  EXPECT_TRUE(fresh.fadingIn);
  // In: four quarters to a whole alpha, and the fade ends on the step past it.
  struct Step {
    // With steps of 0.25, the fifth holds alpha at 1 and ends the fade without ageing the
    // particle. The seventh brings the age to the life of 0.5 and already takes a quarter off, so
    // alpha reaches 0 at age 1.25, well past the life.
    float alpha;
    float age;
    bool alive;
  } const kSteps[] = {{0.25f, 0.0f, true},  {0.5f, 0.0f, true},   {0.75f, 0.0f, true}, {1.0f, 0.0f, true},
                      {1.0f, 0.0f, true},   {1.0f, 0.25f, true},  {0.75f, 0.5f, true}, {0.5f, 0.75f, true},
                      {0.25f, 1.0f, true},  {0.0f, 1.25f, false}};
  // Init comes after the fade and the life are set and must leave them as they are. A maximum of 1
  // keeps the emitter to the one particle watched.
  ASSERT_TRUE(emitter.Init(kGlint, 1, 100.0f, 1.0f, 0.0f));
  emitter.Emit();
  for (std::size_t i = 0; i < std::size(kSteps); ++i) {
    SCOPED_TRACE(i);
    emitter.MoveParticles(0.25f);
    const CParticleEmitter::Particle& particle = emitter.Particles().at(0);
    EXPECT_FLOAT_EQ(particle.alpha, kSteps[i].alpha);
    EXPECT_FLOAT_EQ(particle.age, kSteps[i].age);
    EXPECT_EQ(particle.alive, kSteps[i].alive);
  }
  // The dead particle was still in the list after its last move; with it taken out, the emitter
  // has finished.
  emitter.RemoveDeadParticles();
  EXPECT_TRUE(emitter.IsFinished());
}

TEST_F(ParticleEmitterTest, GrowingAndShrinkingScaleTheParticleAndAShrunkOneCanDie) {
  CParticleEmitter emitter;
  ASSERT_TRUE(emitter.Init(kGlint, 1, 100.0f, 1.0f, 0.0f));
  emitter.SetLife(0.25f, 0.0f);
  emitter.SetSize(8.0f, false, true, true, true);
  emitter.Emit();
  EXPECT_EQ(emitter.Particles().at(0).scale, 0.0f);
  // Grown after a second, it lives on past its life while it shrinks, and dies shrunk.
  const float kScales[] = {0.5f, 1.0f, 1.0f, 0.5f, 0.0f};
  for (const float scale : kScales) {
    // Two steps of half a second grow it to 1, the third holds it there and the last two shrink
    // it. Its life of 0.25 is shorter than one step, so the end of the shrinking decides when it
    // dies.
    emitter.MoveParticles(0.5f);
    EXPECT_FLOAT_EQ(emitter.Particles().at(0).scale, scale);
  }
  EXPECT_FALSE(emitter.Particles().at(0).alive);
}

TEST_F(ParticleEmitterTest, RandomSignedLiesWithinOneEitherSideAndTakesBothSigns) {
  // A fixed seed gives the same 200 numbers on each run, so the check for both signs cannot fail
  // by chance.
  SeedRandom(21);
  bool negative = false;
  bool positive = false;
  for (int i = 0; i < 200; ++i) {
    const float value = RandomSigned();
    EXPECT_LE(std::fabs(value), 1.0f);
    negative = negative || value < 0.0f;
    positive = positive || value > 0.0f;
  }
  EXPECT_TRUE(negative && positive);
}

TEST_F(ParticleEmitterTest, ASparkleIsTenGlintsFromARingThatTheNextSparkleContinues) {
  EffectsMode mode;
  mode.AddSparkle(300, 200);
  mode.AddSparkle(600, 400);
  ASSERT_EQ(mode.Effects().size(), 2u);
  const auto& first = dynamic_cast<const CRingEmitter&>(*mode.Effects()[0]);
  const auto& second = dynamic_cast<const CRingEmitter&>(*mode.Effects()[1]);
  ASSERT_EQ(first.Particles().size(), 10u);
  ASSERT_EQ(second.Particles().size(), 10u);
  EXPECT_FLOAT_EQ(first.settings.angleStep, 2.0f * kPi / 10.0f);
  // 36 degrees apart, and the second burst starts 36 degrees on from the first's last.
  const float step = 2.0f * kPi / 10.0f;
  ExpectHeading(first.Particles()[0], step);
  ExpectHeading(first.Particles()[9], 0.0f);
  ExpectHeading(second.Particles()[0], step);
  // Twenty glints at 36 degrees make 720 degrees, or 4 pi: the shared angle runs on and is not
  // wrapped at a full turn.
  EXPECT_NEAR(CRingEmitter::SharedAngle(), 4.0f * kPi, 1e-4f);
  // Each glint starts 10 pixels off the point and flies outward at 50 pixels a second, turning.
  const platform::Vector2 centre = ToCentredCoordinates(300.0f, 200.0f);
  for (const auto& glint : first.Particles()) {
    EXPECT_NEAR(std::hypot(glint.position.x - centre.x, glint.position.y - centre.y), 10.0f, 1e-3f);
    EXPECT_NEAR(std::hypot(glint.velocity.x, glint.velocity.y), 50.0f, 1e-3f);
    EXPECT_EQ(glint.size, 20.0f);
    EXPECT_EQ(glint.spin, kPi);
    EXPECT_TRUE(glint.fadingOut);
  }
  // The two share one decoded glint.
  EXPECT_EQ(recorder_.texturesMade, 1);
}

TEST_F(ParticleEmitterTest, ASparkleGoesAboutASecondAndATenthAfterItWasMade) {
  EffectsMode mode;
  mode.AddSparkle(300, 200);
  float passed = 0.0f;
  // The limit of 3 seconds stops the loop for a sparkle that does not end, which then fails the
  // upper bound below.
  while (!mode.Effects().empty() && passed < 3.0f) {
    mode.Update(0.05f);
    passed += 0.05f;
  }
  EXPECT_GE(passed, 1.05f);
  EXPECT_LE(passed, 1.2f);
}

TEST_F(ParticleEmitterTest, ASparkleWithoutItsTextureGoesAtItsFirstUpdate) {
  // Replaces the archives from SetUp with ones that lack the sparkle's texture.
  stage_.SetArchives({{kGlint, SolidPng(4, 4, 0xFFFFFFFF)}});
  EffectsMode mode;
  mode.AddSparkle(300, 200);
  // The sparkle is still added, but without particles, so there is nothing to draw and the first
  // update removes it.
  ASSERT_EQ(mode.Effects().size(), 1u);
  const auto& sparkle = dynamic_cast<const CParticleEmitter&>(*mode.Effects()[0]);
  EXPECT_TRUE(sparkle.Particles().empty());
  mode.Render();
  EXPECT_TRUE(recorder_.calls.empty());
  mode.Update(0.01f);
  EXPECT_TRUE(mode.Effects().empty());
}

TEST_F(ParticleEmitterTest, AParticleIsATurnedSquareOfTheTextureWithItsAlpha) {
  CParticleEmitter emitter;
  ASSERT_TRUE(emitter.Init(kGlint, 4, 100.0f, 1.0f, 0.0f));
  emitter.SetSize(20.0f, false, false, false, false);
  emitter.SetScreenPosition(612.0f, 334.0f);
  // Half a second later: a quarter turn, and half faded.
  emitter.settings.spin = kPi;
  emitter.SetFade(false, true);
  // A life of 0 starts the fade out at the first move. Half a second takes alpha from 1 to 0.5,
  // and 0.5 * 255 rounds to 0x80 in the colour.
  emitter.SetLife(0.0f, 0.0f);
  emitter.Emit();
  emitter.MoveParticles(0.5f);
  emitter.Render();
  ASSERT_EQ(recorder_.calls.size(), 1u);
  const auto& call = recorder_.calls[0];
  EXPECT_EQ(call.blend, platform::BlendMode::Alpha);
  EXPECT_EQ(call.filter, platform::Filter::Linear);
  EXPECT_EQ(call.texture->Width(), 4);
  ASSERT_EQ(call.vertices.size(), 6u);
  // The corners (-0.5, -0.5), (-0.5, 0.5), (0.5, 0.5), (0.5, -0.5), scaled to
  // 20, turned a quarter and moved to (100, 50) centred, on the screen.
  struct Corner {
    // The first corner, scaled, is (-10, -10); a quarter turn makes it (10, -10) and the move
    // (110, 40). On the screen that is 512 + 110 = 622 and 384 - 40 = 344, as Y points up in
    // centred coordinates and down on the screen.
    float x, y, u, v;
  } const kCorners[] = {{622, 344, 0, 1}, {602, 344, 0, 0}, {602, 324, 1, 0},
                        {622, 344, 0, 1}, {602, 324, 1, 0}, {622, 324, 1, 1}};
  // Six vertices make two triangles, so the first and third corners come twice.
  for (std::size_t i = 0; i < 6; ++i) {
    SCOPED_TRACE(i);
    EXPECT_NEAR(call.vertices[i].x, kCorners[i].x, 1e-3f);
    EXPECT_NEAR(call.vertices[i].y, kCorners[i].y, 1e-3f);
    EXPECT_EQ(call.vertices[i].u, kCorners[i].u);
    EXPECT_EQ(call.vertices[i].v, kCorners[i].v);
    EXPECT_EQ(call.vertices[i].colour, 0x80FFFFFFu);
  }
}

TEST_F(ParticleEmitterTest, TheBaseEmitterEmitsEveryPeriodFromItsPoint) {
  CParticleEmitter emitter;
  ASSERT_TRUE(emitter.Init(kGlint, 50, 0.5f, 2.0f, 0.0f));
  emitter.settings.speed = 10.0f;
  emitter.SetLife(99.0f, 0.0f);
  // This is the middle of the screen and the origin of centred coordinates, so a particle's
  // position is simply the distance it has moved.
  emitter.SetScreenPosition(512.0f, 384.0f);
  emitter.Update(0.25f);
  EXPECT_TRUE(emitter.Particles().empty());
  // The second quarter of a second completes the period of 0.5, and the same update then moves the
  // two new particles.
  emitter.Update(0.25f);
  ASSERT_EQ(emitter.Particles().size(), 2u);
  for (const auto& particle : emitter.Particles()) {
    EXPECT_LE(std::fabs(particle.velocity.x), 10.0f);
    EXPECT_EQ(particle.velocity.z, 0.0f);
    // Moved once from the point since it was made.
    EXPECT_FLOAT_EQ(particle.position.x, particle.velocity.x * 0.25f);
  }
  // A further second would cover two periods, but an inactive emitter neither emits nor draws.
  emitter.settings.active = false;
  emitter.Update(1.0f);
  emitter.Render();
  EXPECT_EQ(emitter.Particles().size(), 2u);
  EXPECT_TRUE(recorder_.calls.empty());
}

}  // namespace
