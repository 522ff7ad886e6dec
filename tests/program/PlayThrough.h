#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "tests/program/GameFolder.h"
#include "tests/program/GameRun.h"

// A play-through: a player's steps written as lines of text ("click lot 5",
// "press BUTTON_STRUCTURE_BUILD", "fast until lot 5 holds PRE_FAB_HOME_1",
// "answer score continue", "expect slot 1 cur_level = 2"), read onto a
// GameRun and played against the real game. Lots, desk buttons, tabs, boxes
// and scene objects are named by their ids; their places on the screen are
// looked up when the step runs, from the scene and the desk as they stand.
// tests/program/playthroughs/README.md lists the steps.
class PlayThrough {
 public:
  explicit PlayThrough(const GameFolder& folder);
  ~PlayThrough();
  PlayThrough(const PlayThrough&) = delete;
  PlayThrough& operator=(const PlayThrough&) = delete;

  // Reads the script file's steps onto the run, after those read before; an
  // "include" line reads another file of the same folder there. Every line
  // that cannot be read is an error "file:line: what is wrong"; none when all could.
  std::vector<std::string> Read(const std::filesystem::path& file);
  // The same for a script given as text under a name.
  std::vector<std::string> ReadText(std::string_view name, std::string_view text);

  GameRun& Run() { return run_; }

  // The state that steps of one play-through share: the slots a step remembered.
  struct Memory;

 private:
  void ReadLines(const std::filesystem::path& folder, std::string_view name, std::string_view text,
                 std::vector<std::string>& errors, int depth);

  GameRun run_;
  std::shared_ptr<Memory> memory_;
};

// The scripts' folder in the source tree.
std::filesystem::path PlayThroughFolder();
