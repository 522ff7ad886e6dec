#include "engine/script/Random.h"

namespace {

// Unseeded, the generator starts where the C library's rand() does.
std::uint32_t gRandomState = 1;

}  // namespace

void SeedRandom(std::uint32_t seed) { gRandomState = seed; }

int Random() {
  gRandomState = gRandomState * 214013u + 2531011u;
  return static_cast<int>((gRandomState >> 16) & 0x7FFFu);
}
