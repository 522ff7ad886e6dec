/*
 * Checks that a seed fixes the whole sequence of draws, against known values for seed 1 and by
 * replay for the largest seed.
 */
#include "engine/script/Random.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Advances the shared generator, so callers seed it first.
std::vector<int> Draws(size_t count) {
  std::vector<int> values;
  for (size_t i = 0; i < count; ++i) {
    values.push_back(Random());
  }
  return values;
}

TEST(Random, SeededSequencesRepeatAndFollowTheFormula) {
  // Seed 1 gives the classic C library sequence these formulas come from.
  SeedRandom(1);
  EXPECT_EQ(Draws(5), (std::vector<int>{41, 18467, 6334, 26500, 19169}));
  SeedRandom(0xFFFFFFFFu);
  const std::vector<int> first = Draws(200);
  SeedRandom(0xFFFFFFFFu);
  EXPECT_EQ(Draws(200), first);
  for (int value : first) {
    EXPECT_GE(value, 0);
    EXPECT_LE(value, kRandomMax);
  }
}

}  // namespace
