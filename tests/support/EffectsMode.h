#pragma once

#include "engine/modes/Puzzle.h"

// A plain game mode that shows the effects it holds (sparkles), as the
// current mode for tests that make them.
class EffectsMode : public CPuzzle {
 public:
  const Children& Effects() const { return children_; }
};
