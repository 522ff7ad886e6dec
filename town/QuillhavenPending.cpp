// What the town's frame and actions call of the goals, the level's finish,
// the meters, the achievements and the level script's dialogues. The town
// has none of them yet: the calls stand where they belong and do nothing.
#include <string_view>

#include "town/Quillhaven.h"

void CQuillhaven::UpdateLevelGoals(std::int32_t, CLot*) {}
void CQuillhaven::CheckForLevelFinish() {}
void CQuillhaven::DistrictUpgradeUpdateMeters() {}
void CQuillhaven::CheckAchievements(bool, bool, bool, std::int32_t, CLot*) {}
void CQuillhaven::SpawnDialogue(std::u16string_view) {}
bool CQuillhaven::HasGoals() const { return false; }
bool CQuillhaven::HasOpenGoalOfType(std::int32_t) const { return false; }
bool CQuillhaven::HasOpenNatureBuildGoal() const { return false; }
