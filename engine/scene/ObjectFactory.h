#pragma once

#include <cstdint>
#include <memory>

#include "engine/scene/SceneObject.h"

// A new object of the class that a scene file's type tag names, or null.
std::unique_ptr<CSceneObject> CreateSceneObject(std::uint32_t typeTag);
