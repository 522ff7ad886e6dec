#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "tests/support/ArchiveFixture.h"

// Scenes of many image objects, as the frame and scene-load benchmarks use
// them: 128x128 sprites with alpha spread over the screen at varied depths;
// two thirds of the objects have a sprite of their own, the rest share one.
inline constexpr int kSpriteSide = 128;

// The scene-writer text of that many image objects.
std::string SpriteObjectsText(int objects);
// The sprite files those objects show, added to the entries.
void AddSprites(int objects, ArchiveEntries& entries);
// The scene file of a scene with that name (its path) whose objects the text describes.
std::vector<std::uint8_t> SceneFile(std::string_view sceneName, const std::string& objectsText);
