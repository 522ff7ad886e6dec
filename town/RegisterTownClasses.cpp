#include "town/RegisterTownClasses.h"

// The town game and its lots take their places here as they come; until then
// the engine's stand-ins keep the lots' records.
void RegisterTownClasses() {}
