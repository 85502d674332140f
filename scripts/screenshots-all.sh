#!/usr/bin/env bash
# Screenshots of every window and state, in English and Russian at 96 and 144 DPI, each cut to
# its window, for a pixel-by-pixel comparison of two versions (scripts/screenshots-compare.sh).
# Usage: scripts/screenshots-all.sh OUTDIR
# Saves OUTDIR/<window>-<language>-<dpi>.png: the main window (start, results, context menu,
# Tools menu, removal question, after removal, nothing found), the mask dialog (standard and
# customer), the attention notice, a message window, the About window, the already-running
# window, the splash window and the viewer (also with its Tools menu open).
# Two runs of the same code give the same pixels: a fixed locale and time zone, a fixture of fixed
# sizes and times, a caret that does not blink, the pointer parked clear of every window, and
# each image taken once two captures in a row agree. The scanning page is left out: it shows a
# running clock and counts taken at whatever moment the picture is made.
# To take only some: SHOTS_DPIS (96 144), SHOTS_LANGUAGES (en ru), SHOTS_WINDOWS (main
# mask-standard mask-customer attention message about viewer viewer-menu frames) in the environment.
set -uo pipefail
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
exec </dev/null

if [ $# -ne 1 ]; then
  echo "Usage: $0 OUTDIR" >&2
  exit 2
fi
mkdir -p "$1" || exit 1
OUTDIR="$(cd "$1" && pwd)"
# No image of an earlier run may stand in for one this run could not take.
find "$OUTDIR" -maxdepth 1 -type f -name '*.png' -delete
# Dates, numbers and the Windows user's language follow the Unix locale; keep one everywhere.
export LC_ALL=C.UTF-8 LANG=C.UTF-8 TZ=UTC
STARTED=$SECONDS

# shellcheck source=shots/common.sh
. "$ROOT/scripts/shots/common.sh"
"$ROOT/scripts/setup-deps.sh" || exit 1
BUILD="$ROOT/build/win"
# Only the drivers are needed (they link the program's windows); a new tree is configured first.
[ -f "$BUILD/CMakeCache.txt" ] || "$ROOT/scripts/build.sh" win || { echo "BUILD FAILED"; exit 1; }
for target in shot_dialogs shot_frames shot_main; do build_shot_driver "$target"; done
WORK="$BUILD/shots-all"
rm -rf "$WORK"
mkdir -p "$WORK"

shots_display
BASE="$BUILD/wineprefix"

# shots_prefix DPI: a copy of the test prefix for screenshots at that resolution (made once, and
# again when the test prefix is newer): Wine reports the screen's DPI from LogPixels, and a
# blink rate of -1 keeps the caret still.
shots_prefix() {
  local dpi="$1" prefix="$BUILD/wineprefix-shots$1"
  if [ ! -f "$prefix/.scourly-shots" ] || [ "$BASE/.scourly-ready" -nt "$prefix/.scourly-shots" ]; then
    rm -rf "$prefix"
    cp -a "$BASE" "$prefix" || return 1
    rm -f "$prefix/wineserver"
    local reg
    reg="$(mktemp --suffix=.reg)"
    cat >"$reg" <<REG
REGEDIT4

[HKEY_CURRENT_USER\\Control Panel\\Desktop]
"LogPixels"=dword:$(printf '%08x' "$dpi")
"CursorBlinkRate"="-1"

[HKEY_LOCAL_MACHINE\\System\\CurrentControlSet\\Hardware Profiles\\Current\\Software\\Fonts]
"LogPixels"=dword:$(printf '%08x' "$dpi")
REG
    WINEPREFIX="$prefix" wine reg import "$reg" >/dev/null 2>&1
    WINEPREFIX="$prefix" wineserver -w
    rm -f "$reg"
    touch "$prefix/.scourly-shots"
  fi
  echo "$prefix"
}

# winpath PATH: the Windows name of a Unix path (drive Z:).
winpath() { echo "Z:$(echo "$1" | tr / '\\')"; }

# capture_settled LEFT TOP WIDTH HEIGHT PNG: saves that part of the screen once two captures
# 0.3 s apart agree; returns 1 when it kept changing for 6 s.
capture_settled() {
  local geometry="${3}x${4}+${1}+${2}" png="$5" next="$5.next.png"
  import -display "$DISPLAY" -window root -crop "$geometry" +repage "$png" || return 1
  for _ in $(seq 1 20); do
    sleep 0.3
    import -display "$DISPLAY" -window root -crop "$geometry" +repage "$next" || return 1
    if [ "$(compare -metric AE "$png" "$next" null: 2>&1)" = 0 ]; then
      rm -f "$next"
      return 0
    fi
    mv -f "$next" "$png"
  done
  echo "$(basename "$png") kept changing"
  return 1
}

# shoot_ready LOG LINE PNG: cuts the part of the screen the driver gave on its line
# "LINE <left> <top> <width> <height>".
shoot_ready() {
  local line left top width height
  line="$(grep -m 1 "^$2 " "$1" | tr -d '\r')"
  read -r left top width height <<<"${line#"$2 "}"
  if [ -z "$height" ]; then
    echo "$(basename "$3"): no place given"
    return 1
  fi
  capture_settled "$left" "$top" "$width" "$height" "$3" &&
    echo "$(basename "$3") (${width} x ${height}) at $((SECONDS - STARTED)) s"
}

# end_driver PID: waits up to 20 s for the driver to end, then ends it.
end_driver() {
  for _ in $(seq 1 100); do kill -0 "$1" 2>/dev/null || break; sleep 0.2; done
  kill "$1" 2>/dev/null
  wait "$1" 2>/dev/null
}

status=0

# shoot_dialog WINDOW LANGUAGE DPI: one window of ShowDialogs.
shoot_dialog() {
  local name="$1-$2-$3" log signal driver
  log="$WORK/$name.log"
  signal="$WORK/$name.done"
  rm -f "$signal"
  wine "$BUILD/shots/ShowDialogs.exe" "$1" "$2" "$(winpath "$signal")" >"$log" 2>&1 &
  driver=$!
  if wait_ready "$log" "$driver"; then
    shoot_ready "$log" ready "$OUTDIR/$name.png" || status=1
  else
    echo "$name did not appear:"; cat "$log"; status=1
  fi
  touch "$signal"
  end_driver "$driver"
}

# shoot_frames LANGUAGE DPI: the splash window and the already-running window, shown together.
shoot_frames() {
  local log="$WORK/frames-$1-$2.log" signal="$WORK/frames-$1-$2.done" driver
  rm -f "$signal"
  wine "$BUILD/shots/Scourly.exe" "$(winpath "$signal")" "$1" >"$log" 2>&1 &
  driver=$!
  if wait_ready "$log" "$driver" "ready running"; then
    shoot_ready "$log" "ready splash" "$OUTDIR/splash-$1-$2.png" || status=1
    shoot_ready "$log" "ready running" "$OUTDIR/already-running-$1-$2.png" || status=1
  else
    echo "frames-$1-$2 did not appear:"; cat "$log"; status=1
  fi
  touch "$signal"
  end_driver "$driver"
}

MAIN_STATES="start results context-menu tools-menu confirm removed nothing-found"

# make_fixture: the folders the main window scans, on the prefix's drive C: (where the folder
# chooser can select them), with fixed sizes and times.
make_fixture() {
  local fix="$WINEPREFIX/drive_c/scourly-shots" f entry
  rm -rf "$fix"
  mkdir -p "$fix/fixture/Projects/old" "$fix/fixture/Documents" "$fix/empty"
  f="$fix/fixture"
  for entry in "report.bak 2345" "~WRL0001.tmp 16384" "notes.txt 700" "Projects/main.~cpp 51200" \
               "Projects/build.tmp 1048576" "Projects/old/setup.bak 333" "Projects/old/readme.txt 90" \
               "Documents/letter.doc 24576" "Documents/letter.bak 24000"; do
    head -c "${entry##* }" /dev/zero >"$f/${entry% *}"
  done
  find "$fix" -depth -exec touch -h -d '2020-06-15 12:00:00 UTC' {} +
}

# shoot_main LANGUAGE DPI: the main window through its states, driven as a user would.
shoot_main() {
  local dir="$WORK/main-$1-$2" log driver name
  mkdir -p "$dir/signal" "$dir/trash/Trash/files" "$dir/trash/Trash/info"
  # A fresh copy in an empty folder, so no settings file is left from another run.
  cp "$BUILD/shots-bin/main/Scourly.exe" "$dir/Scourly.exe"
  make_fixture
  log="$dir/driver.log"
  # Removed files go to a Recycle Bin of this run's own.
  XDG_DATA_HOME="$dir/trash" wine "$dir/Scourly.exe" "$(winpath "$dir/signal")\\" "$1" \
    'C:\scourly-shots\fixture\' 'C:\scourly-shots\empty\' >"$log" 2>&1 &
  driver=$!
  for name in $MAIN_STATES; do
    if ! wait_ready "$log" "$driver" "ready $name " 60; then
      echo "main-$name-$1-$2 did not appear"; status=1
      kill -0 "$driver" 2>/dev/null && continue
      cat "$log"
      break
    fi
    shoot_ready "$log" "ready $name" "$OUTDIR/main-$name-$1-$2.png" || status=1
    touch "$dir/signal/$name.done"
  done
  end_driver "$driver"
  rm -rf "$WINEPREFIX/drive_c/scourly-shots"
}

for dpi in ${SHOTS_DPIS:-96 144}; do
  export WINEPREFIX
  WINEPREFIX="$(shots_prefix "$dpi")" || { echo "No prefix for $dpi DPI"; exit 1; }
  wine_start
  for language in ${SHOTS_LANGUAGES:-en ru}; do
    for window in ${SHOTS_WINDOWS:-main mask-standard mask-customer attention message about viewer viewer-menu frames}; do
      case "$window" in
        main) shoot_main "$language" "$dpi" ;;
        frames) shoot_frames "$language" "$dpi" ;;
        *) shoot_dialog "$window" "$language" "$dpi" ;;
      esac
    done
  done
  wineserver -k >/dev/null 2>&1; wineserver -w >/dev/null 2>&1
done

count=$(find "$OUTDIR" -maxdepth 1 -name '*.png' | wc -l)
echo "$count images in $OUTDIR, $((SECONDS - STARTED)) s"
exit $status
