#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "engine/modes/Puzzle.h"

// The achievements screen (the game mode "achieve"): the earned
// achievements' icons and the stars of the 45 campaign levels, in three
// columns of fifteen. Its scene holds the picture, one hidden icon per
// achievement ("ach01" to "ach45") and the star ("small_star"); the screen
// shows the earned icons, draws the stars, and opens an achievement's box for
// a click on its icon's place, earned or not. It reads the player's record
// once, when it is made.
class CAchievementsPuzzle : public CPuzzle {
 public:
  static constexpr std::size_t kLevels = 45;
  static constexpr std::size_t kAchievements = 45;
  static constexpr std::size_t kRowsPerColumn = 15;
  // The first level's first star, and the steps to the next column, star and row.
  static constexpr int kStarsLeft = 191;
  static constexpr int kStarsTop = 111;
  static constexpr int kColumnStep = 219;
  static constexpr int kStarStep = 22;
  static constexpr int kRowStep = 35;

  // The icon object of an achievement, 0 to 44: "ach01" to "ach45".
  static std::u16string IconName(std::size_t achievement);

  CAchievementsPuzzle();
  ~CAchievementsPuzzle() override;

  // The scene's own drawing, then the stars.
  void Render() override;
  // The box of the first icon whose place holds the point, shown or not.
  void OnMouseDown(std::int16_t x, std::int16_t y) override;

  std::int16_t StarRating(std::size_t level) const { return starRatings_.at(level); }
  bool IsEarned(std::size_t achievement) const { return earned_.at(achievement); }

 private:
  std::array<std::int16_t, kLevels> starRatings_{};
  std::array<bool, kAchievements> earned_{};
};
