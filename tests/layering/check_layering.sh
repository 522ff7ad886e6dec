#!/bin/sh
# The layers of the game, checked on every include of the tree given (default:
# the current folder). Fails with each offending file, line and include.
#
# 1. Only platform/ may include SDL, FreeType, libpng, libjpeg or zlib. bench/
#    and tools/assets/ call libpng and libjpeg on purpose and are not scanned:
#    the benchmarks' baselines are the bare library decodes, and the asset
#    makers are build-time programs, not game code.
# 2. Includes of the game's own folders go one way only, by the table below:
#    the platform knows nothing of the game, the engine nothing of the town or
#    the desk, the town nothing of the desk, and no game code knows the tools,
#    tests or benchmarks. engine/core/ sits below the rest of the engine: it
#    may use the text module and nothing else of it.
root=${1:-.}
status=0

hits=$(grep -rnE '#[[:space:]]*include[[:space:]]*[<"](SDL|ft2build|freetype|png\.h|jpeglib|zlib)' \
  "$root/engine" "$root/town" "$root/desk" "$root/program" "$root/tools/lib" "$root/tools/datacheck" 2>/dev/null)
if [ -n "$hits" ]; then
  echo "platform libraries included outside platform/:"
  echo "$hits"
  status=1
fi

# folder | include prefixes it must not use | prefixes allowed despite that
rules='
platform/|engine/ town/ desk/ tools/ tests/ bench/ program/ fuzz/|
engine/|town/ desk/ tools/ tests/ bench/ program/ fuzz/|
engine/core/|engine/|engine/core/ engine/resources/WideText.h
town/|desk/ tools/ tests/ bench/ program/ fuzz/|
desk/|tools/ tests/ bench/ program/ fuzz/|
'

# Every quoted include of the tree as "file:line:path".
includes=$(cd "$root" && grep -rnE '^[[:space:]]*#[[:space:]]*include[[:space:]]*"' \
  platform engine town desk 2>/dev/null |
  sed -E 's/^([^:]*:[0-9]+):[[:space:]]*#[[:space:]]*include[[:space:]]*"([^"]*)".*/\1:\2/')

violations=$(echo "$rules" | while IFS='|' read -r folder banned allowed; do
  [ -n "$folder" ] || continue
  echo "$includes" | while IFS=: read -r file line path; do
    case "$file" in "$folder"*) ;; *) continue ;; esac
    for ban in $banned; do
      case "$path" in "$ban"*) ;; *) continue ;; esac
      ok=0
      for allow in $allowed; do
        case "$path" in "$allow"*) ok=1 ;; esac
      done
      [ "$ok" = 1 ] || echo "$file:$line: includes \"$path\" ($folder must not include $ban)"
    done
  done
done)
if [ -n "$violations" ]; then
  echo "includes against the direction of the layers:"
  echo "$violations"
  status=1
fi
exit $status
