#!/usr/bin/env bash
# Screenshots of the splash window and the already-running window: builds a small program that
# shows both, runs it under Wine on a private Xvfb display and saves build/screenshots/frames.png.
set -uo pipefail
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
exec </dev/null

# shellcheck source=shots/common.sh
. "$ROOT/scripts/shots/common.sh"
# Named Scourly.exe so the windows show the program's own title.
shots_driver shot_frames
shots_wine_start

LOG="$WORK/show.log"
: >"$LOG"
wine "$WORK/Scourly.exe" 6 >"$LOG" 2>&1 &
TOOL=$!
if ! wait_ready "$LOG" "$TOOL"; then
  echo "The windows did not appear:"; cat "$LOG"; exit 1
fi
import -display "$DISPLAY" -window root "$OUT/frames.png"
wait "$TOOL"
echo "Saved $OUT/frames.png"
