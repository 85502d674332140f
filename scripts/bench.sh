#!/usr/bin/env bash
# Benchmarks: builds, makes the trees once (build/bench-trees), runs scan_bench and window_bench
# (the real main window) under Wine; then makes a 10 GB sparse file and a 1 GB text file once
# (build/bench-files), times grep on the text file and runs viewer_bench (the file viewer). The
# Recycle Bin of the removal figures is a private one (build/bench-trash), never the user's.
# scripts/bench.sh viewer|scan|removal|forming runs one part alone.
set -uo pipefail
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
exec </dev/null
"$ROOT/scripts/setup-deps.sh" || exit 1
"$ROOT/scripts/build.sh" win || exit 1

WHAT="${1:-all}"  # all; viewer, scan, removal or forming for those figures alone
# shellcheck source=bench-trees.sh
. "$ROOT/scripts/bench-trees.sh"
if [ "$WHAT" != viewer ]; then bench_trees_ensure || exit 1; fi

export XDG_DATA_HOME="$ROOT/build/bench-trash"
rm -rf "$XDG_DATA_HOME" "$TREES/R"
mkdir -p "$XDG_DATA_HOME"

FILES="$ROOT/build/bench-files"
SPARSE="$FILES/sparse-10g.bin"
TEXT="$FILES/text-1g.txt"
NEEDLE="Scourly needle"
if [ "$WHAT" = all ] || [ "$WHAT" = viewer ]; then
  mkdir -p "$FILES"
  [ -f "$SPARSE" ] || truncate -s 10G "$SPARSE"
  if [ ! -f "$TEXT" ]; then
    yes 'Lorem ipsum dolor sit amet, consectetur adipiscing elit, sed do eiusmod tempor incididunt ut labore et dolore magna aliqua.' |
      head -c 1073741824 > "$TEXT"
  fi
  cat "$TEXT" > /dev/null  # in the system's cache, as the viewer will find it
  # grep's best of three, in seconds.
  GREP_BEST=""
  for _ in 1 2 3; do
    t0=$(date +%s%N)
    grep -c -F "$NEEDLE" "$TEXT" > /dev/null
    t1=$(date +%s%N)
    ns=$((t1 - t0))
    if [ -z "$GREP_BEST" ] || [ "$ns" -lt "$GREP_BEST" ]; then GREP_BEST=$ns; fi
  done
  GREP_SECONDS=$(awk -v ns="$GREP_BEST" 'BEGIN { printf "%.4f", ns / 1e9 }')
fi

. "$ROOT/scripts/wine-env.sh"
trap wine_env_cleanup EXIT
trap 'exit 130' INT TERM
wine_prefix_ensure "$ROOT/build/win/wineprefix"
[ -n "${DISPLAY:-}" ] || xvfb_start || exit 1
wine_start
L_WIN="Z:$(echo "$TREES/L" | tr / '\\')"
S_WIN="Z:$(echo "$TREES/S" | tr / '\\')"
R_WIN="Z:$(echo "$TREES/R" | tr / '\\')"
status=0
if [ "$WHAT" = all ] || [ "$WHAT" = scan ]; then
  wine "$ROOT/build/win/bench/scan_bench.exe" "$L_WIN" "$S_WIN" || status=1
  echo
fi
if [ "$WHAT" = all ] || [ "$WHAT" = removal ]; then
  # SCOURLY_BENCH_REMOVALS files each way (10,000 unless set).
  wine "$ROOT/build/win/bench/removal_bench.exe" "$R_WIN" || status=1
  rm -rf "$XDG_DATA_HOME" "$TREES/R"
  echo
fi
if [ "$WHAT" = all ]; then
  wine "$ROOT/build/win/bench/window_bench.exe" "$L_WIN" || status=1
  echo
fi
if [ "$WHAT" = forming ]; then
  wine "$ROOT/build/win/bench/window_bench.exe" "$L_WIN" forming || status=1
fi
if [ "$WHAT" = all ] || [ "$WHAT" = viewer ]; then
  wine "$ROOT/build/win/bench/viewer_bench.exe" "Z:$(echo "$SPARSE" | tr / '\\')" "Z:$(echo "$TEXT" | tr / '\\')" \
    "$NEEDLE" "$GREP_SECONDS" || status=1
fi
exit $status
