#pragma once

#include <string>
#include <string_view>
#include <vector>

// The town's part of the data check: what the town's code reads of its data
// beyond what a district's start shows. Each problem goes to the asset
// problems' listener; the game never calls these.

// The archive's files under the folder whose names contain the part.
std::vector<std::u16string> ArchiveFiles(std::u16string_view folder, std::u16string_view part);
// Every parameter, row and desk text that the code reads is in its table.
void CheckGameDataTables();
// Every level file: its district has its scene, its keywords and tokens are
// known, its goal texts are there, its locked lots stand in its district and
// a campaign level has a goal.
void CheckLevelFiles();
// The green guide and district tabs: their desk texts, the green guide's
// facts and the representative's advice for every district with a scene.
void CheckDeskTabsData();
