#pragma once

// Puts the desk's classes in place: the town's desk and the screens and boxes
// of the desk's library. Called with RegisterTownClasses, after it.
void RegisterDeskClasses();
