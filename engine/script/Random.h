#pragma once

#include <cstdint>

// The game's one random generator: every random choice draws from it, in the
// order the choices are made, so a seeded run repeats itself.
inline constexpr int kRandomMax = 32767;

// Seeded once at start-up; tests seed it to get known draws.
void SeedRandom(std::uint32_t seed);
// The next value, 0 to kRandomMax.
int Random();
