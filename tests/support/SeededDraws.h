#pragma once

#include <cstdint>
#include <initializer_list>
#include <utility>

#include "engine/script/Random.h"

// Seeds the game's generator so that its next draws, each modulo its range,
// give these values, in order; whoever draws next draws them.
inline void SeedForDraws(std::initializer_list<std::pair<int, int>> draws) {
  for (std::uint32_t seed = 1;; ++seed) {
    SeedRandom(seed);
    bool all = true;
    for (const auto& [range, value] : draws) {
      all = all && Random() % range == value;
    }
    if (all) {
      SeedRandom(seed);
      return;
    }
  }
}
