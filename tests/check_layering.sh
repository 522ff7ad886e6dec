#!/bin/sh
# Fails when code outside platform/ includes a library that only the platform
# layer may use: the engine, town and desk, the program, and the tools'
# libraries that run the engine (tools/lib, tools/datacheck). bench/ and
# tools/assets/ call libpng and libjpeg on purpose and are not scanned: the
# benchmarks' baselines are the bare library decodes, and the asset makers are
# build-time programs, not game code.
root=${1:-.}
hits=$(grep -rnE '#[[:space:]]*include[[:space:]]*[<"](SDL|ft2build|freetype|png\.h|jpeglib|zlib)' \
  "$root/engine" "$root/town" "$root/desk" "$root/program" "$root/tools/lib" "$root/tools/datacheck" 2>/dev/null)
if [ -n "$hits" ]; then
  echo "platform libraries included outside platform/:"
  echo "$hits"
  exit 1
fi
exit 0
