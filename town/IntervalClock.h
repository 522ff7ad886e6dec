#pragma once

// One of the town's interval clocks (traffic spawns, icon emission): it counts
// dt into elapsed and, once the interval is reached, starts again from 0 (the
// time beyond the interval is not carried over) and answers true.
inline bool IntervalReached(float& elapsed, float interval, float dt) {
  elapsed += dt;
  if (elapsed < interval) {
    return false;
  }
  elapsed = 0.0f;
  return true;
}
