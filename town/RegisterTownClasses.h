#pragma once

// Puts the town's classes in place in the engine's factories: its game mode
// and its scene objects. The program, every tool that reads scenes and the
// test programs call it once at start, before any scene is read, so all of
// them make the same objects of the same records.
void RegisterTownClasses();
