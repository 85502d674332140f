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
shots_driver shot_dialogs
shots_wine_start

status=0
for window in mask-standard mask-customer attention about; do
  for language in en ru; do
    [ "$window" = about ] && [ "$language" = ru ] && continue
    shoot_window "$WORK/$window-$language.log" "$OUT/$window-$language.png" "$window" "$language" 3 || status=1
  done
done
exit $status
