#!/usr/bin/env bash
# Compares two folders of screenshots (scripts/screenshots-all.sh) pixel by pixel: one line per
# image (identical / N pixels differ / missing), a diff image for each difference (the changed
# pixels in red over a faded copy; two images of different sizes side by side), and a non-zero
# exit when any image differs or is missing.
# Usage: scripts/screenshots-compare.sh BEFORE_DIR AFTER_DIR [DIFF_DIR]  (DIFF_DIR: AFTER_DIR/diff)
set -uo pipefail
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
exec </dev/null

if [ $# -lt 2 ] || [ $# -gt 3 ] || [ ! -d "$1" ] || [ ! -d "$2" ]; then
  echo "Usage: $0 BEFORE_DIR AFTER_DIR [DIFF_DIR]" >&2
  exit 2
fi
BEFORE="$1"
AFTER="$2"
DIFF="${3:-$AFTER/diff}"
command -v compare >/dev/null || "$ROOT/scripts/setup-deps.sh" || exit 1
mkdir -p "$DIFF" || exit 1

names="$(find "$BEFORE" "$AFTER" -maxdepth 1 -type f -name '*.png' -printf '%f\n' | sort -u)"
if [ -z "$names" ]; then
  echo "No images in $BEFORE or $AFTER" >&2
  exit 2
fi

same=0 differ=0 missing=0
while IFS= read -r name; do
  before="$BEFORE/$name" after="$AFTER/$name" diff="$DIFF/${name%.png}-diff.png"
  rm -f "$diff"
  if [ ! -f "$before" ] || [ ! -f "$after" ]; then
    [ -f "$before" ] && echo "$name: missing in $AFTER" || echo "$name: missing in $BEFORE"
    missing=$((missing + 1))
    continue
  fi
  size_before="$(identify -format '%wx%h' "$before" 2>/dev/null)"
  size_after="$(identify -format '%wx%h' "$after" 2>/dev/null)"
  if [ -z "$size_before" ] || [ -z "$size_after" ]; then
    echo "$name: cannot be read"
    differ=$((differ + 1))
    continue
  fi
  if [ "$size_before" != "$size_after" ]; then
    echo "$name: sizes differ ($size_before before, $size_after after)"
    convert "$before" "$after" -background magenta +append "$diff"
    differ=$((differ + 1))
    continue
  fi
  # compare exits 0 for alike images, 1 for different ones, 2 on an error; the count of
  # differing pixels goes to stderr (large counts in exponent notation).
  pixels="$(compare -metric AE "$before" "$after" "$diff" 2>&1 >/dev/null)"
  case $? in
    0)
      echo "$name: identical"
      rm -f "$diff"
      same=$((same + 1))
      ;;
    1)
      echo "$name: $(awk '{ printf "%d", $1 }' <<<"$pixels") pixels differ"
      differ=$((differ + 1))
      ;;
    *)
      echo "$name: cannot be compared: $pixels"
      differ=$((differ + 1))
      ;;
  esac
done <<<"$names"

rmdir "$DIFF" 2>/dev/null
echo "$same identical, $differ differ, $missing missing"
[ "$differ" -eq 0 ] && [ "$missing" -eq 0 ]
