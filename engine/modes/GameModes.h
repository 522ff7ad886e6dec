#pragma once

#include <memory>
#include <string_view>

#include "engine/modes/Puzzle.h"

// Makes a new game mode of one class.
using GameModeCreator = std::unique_ptr<CPuzzle> (*)();

// Who asks for a game mode by name: a scene's start knows every mode, the
// script command "puzzle" only the splash, the town game and the main menu.
enum class GameModeCaller { kScene, kPuzzleCommand };

// Deletes the current game mode and makes the one that the word names (A to Z
// folded), held as the current one until DeleteCurrentGameMode. Null, with a
// log line and the current mode kept, for a word that names no mode the caller
// knows and for a mode whose class is not in place.
CPuzzle* CreateGameMode(std::u16string_view word, GameModeCaller caller);
// Deletes the current game mode; its destructor saves what it saves.
void DeleteCurrentGameMode();

// Puts a mode's class in place under its word ("splash", "quillhaven",
// "mainmenu", "intro", "achieve"): the modes of the libraries built on the
// engine plug in so at start-up. Returns the creator that was there; a word
// that names no mode changes nothing and gives null.
GameModeCreator SetGameModeCreator(std::u16string_view word, GameModeCreator creator);
