#pragma once

// The town's part of the data check: what the town's code reads of its data
// beyond what a district's start shows. Each problem goes to the asset
// problems' listener; the game never calls these.

// Every parameter, row and desk text that the code reads is in its table.
void CheckGameDataTables();
// Every level file's district has its scene.
void CheckLevelFiles();
