// Particles: four full particle systems (4,096 particles each, 16,384 quads: a
// fountain, a scatter, rain and a swinging fountain) updated and drawn, a
// frame's clear and present around them, on the headless software renderer;
// against the same triangles, recorded from one engine frame, sent straight
// to the renderer.
#include <benchmark/benchmark.h>

#include <array>
#include <memory>

#include "bench/CallRecorder.h"
#include "bench/RecordedFrame.h"
#include "bench/ImageFiles.h"
#include "engine/core/AppState.h"
#include "engine/scene/ParticleSystem.h"
#include "tests/support/SceneStage.h"

namespace {

constexpr float kFrameTime = 1.0f / 60.0f;
constexpr char16_t kTexture[] = u"scenes\\particles\\glint.png";
constexpr int kSystems = 4;

// A system that fills up at its first update and stays full: nothing it
// makes ever dies.
CParticleSystem::Settings FullSystem(std::int16_t type) {
  CParticleSystem::Settings settings;
  settings.particleType = type;
  settings.density = static_cast<std::int16_t>(CParticleSystem::kMaxParticles);
  settings.frequency = 0.0f;
  settings.radius = 300;
  settings.lifespan = 1.0e6f;
  settings.renderOrtho = true;
  settings.gravity = 1.0f;
  settings.velocityX = 40.0f;
  settings.velocityY = -2.0f;
  settings.velocityZ = 40.0f;
  settings.particleSize = 3.0f;
  settings.preLoad = false;
  return settings;
}

class ParticleStage {
 public:
  ParticleStage() : recorder_(stage_.Renderer()) {
    stage_.SetArchives({{kTexture, EncodePng(16, 16, PaintedPixels(16, 16, 5, true))}});
    gPlatform.renderer = &recorder_;
    const std::array<std::int16_t, kSystems> types = {CParticleSystem::kEmitter, CParticleSystem::kScatter,
                                                      CParticleSystem::kRain, CParticleSystem::kEmitter};
    ready_ = true;
    for (int i = 0; i < kSystems; ++i) {
      auto& system = systems_[static_cast<std::size_t>(i)];
      system = std::make_unique<CParticleSystem>();
      system->settings = FullSystem(types[static_cast<std::size_t>(i)]);
      system->position = {static_cast<float>(i * 40), 100.0f + static_cast<float>(i * 20), 400.0f};
      // The fourth swings and blends by alpha.
      if (i == 3) {
        system->settings.wiggleFactor = 4.0f;
        system->settings.wiggleSpeed = 3.0f;
        system->alphaFlag = true;
      }
      ready_ = system->Load(kTexture) && ready_;
      system->SetVisible(true);
    }
    RunFrame();
    for (const auto& system : systems_) {
      ready_ = ready_ && system->Particles().size() == CParticleSystem::kMaxParticles;
    }
  }

  bool Ready() const { return ready_; }
  CallRecorder& Recorder() { return recorder_; }

  void RunFrame() {
    recorder_.Clear(0xFF000000);
    for (const auto& system : systems_) {
      system->Update(kFrameTime);
      system->Render();
    }
    recorder_.Present();
  }

 private:
  SceneStage stage_;
  CallRecorder recorder_;
  std::array<std::unique_ptr<CParticleSystem>, kSystems> systems_;
  bool ready_ = false;
};

constexpr char kNotReady[] = "the particle systems did not fill";

[[maybe_unused]] const bool kParticlesFrames = RegisterRecordedFrames<ParticleStage>("Particles", kNotReady);

}  // namespace
