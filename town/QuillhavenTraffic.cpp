// The traffic of the district's paths and the desk's totals by structure,
// which the traffic fills. Neither runs yet.
#include "town/Quillhaven.h"

void CQuillhaven::RecalculateStructureTotals() {}
