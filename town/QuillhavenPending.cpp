// What the town's frame and actions call of the achievements and the level
// script's dialogues. The town has none of them yet: the calls stand where
// they belong and do nothing.
#include <string_view>

#include "town/Quillhaven.h"

void CQuillhaven::CheckAchievements(bool, bool, bool, std::int32_t, CLot*) {}
void CQuillhaven::SpawnDialogue(std::u16string_view) {}
