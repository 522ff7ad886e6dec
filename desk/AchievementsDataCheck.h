#pragma once

// The achievements' part of the data check: what the achievement box, the
// achievements screen and the score box read beyond what opening them shows.
// Each problem goes to the asset problems' listener; the game never calls it.
//   - "text\achievements.txt" has a line for each of the 45, each title within what the box holds;
//   - the screen's scene holds the 45 icons and the star;
//   - the score box counts and awards its stars at speeds above 0;
//   - every district with a scene has happiness and environment maxima above 0.
void CheckAchievementData();
