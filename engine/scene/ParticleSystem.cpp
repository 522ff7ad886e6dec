/*
 * Sets a particle system up from its name and record, and ties its sound to its cycle. Load takes
 * the name and then the texture; reading the record fills the settings, restarts the cycle and may
 * run the simulation ahead through PreWarm. ResetCycle has to follow a change of the frequency or
 * cycle settings, since it copies them into the countdowns. SetVisible combines visibility with
 * the cycle's phase to decide whether the sound plays.
 */
#include "engine/scene/ParticleSystem.h"

#include "engine/resources/AssetProblems.h"
#include "engine/resources/WideText.h"
#include "engine/script/Random.h"
#include "engine/sound/SoundManager.h"

// The record, the texture, the cycle and the sound; the simulation and the
// drawing are in their own files.

CParticleSystem::CParticleSystem() : CSceneObject(kParticleSystemTag, kPositionGroup | kRotationGroup | kEventGroup) {
  // The records are taken once; the count never grows past them.
  particles_.reserve(kMaxParticles);
  squares_.reserve(kMaxParticles);
}

CParticleSystem::~CParticleSystem() { ReleaseAll(); }

bool CParticleSystem::Load(std::u16string_view newName) {
  CSceneObject::Load(newName);
  return SetTexture(name);
}

bool CParticleSystem::SetTexture(std::u16string_view path) {
  // The old texture goes even when the new one fails to load; width and height then keep their old
  // values.
  texture_ = LoadParticleTexture(path);
  if (!texture_) {
    return false;
  }
  width = static_cast<std::int16_t>(texture_->width);
  height = static_cast<std::int16_t>(texture_->height);
  return true;
}

void CParticleSystem::ReleaseAll() {
  particles_.clear();
  texture_.reset();
}

void CParticleSystem::VisitSubRecords(RecordVisitor& visitor) {
  visitor.SubRecord(
      kParticleRecordTag, CountRule::kZeroReadsAll,
      [this](RecordVisitor& fields) {
        fields.Field("red", settings.red);
        fields.Field("green", settings.green);
        fields.Field("blue", settings.blue);
        fields.Field("velocityX", settings.velocityX);
        fields.Field("velocityY", settings.velocityY);
        fields.Field("velocityZ", settings.velocityZ);
        fields.Field("density", settings.density);
        fields.Field("frequency", settings.frequency);
        fields.Field("intensity", settings.intensity);
        fields.Field("radius", settings.radius);
        fields.Field("bounceFactor", settings.bounceFactor);
        fields.Field("maxBounces", settings.maxBounces);
        fields.Field("particleSize", settings.particleSize);
        fields.Field("lifespan", settings.lifespan);
        fields.Field("particleType", settings.particleType);
        fields.Flag("cycle", settings.cycle);
        fields.Field("onCycle", settings.onCycle);
        fields.Field("offCycle", settings.offCycle);
        fields.Flag("renderOrtho", settings.renderOrtho);
        fields.Flag("preLoad", settings.preLoad);
        fields.Field("wiggleFactor", settings.wiggleFactor);
        fields.Field("wiggleSpeed", settings.wiggleSpeed);
        fields.Field("gravity", settings.gravity);
        fields.Field("fadeInTime", settings.fadeInTime);
        fields.Field("fadeOutTime", settings.fadeOutTime);
        fields.Field("directionX", settings.directionX);
        fields.Field("directionY", settings.directionY);
        fields.Field("directionZ", settings.directionZ);
      },
      [this] {
        // This only reports: the setting keeps its value and Render does the capping, so an
        // intensity of 40 is logged and drawn as at most 16 copies.
        if (settings.intensity > kMostCopies) {
          ReportAssetProblem(AssetProblem::kBadData, FormatW(u"particle system %s: an intensity of %d draws %d copies",
                                                             name, settings.intensity, kMostCopies));
        }
        // The countdowns must come from the new settings before the run ahead uses them. Particles
        // already present skip that run, so a second read does not pile another one on top.
        ResetCycle();
        if (particles_.empty() && settings.preLoad) {
          PreWarm();
        }
      });
}

void CParticleSystem::CopyFrom(const CSceneObject& other) {
  CSceneObject::CopyFrom(other);
  // Settings come over only from another particle system. Its live particles and texture are not
  // copied here, and nothing is run ahead.
  if (const auto* system = dynamic_cast<const CParticleSystem*>(&other)) {
    settings = system->settings;
  }
  ResetCycle();
}

void CParticleSystem::Drag(std::int16_t x, std::int16_t y) {
  if (locked) {
    return;
  }
  // The mouse's up and down moves the system in depth.
  position.x += x - dragAnchor.x;
  position.z += y - dragAnchor.y;
  // The anchor moves along, so each call adds only the step since the last: from 100 to 104 adds
  // 4, then on to 110 adds 6.
  dragAnchor = {static_cast<float>(x), static_cast<float>(y)};
}

void CParticleSystem::ResetCycle() {
  emitCountdown_ = settings.frequency;
  clock_ = 0.0f;
  cycleOn_ = true;
  if (settings.cycle) {
    // An odd draw starts the system on. A system without a cycle draws no number here and is
    // simply on.
    cycleOn_ = Random() % 2 == 1;
    cycleCountdown_ = cycleOn_ ? settings.onCycle : settings.offCycle;
  }
}

void CParticleSystem::PreWarm() {
  // Silent: the switches of a quick cycle would otherwise sound several
  // times over while the scene loads. The scene's start sounds the phase
  // the run ended in.
  for (int step = 0; step < kPreWarmSteps; ++step) {
    // 450 steps of 0.01 seconds cover 4.5 seconds.
    Step(kPreWarmStep, false);
  }
}

void CParticleSystem::SetVisible(bool on) {
  CSceneObject::SetVisible(on);
  // Asking is not enough: the object must also report itself visible. A cycling system in its off
  // phase goes to StopSound, which also ends a looping sound that showing the object started.
  if (on && IsVisible() && (!settings.cycle || cycleOn_)) {
    StartSound();
  } else {
    StopSound();
  }
}

void CParticleSystem::StartSound() {
  // Show has already started a looping sound: it must not play twice over.
  if (gSoundManager != nullptr && !sound.empty() && !gSoundManager->IsPlaying(sound)) {
    gSoundManager->Play(sound, soundLoops, nullptr);
  }
}

void CParticleSystem::StopSound() {
  if (gSoundManager != nullptr && !sound.empty()) {
    gSoundManager->Stop(sound);
  }
}
