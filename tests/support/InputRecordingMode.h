#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/modes/Puzzle.h"
#include "tests/support/TownGameAnswers.h"

// A game mode that writes down the input it is handed and answers the cursor
// kind it is told; with the town's mode number it is the town.
class InputRecordingMode : public CPuzzle, public TownGameAnswers {
 public:
  InputRecordingMode(std::vector<std::string>& calls, std::uint16_t modeNumber = kOtherMode)
      : CPuzzle(modeNumber), calls_(calls) {}

  void OnMouseDown(std::int16_t x, std::int16_t y) override { Add("down", x, y); }
  void OnMouseUp(std::int16_t x, std::int16_t y) override { Add("up", x, y); }
  void OnRightMouseDown(std::int16_t x, std::int16_t y) override { Add("right", x, y); }
  void OnKeyDown(std::uint16_t key) override { calls_.push_back("key " + std::to_string(key)); }
  std::int16_t GetCursor() override { return cursorKind; }
  ITownGame* AsTownGame() override { return ModeNumber() == kTownMode ? this : nullptr; }

  std::int16_t cursorKind = 0;

 private:
  void Add(const char* what, int x, int y) {
    calls_.push_back(std::string(what) + " " + std::to_string(x) + "," + std::to_string(y));
  }
  std::vector<std::string>& calls_;
};
