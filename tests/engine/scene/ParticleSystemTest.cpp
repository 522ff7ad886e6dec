/*
 * Runs particle systems with chosen settings and fixed time steps, then checks their particles,
 * the sound channels and the recorded quads. A system comes from Make, which loads the texture and
 * switches it on, or from Read, which compiles a text record and hands it to ReadRecord; the
 * pre-run belongs to the second way. The first Update makes particles and leaves them where they
 * start, and later ones age and move them. Many steps are binary fractions, so their sums can be
 * compared exactly. Where a test depends on chance, it seeds Random first.
 */
#include "engine/scene/ParticleSystem.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/resources/ArchiveFile.h"
#include "engine/script/Random.h"
#include "engine/sound/SoundManager.h"
#include "platform/AudioMixer.h"
#include "tests/support/HeardAssetProblems.h"
#include "tests/support/ImageWriter.h"
#include "tests/support/RecordingRenderer.h"
#include "tests/support/SceneStage.h"
#include "tests/support/ScopedPlatform.h"
#include "tests/support/ToneWave.h"
#include "tools/lib/SceneText.h"

namespace {

constexpr char16_t kGlint[] = u"scenes\\particles\\glint.png";
constexpr char16_t kRainSound[] = u"sounds\\rain.wav";

using Settings = CParticleSystem::Settings;

// The channels that hold the sound.
int ChannelsPlaying(const CSoundManager& sounds, std::u16string_view path) {
  int count = 0;
  for (std::size_t channel = 0; channel < kSoundChannels; ++channel) {
    // A channel without a request holds a null pointer and counts as 0.
    const SoundRequest* request = sounds.Channel(channel).request.get();
    count += request != nullptr && request->path == path ? 1 : 0;
  }
  return count;
}

// Particle systems over archives with a white glint and a sound, drawn by a
// recording renderer, with the sound manager on a mixer nobody hears.
class ParticleSystemTest : public ::testing::Test {
 protected:
  void SetUp() override {
    stage_.SetArchives({{kGlint, SolidPng(8, 8, 0xFFFFFFFF)}, {kRainSound, ToneWave(200000)}});
    ASSERT_EQ(sounds_.Init(&mixer_), 0);
  }

  // A system of the glint with the settings, switched on as a scene's start
  // does; it makes its first particles at its first update.
  std::unique_ptr<CParticleSystem> Make(const Settings& settings, platform::Vector3 at = {}) {
    // The settings and the position go in before the system is loaded and switched on, so its
    // first update already works with them.
    auto system = std::make_unique<CParticleSystem>();
    system->settings = settings;
    system->position = at;
    // EXPECT is used because a failing ASSERT returns without a value, which does not compile in a
    // function that returns one.
    EXPECT_TRUE(system->Load(kGlint));
    system->SetVisible(true);
    return system;
  }

  // A system read from the text of its record (the glint is its name);
  // zeroCount writes a whole 'SYST' with the count 0.
  static std::unique_ptr<CParticleSystem> Read(const std::string& fields, CParticleSystem* into = nullptr,
                                               bool zeroCount = false) {
    auto bytes = CompileSceneText("object PART\n  name scenes\\particles\\glint.png\n" + fields + "end\n");
    if (zeroCount) {
      // In the compiled bytes the tag's letters stand in reverse, as a little-endian number, and
      // the two bytes after them are the count.
      const std::uint8_t tag[] = {'T', 'S', 'Y', 'S'};
      const auto at = std::search(bytes.begin(), bytes.end(), std::begin(tag), std::end(tag));
      EXPECT_NE(at, bytes.end());
      at[4] = 0;
      at[5] = 0;
    }
    ArchiveFile file(bytes);
    std::uint32_t tag = 0;
    // ReadRecord takes up the record after the object's type tag, so the tag is read off first.
    file.ReadValue(tag);
    // With a system passed in, the record is read into that one and the returned pointer is null.
    auto made = into == nullptr ? std::make_unique<CParticleSystem>() : nullptr;
    (into != nullptr ? *into : *made).ReadRecord(file);
    return made;
  }

  SceneStage stage_;
  RecordingRenderer recorder_;
  ScopedPlatform platform_{&recorder_, nullptr, 2048};
  platform::AudioMixer mixer_;
  // Declared after the mixer that SetUp gives it, so it is destroyed before the mixer.
  CSoundManager sounds_;
};

// One particle thrown straight from the point: no area to start in, no new
// ones after it.
Settings OneFountainDrop() {
  Settings settings;
  settings.radius = 0;
  settings.density = 1;
  // This works as a wait between emissions: a value of 0, used further down, makes particles at
  // each update, while 1000 seconds outlast these tests.
  settings.frequency = 1000.0f;
  settings.gravity = 100.0f;
  // The pre-run is turned off as well, so that a drop read from a record would not be in flight
  // before the test's first update.
  settings.preLoad = false;
  return settings;
}

TEST_F(ParticleSystemTest, TheRecordSetsAsManySettingsAsItCountsAndOnlyThenStartsAndRunsAhead) {
  const std::string colour = "  red 0.5\n  green 0.25\n  blue 0.75\n  density 9\n  radius 0\n";
  // A count of 3 takes in the three colours and stops there, so the density 9 and radius 0 in the
  // text are passed over and the defaults 5 and 1 stay.
  const auto three = Read(colour + "  fields SYST 3\n");
  EXPECT_EQ(three->settings.red, 0.5f);
  EXPECT_EQ(three->settings.blue, 0.75f);
  EXPECT_EQ(three->settings.density, 5);
  EXPECT_EQ(three->settings.radius, 1);
  // Read, it ran ahead 4.5 seconds, as pre load is on by default.
  EXPECT_NEAR(three->Clock(), 4.5f, 1e-3f);
  EXPECT_FALSE(three->Particles().empty());

  // A count of 0 stands for the whole record, so density, radius and the switched-off pre load are
  // now taken from the text.
  const auto all = Read(colour + "  preLoad 0\n", nullptr, true);
  EXPECT_EQ(all->settings.density, 9);
  EXPECT_EQ(all->settings.radius, 0);
  EXPECT_FALSE(all->settings.preLoad);
  EXPECT_EQ(all->Clock(), 0.0f);
  // With pre load off, nothing has run yet, though the texture is loaded and has given the object
  // its width.
  EXPECT_TRUE(all->Particles().empty());
  EXPECT_TRUE(all->HasTexture());
  EXPECT_EQ(all->width, 8);

  // Without the record the defaults stay, and nothing is reset or run: a
  // system that has been running keeps its clock and its particles.
  auto running = Make(Settings{});
  // Make goes through Load and not ReadRecord, so the default pre load does not run here and the
  // clock stands at exactly 0.25.
  running->Update(0.25f);
  ASSERT_FALSE(running->Particles().empty());
  // The density 9 belongs to the omitted record, so it is lost with it and the 5 stays.
  Read("  density 9\n  omit SYST\n", running.get());
  EXPECT_EQ(running->settings.density, 5);
  EXPECT_EQ(running->Clock(), 0.25f);
  EXPECT_FALSE(running->Particles().empty());
  // With it, the clock starts again; the particles it has keep it from running ahead.
  Read("  density 9\n", running.get());
  EXPECT_EQ(running->Clock(), 0.0f);
  EXPECT_EQ(running->settings.density, 9);
}

TEST_F(ParticleSystemTest, AFountainDropFliesUnderGravityBouncesAndEndsAtItsLastBounce) {
  Settings settings = OneFountainDrop();
  settings.bounceFactor = 0.5f;
  settings.maxBounces = 1;
  // The launch is drawn at random; the seed makes each run throw the drop the same way.
  SeedRandom(11);
  const auto system = Make(settings, {20.0f, 100.0f, 5.0f});
  system->Update(0.25f);
  ASSERT_EQ(system->Particles().size(), 1u);
  // A copy, not a reference: the later checks need the launch values after the system has moved
  // and bounced the drop.
  const CParticleSystem::Particle launched = system->Particles()[0];
  EXPECT_EQ(launched.position.y, 100.0f);
  EXPECT_EQ(launched.birthTime, 0.25f);
  // Launched upward (the default Y direction) at half to all of velocity Y, never further out than X and Z allow.
  EXPECT_GT(launched.startVelocity.y, 50.0f * 0.5f * std::cos(0.8f));
  EXPECT_LE(launched.startVelocity.y, 50.0f);
  EXPECT_LE(std::fabs(launched.startVelocity.x), 10.0f * std::sin(0.79f));

  system->Update(0.5f);
  // Fetched anew after the update, this refers to the particle as it is now.
  const CParticleSystem::Particle& flying = system->Particles()[0];
  const float t = 0.5f;
  EXPECT_FLOAT_EQ(flying.position.x, 20.0f + t * launched.startVelocity.x);
  EXPECT_FLOAT_EQ(flying.position.z, 5.0f + t * launched.startVelocity.z);
  // In half a second gravity 100 takes 0.5 * 100 * 0.25 = 12.5 off the straight climb and 50 off
  // the upward velocity. The position is checked against the start values and the time since
  // birth.
  EXPECT_FLOAT_EQ(flying.position.y, 100.0f + t * launched.startVelocity.y - 0.5f * 100.0f * t * t);
  EXPECT_FLOAT_EQ(flying.velocity.y, launched.startVelocity.y - t * 100.0f);
  EXPECT_EQ(flying.bounces, 0);

  // It lands: a new flight from y 0 at half the launch velocity.
  float clock = system->Clock();
  // One bounce is allowed, so the drop is still there to look at after its first landing. The
  // clock limit ends the loop if it does not land.
  while (system->Particles()[0].bounces == 0 && clock < 10.0f) {
    system->Update(0.01f);
    clock = system->Clock();
  }
  const CParticleSystem::Particle& bounced = system->Particles()[0];
  ASSERT_EQ(bounced.bounces, 1);
  EXPECT_EQ(bounced.position.y, 0.0f);
  EXPECT_EQ(bounced.startPosition.y, 0.0f);
  EXPECT_FLOAT_EQ(bounced.startVelocity.y, launched.startVelocity.y * 0.5f);
  EXPECT_FLOAT_EQ(bounced.startVelocity.x, launched.startVelocity.x * 0.5f);
  // A bounce also restarts the time of flight; otherwise the new flight from y 0 would begin with
  // the old one's fall.
  EXPECT_EQ(bounced.birthTime, system->Clock());
  // Its next landing is its last.
  for (int i = 0; i < 200 && !system->Particles().empty(); ++i) {
    // The second flight leaves the ground at 25 at most, so gravity 100 brings it back within 2 *
    // 25 / 100 = 0.5 seconds, well inside the two seconds these steps allow.
    system->Update(0.01f);
  }
  EXPECT_TRUE(system->Particles().empty());
}

TEST_F(ParticleSystemTest, RenderOrthoDropsPassTheGroundAndBounceOnlyAtTheirLifespan) {
  Settings settings = OneFountainDrop();
  settings.renderOrtho = true;
  settings.velocityY = 10.0f;
  settings.lifespan = 0.5f;
  settings.maxBounces = 5;
  SeedRandom(3);
  const auto system = Make(settings, {0.0f, 1.0f, 0.0f});
  system->Update(0.25f);
  // The first update made the drop. This one and the next two add 0.25 + 0.125 + 0.125 seconds,
  // exactly the lifespan of 0.5, and a drop at exactly its lifespan has not bounced yet.
  system->Update(0.25f);
  system->Update(0.125f);
  system->Update(0.125f);
  // At 0.5 seconds of flight it is far below the ground and has not bounced.
  ASSERT_EQ(system->Particles().size(), 1u);
  // Even at the full launch speed of 10 the height is 1 + 10 * 0.5 - 0.5 * 100 * 0.25 = -6.5.
  EXPECT_LT(system->Particles()[0].position.y, -5.0f);
  EXPECT_EQ(system->Particles()[0].bounces, 0);
  system->Update(0.0625f);
  EXPECT_EQ(system->Particles()[0].bounces, 1);
  EXPECT_EQ(system->Particles()[0].position.y, 0.0f);
}

TEST_F(ParticleSystemTest, ScatterGlintsLiveTheirLifespanWhereTheScreenPutsThemAndRainEndsBelowTheFloor) {
  Settings scatter = OneFountainDrop();
  scatter.particleType = CParticleSystem::kScatter;
  scatter.lifespan = 1.0f;
  const auto glints = Make(scatter, {600.0f, 300.0f, 0.0f});
  glints->Update(0.25f);
  ASSERT_EQ(glints->Particles().size(), 1u);
  // Screen pixels turned centred: x - 512 and 767 - y - 384.
  EXPECT_EQ(glints->Particles()[0].position.x, 88.0f);
  // For the position given, 600 - 512 is 88 and 767 - 300 - 384 is 83.
  EXPECT_EQ(glints->Particles()[0].position.y, 83.0f);
  // At an age of exactly its lifespan the glint is still there; the next eighth of a second ends
  // it.
  glints->Update(1.0f);
  EXPECT_EQ(glints->Particles().size(), 1u);
  glints->Update(0.125f);
  EXPECT_TRUE(glints->Particles().empty());

  Settings rain = OneFountainDrop();
  rain.particleType = CParticleSystem::kRain;
  rain.velocityX = 4.0f;
  rain.velocityY = -100.0f;
  rain.velocityZ = 0.0f;
  // Shorter than the time the drop falls below, which shows that the lifespan does not end rain.
  rain.lifespan = 0.1f;
  const auto drops = Make(rain, {10.0f, 0.0f, 300.0f});
  drops->Update(0.25f);
  drops->Update(2.0f);
  ASSERT_EQ(drops->Particles().size(), 1u);
  // Rain falls in a straight line: two seconds give 10 + 4 * 2 = 18 across and -100 * 2 = -200
  // down. Gravity is set to 100 but has no part in it, or the drop would be 200 lower.
  EXPECT_EQ(drops->Particles()[0].position.x, 18.0f);
  EXPECT_EQ(drops->Particles()[0].position.y, -200.0f);
  EXPECT_EQ(drops->Particles()[0].position.z, 300.0f);
  drops->Update(1.0f);
  EXPECT_EQ(drops->Particles().size(), 1u);  // at -300 exactly
  // A quarter of a second more puts the drop at -325, past the limit.
  drops->Update(0.25f);
  EXPECT_TRUE(drops->Particles().empty());
}

TEST_F(ParticleSystemTest, NoMoreThan4096LiveWhateverTheDensity) {
  Settings settings;
  settings.particleType = CParticleSystem::kScatter;
  settings.density = 30000;
  settings.frequency = 0.0f;
  const auto system = Make(settings);
  // Holds the address of the particle storage from the first round; if the storage were taken
  // again while the system is full, the address could change.
  const CParticleSystem::Particle* records = nullptr;
  for (int i = 0; i < 3; ++i) {
    system->Update(0.25f);
    EXPECT_EQ(system->Particles().size(), CParticleSystem::kMaxParticles);
    // Their records were taken once.
    records = records == nullptr ? system->Particles().data() : records;
    EXPECT_EQ(system->Particles().data(), records);
  }
}

TEST_F(ParticleSystemTest, AZeroRadiusStartsEveryParticleOnThePointWithoutADraw) {
  // A negative radius must act like 0.
  for (const int radius : {0, -3}) {
    Settings settings = OneFountainDrop();
    settings.particleType = CParticleSystem::kRain;
    settings.radius = static_cast<std::int16_t>(radius);
    settings.density = 3;
    SeedRandom(5);
    // The seed's first number is noted and the seed set again, so a draw made by the system would
    // move the sequence on before the last check.
    const int firstDraw = Random();
    SeedRandom(5);
    const auto system = Make(settings, {7.0f, 8.0f, 9.0f});
    system->Update(0.25f);
    ASSERT_EQ(system->Particles().size(), 3u);
    for (const auto& particle : system->Particles()) {
      EXPECT_EQ(particle.startPosition.x, 7.0f);
    }
    // Rain draws nothing but its offset, so nothing was drawn.
    EXPECT_EQ(Random(), firstDraw);
  }
}

TEST_F(ParticleSystemTest, ACycleStartsInARandomPhaseSwitchesAfterItAndSoundsOnlyWhileOn) {
  Settings settings = OneFountainDrop();
  settings.cycle = true;
  settings.onCycle = 2.0f;
  settings.offCycle = 3.0f;
  std::set<bool> phases;
  for (std::uint32_t seed = 1; seed <= 8; ++seed) {
    SeedRandom(seed);
    // The first number after the seed decides the phase, odd for on. It is drawn here to know the
    // answer, then the seed is set again for ResetCycle to draw the same number.
    const bool on = Random() % 2 == 1;
    phases.insert(on);
    SeedRandom(seed);
    CParticleSystem system;
    system.settings = settings;
    system.ResetCycle();
    EXPECT_EQ(system.CycleIsOn(), on) << seed;
    EXPECT_EQ(system.CycleCountdown(), on ? 2.0f : 3.0f) << seed;
  }
  // Without both phases among the eight seeds, the loop would have tested one of them alone.
  EXPECT_EQ(phases.size(), 2u);

  // A system that starts on sounds at the scene's start, is silent once off
  // and sounds again when it comes on.
  std::uint32_t seed = 1;
  // Looks for a seed whose first number is odd, so that the system below starts in its on phase.
  for (;; ++seed) {
    SeedRandom(seed);
    if (Random() % 2 == 1) {
      break;
    }
  }
  SeedRandom(seed);
  auto system = std::make_unique<CParticleSystem>();
  system->settings = settings;
  // Glints that stay, a new one every update while on.
  system->settings.particleType = CParticleSystem::kScatter;
  system->settings.frequency = 0.0f;
  system->sound = kRainSound;
  system->soundLoops = true;
  system->Load(kGlint);
  // This must be the first draw after the seed, or the phase may not be the one looked for.
  system->ResetCycle();
  system->SetVisible(true);
  EXPECT_EQ(ChannelsPlaying(sounds_, kRainSound), 1);
  // Seven steps of 0.25 make 1.75 seconds, short of the on phase's 2; the eighth reaches it
  // exactly and switches.
  for (int i = 0; i < 7; ++i) {
    system->Update(0.25f);
  }
  EXPECT_TRUE(system->CycleIsOn());
  system->Update(0.25f);
  EXPECT_FALSE(system->CycleIsOn());
  EXPECT_EQ(ChannelsPlaying(sounds_, kRainSound), 0);
  // Off, nothing new is made.
  const std::size_t count = system->Particles().size();
  // With a frequency of 0 an update while on would add a glint, so an unchanged count shows that
  // the off phase stops them.
  system->Update(1.0f);
  EXPECT_EQ(system->Particles().size(), count);
  // Together with the second above this makes the 3 seconds of the off phase.
  system->Update(2.0f);
  EXPECT_TRUE(system->CycleIsOn());
  EXPECT_EQ(ChannelsPlaying(sounds_, kRainSound), 1);
  // The scene's stop silences it.
  system->SetVisible(false);
  EXPECT_EQ(ChannelsPlaying(sounds_, kRainSound), 0);
}

TEST_F(ParticleSystemTest, ThePreRunIsSilentAndTheSceneStartSoundsThePhaseItEndedIn) {
  // A quick cycle switches nine times in the 4.5 seconds of the pre-run.
  for (const bool loops : {false, true}) {
    SCOPED_TRACE(loops);
    SeedRandom(2);
    // Pre load is left at its default, on, so ReadRecord itself runs the cycle before the scene
    // starts.
    const auto system = Read("  sound sounds\\rain.wav\n  soundLoops " + std::to_string(loops ? 1 : 0) +
                             "\n  cycle 1\n  onCycle 0.5\n  offCycle 0.5\n");
    EXPECT_NEAR(system->Clock(), 4.5f, 1e-3f);
    EXPECT_EQ(ChannelsPlaying(sounds_, kRainSound), 0);
    system->SetVisible(true);
    // The expected count comes from the phase the pre-run ended in, so the check does not depend
    // on what the seed gives.
    EXPECT_EQ(ChannelsPlaying(sounds_, kRainSound), system->CycleIsOn() ? 1 : 0);
    // Both rounds share one sound manager, so the sound is stopped before the next round expects
    // silence.
    system->SetVisible(false);
  }
}

TEST_F(ParticleSystemTest, ASystemUpdatesOnlyWhileVisibleAndKeepsItsParticlesHidden) {
  const auto system = Make(OneFountainDrop());
  system->Update(0.25f);
  ASSERT_EQ(system->Particles().size(), 1u);
  system->visibilityCondition = u"tag never";
  // The update after this is a full second, yet the clock stays at 0.25: a hidden system is
  // paused, not emptied.
  system->UpdateVisibility();
  system->Update(1.0f);
  EXPECT_EQ(system->Clock(), 0.25f);
  EXPECT_EQ(system->Particles().size(), 1u);
  system->Render();
  EXPECT_TRUE(recorder_.calls.empty());
}

TEST_F(ParticleSystemTest, ACopyTakesTheSettingsAndStartsAfreshAndReleaseAllLeavesNothingToDraw) {
  Settings settings = OneFountainDrop();
  settings.density = 7;
  settings.lifespan = 2.5f;
  const auto source = Make(settings, {1.0f, 2.0f, 3.0f});
  // The source has run, so its clock and particle differ from a fresh system's, and a copy that
  // took them over would show.
  source->Update(0.25f);
  CParticleSystem copy;
  copy.CopyFrom(*source);
  EXPECT_EQ(copy.settings.density, 7);
  EXPECT_EQ(copy.settings.lifespan, 2.5f);
  EXPECT_EQ(copy.position.z, 3.0f);
  EXPECT_TRUE(copy.HasTexture());
  EXPECT_EQ(copy.Clock(), 0.0f);
  EXPECT_TRUE(copy.Particles().empty());

  source->ReleaseAll();
  EXPECT_TRUE(source->Particles().empty());
  EXPECT_FALSE(source->HasTexture());
  // The system is still switched on, so it goes through an update and a render without a texture
  // and must draw nothing.
  source->Update(0.25f);
  source->Render();
  EXPECT_TRUE(recorder_.calls.empty());
}

// The drawing: quads of the texture at the particles, from one batch array.

// Glints all on the point, as many as the density, made at once and no more
// after them.
Settings GlintsOnThePoint(std::int16_t density, std::int16_t intensity) {
  // Pre load keeps its default here, which does not matter to systems from Make, as they are not
  // read from a record.
  Settings settings;
  settings.particleType = CParticleSystem::kScatter;
  settings.radius = 0;
  settings.density = density;
  settings.intensity = intensity;
  settings.frequency = 1000.0f;
  return settings;
}

TEST_F(ParticleSystemTest, EachParticleDrawsIntensityQuadsAtOnePointInBatchesOf1024) {
  Settings settings = GlintsOnThePoint(1, 3);
  const auto one = Make(settings, {600.0f, 300.0f, 0.0f});
  one->Update(0.25f);
  one->Render();
  ASSERT_EQ(recorder_.calls.size(), 1u);
  const auto quads = recorder_.calls[0].Quads();
  ASSERT_EQ(quads.size(), 3u);
  for (const DrawnQuad& quad : quads) {
    // The default size of 4 reaches 2 pixels either side of the centre. The centre's y is 301 and
    // not 300: 300 turns into 83 centred, and 384 - 83 is 301 on the screen.
    EXPECT_EQ(quad.x0, 598.0f);
    EXPECT_EQ(quad.x1, 602.0f);
    EXPECT_EQ(quad.y0, 299.0f);
    EXPECT_EQ(quad.y1, 303.0f);
    EXPECT_EQ(quad.u0, 0.0f);
    EXPECT_EQ(quad.v0, 0.0f);
    EXPECT_EQ(quad.u1, 1.0f);
    EXPECT_EQ(quad.v1, 1.0f);
  }
  EXPECT_EQ(recorder_.calls[0].texture->Width(), 8);
  EXPECT_EQ(recorder_.calls[0].filter, platform::Filter::Linear);

  // A full system is four calls of 1024 quads; 600 particles twice over are 1024 and 176; an intensity past 16
  // draws 16 copies.
  struct Case {
    std::int16_t density;
    std::int16_t intensity;
    // An intensity of 0 gives an empty list, meaning no draw call at all rather than one without
    // vertices. The second case is 600 * 2 = 1200 quads, or 1024 + 176.
    std::vector<std::size_t> quadsPerCall;
  } const kCases[] = {{4096, 1, {1024, 1024, 1024, 1024}}, {600, 2, {1024, 176}}, {1, 0, {}},
                      {1, 16, {16}}, {1, 28672, {16}}};
  for (const Case& test : kCases) {
    SCOPED_TRACE(::testing::Message() << test.density << " particles, intensity " << test.intensity);
    settings.density = test.density;
    settings.intensity = test.intensity;
    const auto system = Make(settings, {600.0f, 300.0f, 0.0f});
    system->Update(0.25f);
    // The recorder keeps the calls of earlier systems, so they are cleared before the one that
    // counts.
    recorder_.calls.clear();
    system->Render();
    std::vector<std::size_t> quadsPerCall;
    for (const auto& call : recorder_.calls) {
      // A quad is two triangles of three vertices each.
      quadsPerCall.push_back(call.vertices.size() / 6);
    }
    EXPECT_EQ(quadsPerCall, test.quadsPerCall);
  }
}

TEST_F(ParticleSystemTest, AnIntensityPastTheCopiesDrawnIsReportedAndKeptForTheRecord) {
  // It has to exist before the records are read, to hear what they report.
  HeardAssetProblems heard;
  EXPECT_EQ(Read("  intensity 28672\n  preLoad 0\n")->settings.intensity, 28672);
  // Exactly 16 copies can be drawn, so this one adds no line to the list below.
  Read("  intensity 16\n  preLoad 0\n");
  EXPECT_EQ(heard.Lines(), std::vector<std::string>{
                               "particle system scenes\\particles\\glint.png: an intensity of 28672 draws 16 copies"});
}

TEST_F(ParticleSystemTest, ASystemFillsAtMostFourScreensAFrameFirstByFewerCopiesThenByFewerParticles) {
  // 4096 particles on one point; the largest side is 64. Only what lies on the screen counts: a quad on its left
  // edge fills half of itself, one off the screen nothing.
  struct Case {
    const char* what;
    float size;
    platform::Vector3 at;
    // Four screens of 1024 * 768 are 3145728 pixels. At side 16 one copy of 4096 quads fills
    // 1048576, so three copies fit exactly. At side 64 a quad fills 4096 pixels, so 768 quads fit;
    // with half of each off the screen it is twice as many, 1536.
    std::size_t quads;
  } const kCases[] = {
      {"side 4: a million pixels, every copy", 4.0f, {600.0f, 300.0f, 0.0f}, 4096 * 16},
      {"side 16: three copies fit", 16.0f, {600.0f, 300.0f, 0.0f}, 4096 * 3},
      {"side 64: one copy of 3 in 16", 64.0f, {600.0f, 300.0f, 0.0f}, 768},
      {"side 64 on the left edge: one copy of 3 in 8", 64.0f, {0.0f, 300.0f, 0.0f}, 1536},
      {"side 64 off the screen: every copy", 64.0f, {5000.0f, 300.0f, 0.0f}, 4096 * 16},
  };
  for (const Case& test : kCases) {
    SCOPED_TRACE(test.what);
    // 4096 particles with 16 copies are the most a system draws, 65536 quads, so a lower count
    // comes from the limit on filled pixels.
    Settings settings = GlintsOnThePoint(4096, 16);
    settings.particleSize = test.size;
    const auto system = Make(settings, test.at);
    system->Update(0.25f);
    ASSERT_EQ(system->Particles().size(), 4096u);
    recorder_.calls.clear();
    system->Render();
    std::size_t quads = 0;
    for (const auto& call : recorder_.calls) {
      quads += call.vertices.size() / 6;
    }
    EXPECT_EQ(quads, test.quads);
  }
}

TEST_F(ParticleSystemTest, AQuadsSideShrinksWithDistanceUpToTheLargestPointExceptForScatter) {
  struct Case {
    const char* what;
    std::int16_t type;
    platform::Vector3 at;
    float size;
    // The sides agree with size * 768 / distance from the origin, up to 64. Size 4 gives 8 at
    // distance 384 and 1 at 3072; size 20 at (30, 0, 40), a distance of 50, would give about 307
    // and is held to 64.
    float side;
    // Distance changes the side but not the place: x 30 at depth 40 is still drawn 30 pixels right
    // of the middle, at 542.
    float centreX;
    float centreY;
  } const kCases[] = {
      {"size 4 at distance 384", CParticleSystem::kEmitter, {0.0f, 384.0f, 0.0f}, 4.0f, 8.0f, 512.0f, 0.0f},
      {"at distance 0: the largest", CParticleSystem::kEmitter, {0.0f, 0.0f, 0.0f}, 4.0f, 64.0f, 512.0f, 384.0f},
      {"too near: the largest", CParticleSystem::kRain, {30.0f, 0.0f, 40.0f}, 20.0f, 64.0f, 542.0f, 384.0f},
      {"far", CParticleSystem::kRain, {0.0f, 0.0f, 3072.0f}, 4.0f, 1.0f, 512.0f, 384.0f},
      {"scatter: the size", CParticleSystem::kScatter, {512.0f, 383.0f, 900.0f}, 6.0f, 6.0f, 512.0f, 384.0f},
      {"a negative size: nothing", CParticleSystem::kScatter, {512.0f, 383.0f, 0.0f}, -6.0f, 0.0f, 512.0f, 384.0f},
  };
  for (const Case& test : kCases) {
    SCOPED_TRACE(test.what);
    Settings settings = OneFountainDrop();
    settings.particleType = test.type;
    settings.particleSize = test.size;
    const auto system = Make(settings, test.at);
    // One update makes the particle without moving it, so it is drawn at the position of the case.
    system->Update(0.25f);
    recorder_.calls.clear();
    system->Render();
    // The negative size also makes its one call, with a quad of no width or height.
    ASSERT_EQ(recorder_.calls.size(), 1u);
    const DrawnQuad quad = recorder_.calls[0].Quads().at(0);
    EXPECT_FLOAT_EQ(quad.x1 - quad.x0, test.side);
    EXPECT_FLOAT_EQ(quad.y1 - quad.y0, test.side);
    EXPECT_FLOAT_EQ((quad.x0 + quad.x1) / 2.0f, test.centreX);
    EXPECT_FLOAT_EQ((quad.y0 + quad.y1) / 2.0f, test.centreY);
  }
}

TEST_F(ParticleSystemTest, TheColourIsTheTintWithTheFadeAndTheObjectsAlphaAndTheFlagChoosesTheBlend) {
  struct Case {
    const char* what;
    bool alphaFlag;
    float fadeIn;
    float fadeOut;
    std::int16_t objectAlpha;
    float age;
    // The alpha is the lower of the fade and the object's own. In the third case 2 - 1.75 leaves a
    // quarter of the fade, 63.75, rounded to 0x40. In the last, a quarter is below 204, so it is
    // 0x40 again; multiplying the two would give 0x33.
    std::uint32_t colour;
    platform::BlendMode blend;
  } const kCases[] = {
      {"whole, added", false, 0.0f, 0.0f, 255, 0.5f, 0xFFFF8000, platform::BlendMode::Additive},
      {"half faded in, blended", true, 1.0f, 0.0f, 255, 0.5f, 0x80FF8000, platform::BlendMode::Alpha},
      {"fading out: a quarter left", true, 0.0f, 1.0f, 255, 1.75f, 0x40FF8000, platform::BlendMode::Alpha},
      {"the object's fade caps it", true, 0.0f, 0.0f, 51, 0.5f, 0x33FF8000, platform::BlendMode::Alpha},
      {"the lower of the two", true, 1.0f, 0.0f, 204, 0.25f, 0x40FF8000, platform::BlendMode::Alpha},
  };
  for (const Case& test : kCases) {
    SCOPED_TRACE(test.what);
    Settings settings = OneFountainDrop();
    settings.particleType = CParticleSystem::kScatter;
    settings.red = 1.0f;
    settings.green = 0.5f;
    // Below the range on purpose: it has to come out as 0 in the colour and not wrap round.
    settings.blue = -1.0f;
    settings.lifespan = 2.0f;
    settings.fadeInTime = test.fadeIn;
    settings.fadeOutTime = test.fadeOut;
    const auto system = Make(settings, {300.0f, 300.0f, 0.0f});
    system->alphaFlag = test.alphaFlag;
    system->alpha = test.objectAlpha;
    system->Update(0.25f);
    // The first update made the glint at age 0, so this step is its whole age.
    system->Update(test.age);
    recorder_.calls.clear();
    system->Render();
    ASSERT_EQ(recorder_.calls.size(), 1u);
    EXPECT_EQ(recorder_.calls[0].vertices[0].colour, test.colour);
    EXPECT_EQ(recorder_.calls[0].blend, test.blend);
  }
}

TEST_F(ParticleSystemTest, AWiggleSwingsTheQuadSidewaysByItsPhase) {
  Settings settings = OneFountainDrop();
  settings.particleType = CParticleSystem::kScatter;
  settings.wiggleFactor = 10.0f;
  settings.wiggleSpeed = 2.0f;
  const auto system = Make(settings, {512.0f, 383.0f, 0.0f});
  system->Update(0.25f);
  system->Update(0.5f);
  system->Render();
  // Its phase started at the clock of its birth and turned at 2 radians a second.
  const float phase = 0.25f + 0.5f * 2.0f;
  // The phase is 1.25 radians, whose sine is about 0.949, so the centre lies about 9.5 pixels
  // right of 512.
  const DrawnQuad quad = recorder_.calls.at(0).Quads().at(0);
  EXPECT_FLOAT_EQ((quad.x0 + quad.x1) / 2.0f, 512.0f + std::sin(phase) * 10.0f);
}

TEST(ParticleSystemPixels, AddedToBlackTheGlintShowsTheTintAndBlendedItShowsItsFade) {
  SceneStage stage;
  stage.SetArchives({{kGlint, SolidPng(8, 8, 0xFFFFFFFF)}});
  for (const bool alphaFlag : {false, true}) {
    SCOPED_TRACE(alphaFlag);
    Settings settings = OneFountainDrop();
    settings.particleType = CParticleSystem::kScatter;
    settings.particleSize = 16.0f;
    settings.red = 1.0f;
    settings.green = 0.5f;
    settings.blue = 0.25f;
    settings.fadeInTime = 1.0f;
    CParticleSystem system;
    system.settings = settings;
    // By the same conversion as above, y 399 is -16 centred and 400 on the screen. The quad of
    // side 16 thus has its centre at (500, 400), the pixel read below.
    system.position = {500.0f, 399.0f, 0.0f};
    system.alphaFlag = alphaFlag;
    ASSERT_TRUE(system.Load(kGlint));
    system.SetVisible(true);
    system.Update(0.25f);
    // Half a second into a fade in of one second leaves the glint at half its alpha.
    system.Update(0.5f);
    // Over black, the added colour is the tint itself and the blended one is the tint times the
    // alpha, so FF8040 at half becomes 804020.
    stage.Renderer().Clear(0xFF000000);
    system.Render();
    const std::uint32_t pixel = stage.Renderer().ReadPixels().At(500, 400);
    // Added, the fade does not show; blended, the glint is half there.
    const std::uint32_t expected = alphaFlag ? 0xFF804020 : 0xFFFF8040;
    // Compares blue, green and red and leaves out the alpha byte. The margin of 2 allows for
    // rounding in the renderer.
    for (const int shift : {0, 8, 16}) {
      EXPECT_NEAR(static_cast<int>(pixel >> shift & 0xFF), static_cast<int>(expected >> shift & 0xFF), 2)
          << std::hex << pixel;
    }
  }
}

}  // namespace
