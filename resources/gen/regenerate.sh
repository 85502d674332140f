#!/usr/bin/env bash
# Rebuilds the committed binary assets from their generators: the icon, the menu pictures and
# mask balls, the cursors (static and animated) and the sounds. The output is deterministic.
set -euo pipefail
HERE="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
RES="$HERE/.."
TMP="$(mktemp -d)"; trap 'rm -rf "$TMP"' EXIT
for tool in make_icon make_images make_cursors make_sounds; do
  g++ -std=c++20 -O2 -Wall -Wextra -o "$TMP/$tool" "$HERE/$tool.cpp"
done
mkdir -p "$RES/images" "$RES/cursors" "$RES/sounds"
"$TMP/make_icon" "$RES/Scourly.ico"
"$TMP/make_images" "$RES/images"
"$TMP/make_cursors" "$RES/cursors"
"$TMP/make_sounds" "$RES/sounds"
