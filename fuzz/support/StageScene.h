#pragma once

#include <cstdint>
#include <vector>

#include "tests/support/ArchiveFixture.h"

// A small scene of every object kind the factory makes, with conditions,
// events, music, a polygon and a hot key, and its images in PNG, TGA and JPEG:
// the stage that commands and scripts act on, and a seed of every record
// kind for the scene target.
inline constexpr char16_t kStageScenePath[] = u"scenes\\fuzz.qvf";

// The scene file and its images, as entries of the "scenes" archive.
ArchiveEntries StageSceneEntries();
// The scene file alone.
std::vector<std::uint8_t> StageSceneFile();
