#!/bin/sh
# The layering check on small trees planted for the purpose: each wrong
# direction fails with its file and include; the allowed ones pass.
set -u
check="$(dirname "$0")/check_layering.sh"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0

# plant TREE FILE INCLUDE: a source file in a fixture tree that includes one path.
plant() {
  mkdir -p "$work/$1/$(dirname "$2")"
  printf '#pragma once\n\n#include "%s"\n' "$3" > "$work/$1/$2"
}

# expect TREE pass|fail [TEXT]: the check's verdict on the tree, and a text its report must hold.
expect() {
  out=$(sh "$check" "$work/$1" 2>&1)
  rc=$?
  if [ "$2" = pass ] && [ $rc -ne 0 ]; then
    echo "FAIL: $1 should pass, got: $out"; failures=$((failures + 1))
  elif [ "$2" = fail ] && [ $rc -eq 0 ]; then
    echo "FAIL: $1 should fail"; failures=$((failures + 1))
  elif [ -n "${3:-}" ] && ! echo "$out" | grep -qF "$3"; then
    echo "FAIL: $1's report lacks '$3': $out"; failures=$((failures + 1))
  else
    echo "ok: $1 $2"
  fi
}

plant allowed desk/Desk.h town/Quillhaven.h
plant allowed desk/Tab.cpp engine/ui/ButtonBox.h
plant allowed town/Lot.h engine/scene/SceneObject.h
plant allowed engine/scene/Scene.h engine/core/DebugLog.h
plant allowed engine/core/DebugLog.h engine/resources/WideText.h
plant allowed engine/core/AppState.h platform/Platform.h
expect allowed pass

plant engine_town engine/modes/GameModes.cpp town/Quillhaven.h
expect engine_town fail 'engine/modes/GameModes.cpp:3: includes "town/Quillhaven.h"'

plant town_desk town/Quillhaven.cpp desk/Desk.h
expect town_desk fail 'town/Quillhaven.cpp:3: includes "desk/Desk.h"'

plant core_up engine/core/AppState.h engine/app/Shell.h
expect core_up fail 'engine/core/AppState.h:3: includes "engine/app/Shell.h"'

plant platform_game platform/sdl/Window.cpp engine/core/AppState.h
expect platform_game fail 'platform/sdl/Window.cpp:3: includes "engine/core/AppState.h"'

plant game_tests desk/Desk.cpp tests/support/TempDir.h
expect game_tests fail 'desk/Desk.cpp:3: includes "tests/support/TempDir.h"'

plant sdl_outside town/Lot.cpp SDL.h
expect sdl_outside fail 'town/Lot.cpp:3:#include "SDL.h"'

[ $failures -eq 0 ]
