#!/usr/bin/env bash
# Builds Scourly and starts it under Wine: on your display, or on a private Xvfb when there is none.
set -uo pipefail
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"

"$ROOT/scripts/setup-deps.sh" || exit 1
"$ROOT/scripts/build.sh" win || { echo "BUILD FAILED"; exit 1; }

# shellcheck source=wine-env.sh
. "$ROOT/scripts/wine-env.sh"
trap wine_env_cleanup EXIT
trap 'exit 130' INT TERM
wine_prefix_ensure "$ROOT/build/win/wineprefix"

if [ -z "${DISPLAY:-}" ]; then
  xvfb_start || exit 1
  echo "No display: Scourly runs on its own Xvfb display $DISPLAY."
  echo "Look at it with:  import -display $DISPLAY -window root shot.png"
  echo "Stop it with Ctrl+C (or close its window)."
fi
wine "$ROOT/build/win/Scourly.exe" </dev/null
