#!/usr/bin/env bash
# Screenshots at 100, 150 and 200 % (96, 144 and 192 DPI) of the main window, the mask dialog,
# the attention notice, a message window, the About window and the viewer (also with its Tools
# menu open), in English. Each resolution runs in its own copy
# of the private Wine prefix whose LogPixels says so (Wine reports the screen's DPI from it).
# Saves build/screenshots/dpi<DPI>-<window>.png, cut to the window.
set -uo pipefail
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
exec </dev/null

# shellcheck source=shots/common.sh
. "$ROOT/scripts/shots/common.sh"
shots_driver shot_dialogs
shots_display
BASE="$BUILD/wineprefix"

# dpi_prefix DPI: the prefix for that resolution (the test prefix itself for 96), made once.
dpi_prefix() {
  local dpi="$1" prefix="$BUILD/wineprefix-dpi$1"
  if [ "$dpi" = 96 ]; then echo "$BASE"; return; fi
  if [ ! -f "$prefix/.scourly-dpi" ]; then
    rm -rf "$prefix"
    cp -a "$BASE" "$prefix"
    WINEPREFIX="$prefix" wine reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d "$dpi" /f \
      >/dev/null 2>&1
    WINEPREFIX="$prefix" wine reg add \
      'HKLM\System\CurrentControlSet\Hardware Profiles\Current\Software\Fonts' /v LogPixels /t REG_DWORD \
      /d "$dpi" /f >/dev/null 2>&1
    WINEPREFIX="$prefix" wineserver -w
    touch "$prefix/.scourly-dpi"
  fi
  echo "$prefix"
}

status=0
for dpi in 96 144 192; do
  export WINEPREFIX
  WINEPREFIX="$(dpi_prefix "$dpi")"
  wine_start
  for window in main mask-standard attention message about viewer viewer-menu; do
    shoot_window "$WORK/dpi$dpi-$window.log" "$OUT/dpi$dpi-$window.png" "$window" en 2 || status=1
  done
  wineserver -k >/dev/null 2>&1; wineserver -w >/dev/null 2>&1
done
exit $status
