#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

class CParticleSystem;
class CQuillhaven;
class CScene;

// What keeps a district busy in the benchmarks, every frame rather than now
// and then as in play.

// Every path of the town's streets drives: an idle road gets its next vehicle
// of the kinds in turn (road i the kind i modulo their number), an idle bike
// path its next bike. Called before each frame.
void KeepEveryPathDriving(const CQuillhaven& town, std::span<const std::int32_t> roadKinds);

// Every path driving, and on every fourth frame a sparkle somewhere over the
// town: a burst lives about 1.1 s, 66 frames, so about sixteen are alive.
// Called before each frame with the frame's number.
void KeepTheTownBusy(CQuillhaven& town, std::span<const std::int32_t> roadKinds, int frame);

// The scene's particle systems, each held on (a rain falls all the time
// rather than ten seconds in twenty-five).
std::vector<CParticleSystem*> HoldTheParticlesOn(CScene& scene);
bool AllHaveParticles(const std::vector<CParticleSystem*>& systems);
std::size_t CountParticles(const std::vector<CParticleSystem*>& systems);

// The frames a stage runs before it is measured: all of them, or a few when
// the program runs each benchmark once under CTest (QH_BENCH_ONCE set), where
// only whether each can run counts.
int WarmUpFrames(int frames);
