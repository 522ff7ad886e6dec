#include "desk/RegisterDeskClasses.h"

// The desk's creator, the achievements screen and the score and achievement
// boxes take their places here as they come.
void RegisterDeskClasses() {}
