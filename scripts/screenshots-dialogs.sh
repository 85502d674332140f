#!/usr/bin/env bash
# Screenshots of the mask dialog (both pages) and the attention notice, in English and Russian,
# and of the About window (English only):
# builds a small program that shows one window at a time, runs it under Wine on a private Xvfb
# display and saves build/screenshots/<window>-<language>.png (cut to the window).
set -uo pipefail
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
exec </dev/null

# shellcheck source=shots/common.sh
. "$ROOT/scripts/shots/common.sh"
shots_build
WORK="$BUILD/shots"
mkdir -p "$WORK"
build_shot_driver "$ROOT/scripts/shots/ShowDialogs.cpp" "$WORK/ShowDialogs.exe"
shots_wine_start

status=0
for window in mask-standard mask-customer attention about; do
  for language in en ru; do
    [ "$window" = about ] && [ "$language" = ru ] && continue
    LOG="$WORK/$window-$language.log"
    : >"$LOG"
    wine "$WORK/ShowDialogs.exe" "$window" "$language" 3 >"$LOG" 2>&1 &
    TOOL=$!
    for _ in $(seq 1 200); do
      grep -q ready "$LOG" && break
      kill -0 "$TOOL" 2>/dev/null || break
      sleep 0.1
    done
    if ! grep -q ready "$LOG"; then
      echo "$window ($language) did not appear:"; cat "$LOG"; status=1
      wait "$TOOL"
      continue
    fi
    read -r _ left top width height < <(grep ready "$LOG" | tr -d '\r')
    PNG="$OUT/$window-$language.png"
    import -display "$DISPLAY" -window root -crop "${width}x${height}+${left}+${top}" +repage "$PNG"
    wait "$TOOL"
    echo "Saved $PNG"
  done
done
exit $status
