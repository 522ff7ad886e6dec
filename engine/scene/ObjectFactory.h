#pragma once

#include <cstdint>
#include <memory>

#include "engine/scene/SceneObject.h"

// Makes a new scene object of one class.
using SceneObjectCreator = std::unique_ptr<CSceneObject> (*)();

// A new object of the class that a scene file's type tag names, or null for a
// tag that names none. The lot is read and written by a stand-in that keeps
// its record whole until its class is put in place.
std::unique_ptr<CSceneObject> CreateSceneObject(std::uint32_t typeTag);

// Puts a class in place under its type tag: the libraries built on the engine
// plug their objects in so at start-up, before any scene is read. Returns the
// creator that was there (null for a stand-in); a tag that names no object
// changes nothing and gives null.
SceneObjectCreator SetSceneObjectCreator(std::uint32_t typeTag, SceneObjectCreator creator);
