/*
 * Keeps the town's traffic, sparkles and particles going for the benchmark stages. The per-frame
 * functions restart whatever has gone idle, so they need calling again before each frame. The
 * particle helpers work on a list of pointers gathered once from the scene, which owns the
 * systems, so the list must not outlive it.
 */
#include "bench/BusyTown.h"

#include <algorithm>
#include <cstdlib>

#include "engine/scene/ParticleSystem.h"
#include "engine/scene/Path.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Tags.h"
#include "town/Quillhaven.h"

namespace {

constexpr int kFramesPerSparkle = 4;
// Enough for a vehicle on every path, the particles out and the desk's box up.
constexpr int kFramesOnce = 5;

}  // namespace

void KeepEveryPathDriving(const CQuillhaven& town, std::span<const std::int32_t> roadKinds) {
  for (std::size_t i = 0; i < town.roadPaths.size(); ++i) {
    if (!town.roadPaths[i]->active) {
      // Needs at least one kind, as the index is taken modulo their number; with five kinds, road
      // 7 gets kind 2.
      town.roadPaths[i]->StartVehicle(roadKinds[i % roadKinds.size()]);
    }
  }
  for (CPath* bikePath : town.bikePaths) {
    if (!bikePath->active) {
      bikePath->StartVehicle(CPath::kBike);
    }
  }
}

void KeepTheTownBusy(CQuillhaven& town, std::span<const std::int32_t> roadKinds, int frame) {
  KeepEveryPathDriving(town, roadKinds);
  if (frame % kFramesPerSparkle == 0) {
    // The remainders keep x in 100 to 923 and y in 150 to 649; frame 24 gives 164, 422.
    town.AddSparkle(100 + frame * 37 % 824, 150 + frame * 53 % 500);
  }
}

std::vector<CParticleSystem*> HoldTheParticlesOn(CScene& scene) {
  std::vector<CParticleSystem*> systems;
  // Tags are tried from 1 up and the first missing one ends the search, so systems numbered after
  // a gap are not found.
  for (std::uint16_t n = 1; auto* object = scene.FindObjectByTag(n, kParticleSystemTag); ++n) {
    if (auto* system = dynamic_cast<CParticleSystem*>(object); system != nullptr) {
      system->settings.cycle = false;
      systems.push_back(system);
    }
  }
  return systems;
}

// True for an empty list, so the caller checks separately that there are systems.
bool AllHaveParticles(const std::vector<CParticleSystem*>& systems) {
  for (const CParticleSystem* system : systems) {
    if (system->Particles().empty()) {
      return false;
    }
  }
  return true;
}

std::size_t CountParticles(const std::vector<CParticleSystem*>& systems) {
  std::size_t count = 0;
  for (const CParticleSystem* system : systems) {
    count += system->Particles().size();
  }
  return count;
}

// The variable counts as set whatever its value; 120 frames then become 5, while a request for 3
// stays 3.
int WarmUpFrames(int frames) { return std::getenv("QH_BENCH_ONCE") != nullptr ? std::min(frames, kFramesOnce) : frames; }
