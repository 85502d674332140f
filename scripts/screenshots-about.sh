#!/usr/bin/env bash
# Screenshot of the About window: builds a small program that shows it at rest,
# runs it under Wine on a private Xvfb display and saves build/screenshots/about.png.
set -uo pipefail
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
exec </dev/null

# shellcheck source=shots/common.sh
. "$ROOT/scripts/shots/common.sh"
shots_build
WORK="$BUILD/shots"
mkdir -p "$WORK"
# Named Scourly.exe so the caption names the program.
build_shot_driver "$ROOT/scripts/shots/ShowAbout.cpp" "$WORK/Scourly.exe"
shots_wine_start

LOG="$WORK/show.log"
: >"$LOG"
wine "$WORK/Scourly.exe" 6 >"$LOG" 2>&1 &
TOOL=$!
for _ in $(seq 1 200); do
  grep -q ready "$LOG" && break
  kill -0 "$TOOL" 2>/dev/null || break
  sleep 0.1
done
if ! grep -q ready "$LOG"; then
  echo "The window did not appear:"; cat "$LOG"; exit 1
fi
import -display "$DISPLAY" -window root "$OUT/about.png"
wait "$TOOL"
echo "Saved $OUT/about.png"
