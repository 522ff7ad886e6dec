// What the town's frame and actions call of the achievements. The town has
// none of them yet: the call stands where it belongs and does nothing.
#include "town/Quillhaven.h"

void CQuillhaven::CheckAchievements(bool, bool, bool, std::int32_t, CLot*) {}
