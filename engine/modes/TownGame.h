#pragma once

#include <cstdint>

// The game events of the town's level script that the dialogue box raises:
// EVENT_DIALOGUE_TEXT_FINISHED when the player reaches a conversation's last
// line, EVENT_DIALOGUE_FINISHED when the player goes past it.
inline constexpr std::int32_t kEventDialogueTextFinished = 5;
inline constexpr std::int32_t kEventDialogueFinished = 6;

// What the engine asks of the town game, the one game mode with a district,
// lots and a level: the script's "updatescene", the answers of the demolish
// and restart questions, the in-game menu's question, the depth order of the
// district's objects, and what the dialogue box tells the level script and
// asks of it. The town's game mode implements it; the engine sees nothing else
// of the town.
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

  // The dialogue box's game event for the level script (kEventDialogueTextFinished
  // or kEventDialogueFinished), as the script's notification takes any game
  // event: with no lot and the id -1.
  virtual void OnDialogueEvent(std::int32_t event) = 0;
  // The game event that the level script's front command waits for; -1 when
  // it waits for none.
  virtual std::int32_t GetScriptWaitEvent() const = 0;
  // The sandbox level played (from 1), while IsSandboxMode holds.
  virtual std::int32_t GetSandboxLevel() const = 0;

  static constexpr float kDepthBandLimit = 1000.0f;
};

// The current game mode as the town game; null when it is another mode or none.
ITownGame* CurrentTownGame();
