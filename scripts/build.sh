#!/bin/sh
# Configures and builds one build tree: build/ (normal) or build-sanitize/.
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/install-deps.sh"
if [ "${1:-}" = "--sanitize" ]; then
  dir="$root/build-sanitize"
  flags="-DQH_SANITIZE=ON -DCMAKE_BUILD_TYPE=Debug"
else
  dir="$root/build"
  flags=""
fi
# shellcheck disable=SC2086
cmake -S "$root" -B "$dir" -G Ninja $flags ${QH_CMAKE_FLAGS:-} >&2
cmake --build "$dir" --parallel >&2
echo "$dir"
