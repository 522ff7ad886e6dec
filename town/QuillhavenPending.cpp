// What the town calls of the level script's dialogues. The town has none of
// them yet: the calls stand where they belong and do nothing.
#include <string_view>

#include "town/Quillhaven.h"

void CQuillhaven::SpawnDialogue(std::u16string_view) {}
