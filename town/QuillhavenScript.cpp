// The level script. Without a script the game events go unheard.
#include "town/Quillhaven.h"

void CQuillhaven::ScriptNotify(std::int32_t, CLot*, std::int32_t) {}
