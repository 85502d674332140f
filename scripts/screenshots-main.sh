#!/usr/bin/env bash
# Screenshots of the main window in each mode, in English and Russian (the folder prompt, results,
# the context menu, the Tools menu with a highlighted item, the removal question, after removal,
# scanning, nothing found). Builds a small driver around the real window, runs it under Wine on a
# private Xvfb display and saves build/screenshots/main-<mode>-<language>.png (the whole screen).
set -uo pipefail
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
exec </dev/null

# shellcheck source=shots/common.sh
. "$ROOT/scripts/shots/common.sh"
shots_build
WORK="$BUILD/shots-main"
# The folders to scan live on the prefix's drive C:, where the folder chooser can select them.
DRIVE_C="$BUILD/wineprefix/drive_c"
FIX="$DRIVE_C/scourly-shots"
rm -rf "$WORK"
mkdir -p "$WORK/signal"
# Named Scourly.exe (the title); a fresh copy in the emptied folder, so no settings file is left.
build_shot_driver shot_main
cp "$BUILD/shots-bin/main/Scourly.exe" "$WORK/Scourly.exe"

# shellcheck source=bench-trees.sh
. "$ROOT/scripts/bench-trees.sh"
bench_trees_ensure || exit 1

shots_wine_start
rm -rf "$FIX"
mkdir -p "$FIX/fixture/Projects/old" "$FIX/fixture/Documents" "$FIX/empty"
# A small tree to show, and the benchmark tree to photograph while scanning.
F="$FIX/fixture"
touch "$F/report.bak" "$F/~WRL0001.tmp" "$F/notes.txt" "$F/Projects/main.~cpp" "$F/Projects/build.tmp" \
      "$F/Projects/old/setup.bak" "$F/Projects/old/readme.txt" "$F/Documents/letter.doc" "$F/Documents/letter.bak"
ln -sfn "$TREES/L" "$FIX/big"

win() { echo "Z:$(echo "$1" | tr / '\\')\\"; }
for language in en ru; do
  # The fixture again: the first run removed some of it.
  touch "$F/report.bak" "$F/~WRL0001.tmp" "$F/Projects/main.~cpp" "$F/Projects/build.tmp" \
        "$F/Projects/old/setup.bak" "$F/Documents/letter.bak"
  rm -rf "$WORK/signal"
  mkdir -p "$WORK/signal"
  LOG="$WORK/driver-$language.log"
  wine "$WORK/Scourly.exe" "$(win "$WORK/signal")" "$language" "C:\\scourly-shots\\fixture\\" \
    "C:\\scourly-shots\\empty\\" "C:\\scourly-shots\\big\\" >"$LOG" 2>&1 &
  DRIVER=$!
  # The driver shows each mode in turn, says "ready NAME ..." and waits for NAME.done.
  for name in start results context-menu tools-menu confirm removed scanning nothing-found; do
    if ! wait_ready "$LOG" "$DRIVER" "ready $name " 120; then
      echo "$name did not appear"
      kill -0 "$DRIVER" 2>/dev/null && continue
      cat "$LOG"
      break
    fi
    import -display "$DISPLAY" -window root "$OUT/main-$name-$language.png"
    echo "main-$name-$language.png"
    touch "$WORK/signal/$name.done"
  done
  for _ in $(seq 1 50); do kill -0 "$DRIVER" 2>/dev/null || break; sleep 0.2; done
  kill "$DRIVER" 2>/dev/null
done
rm -rf "$FIX"
echo "Screenshots in $OUT"
