#!/bin/sh
# Builds the game and starts it on the demo data.
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/build.sh" >/dev/null
cd "$root/build/game"
exec ./quillhaven "$@"
