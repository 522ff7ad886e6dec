#pragma once

#include <cstdint>
#include <memory>

#include "engine/ui/ButtonBox.h"

// Makes a new box of one class.
using BoxCreator = std::unique_ptr<CButtonBox> (*)();

// The box of a type's class: the name boxes (1, 2), the players box (3), the
// options (5), the in-game menu (6), help (17), the score box (18) and the
// achievement box (20) have classes of their own; every other type, and a type
// whose class is not in place, is a plain CButtonBox. Never null.
std::unique_ptr<CButtonBox> CreateBox(std::int16_t type);

// Puts a type's class in place: the boxes of the libraries built on the engine
// plug in so at start-up. Returns the creator that was there; a type without a
// class of its own changes nothing and gives null.
BoxCreator SetBoxCreator(std::int16_t type, BoxCreator creator);
