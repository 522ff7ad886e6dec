#pragma once

#include <cstdint>

// How an eased value moves from its start to its end over the duration.
enum class EaseKind : std::int32_t {
  kIn = 0,     // slow at first
  kOut = 1,    // slow at the end
  kInOut = 2,  // slow at both ends
  kLinear = 3,
};

// Two values eased together at time t: out = start + change x f(t / duration).
// A duration of 0 or less has already run its course: the outputs are the end
// values. A kind that is none of the four leaves both outputs as they are.
void Ease(EaseKind kind, float t, float start1, float change1, float start2, float change2, float duration,
          float& out1, float& out2);
