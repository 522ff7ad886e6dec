#!/bin/sh
# Installs the Debian packages the build needs, when any is missing: those of
# scripts/packages.txt, or of the lists given.
set -eu
here=$(dirname "$0")
lists=${*:-"$here/packages.txt"}
missing=""
# shellcheck disable=SC2086
for pkg in $(cat $lists); do
  if ! dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q "install ok installed"; then
    missing="$missing $pkg"
  fi
done
[ -z "$missing" ] && exit 0
echo "Installing:$missing"
if [ "$(id -u)" -eq 0 ]; then sudo=""; else sudo="sudo"; fi
$sudo apt-get update
# shellcheck disable=SC2086
$sudo env DEBIAN_FRONTEND=noninteractive apt-get install -y $missing
