#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "engine/script/Random.h"

// Any value of a draw that is made but does not matter: modulo 1 every draw is 0.
inline constexpr std::pair<int, int> kAnyDraw{1, 0};

// Seeds the game's generator so that its next draws, each taken modulo its
// range, give these values, in order; whoever draws next draws them.
inline void SeedForDraws(const std::vector<std::pair<int, int>>& draws) {
  for (std::uint32_t seed = 1; seed != 0; ++seed) {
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
