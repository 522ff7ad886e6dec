#!/bin/sh
# Fails when code outside platform/ includes a library that only the platform
# layer may use.
root=${1:-.}
hits=$(grep -rnE '#[[:space:]]*include[[:space:]]*[<"](SDL|ft2build|freetype|png\.h|jpeglib|zlib)' \
  "$root/engine" "$root/town" "$root/desk" "$root/program" 2>/dev/null)
if [ -n "$hits" ]; then
  echo "platform libraries included outside platform/:"
  echo "$hits"
  exit 1
fi
exit 0
