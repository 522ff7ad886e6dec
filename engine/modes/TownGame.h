#pragma once

#include <cstdint>

// What the engine asks of the town game, the one game mode with a district,
// lots and a level: the script's "updatescene", the answers of the demolish
// and restart questions, the in-game menu's question and the depth order of
// the district's objects. The town's game mode implements it; the engine sees
// nothing else of the town.
class ITownGame {
 public:
  virtual ~ITownGame() = default;

  // "updatescene": the district shows its next green stage.
  virtual void UpdateScene() = 0;
  // The demolish question answered yes: the selected lot's structure comes down.
  virtual void DemolishStructureConfirmed() = 0;
  // The restart question answered yes, before the district's scene starts again.
  virtual void RestartLevel() = 0;
  // Whether the level played is a sandbox level.
  virtual bool IsSandboxMode() const = 0;
  // The district shown, 0 to 8: its scene is "district" and the number.
  virtual std::int32_t District() const = 0;
  // Whether an object at this depth stands among the district's lots, in the
  // order of its bottom edge: depths of 1000 or more keep an object behind or
  // in front of the whole town.
  virtual bool InDepthBand(float z) const { return z > -kDepthBandLimit && z < kDepthBandLimit; }

  static constexpr float kDepthBandLimit = 1000.0f;
};

// The current game mode as the town game; null when it is another mode or none.
ITownGame* CurrentTownGame();
