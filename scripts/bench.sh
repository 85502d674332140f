#!/usr/bin/env bash
# Benchmarks: builds, makes the trees once (build/bench-trees), runs scan_bench and window_bench
# (the real main window) under Wine. The Recycle Bin of the removal figures is a private one
# (build/bench-trash), never the user's.
set -uo pipefail
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
exec </dev/null
"$ROOT/scripts/setup-deps.sh" || exit 1
"$ROOT/scripts/build.sh" win || exit 1

TREES="$ROOT/build/bench-trees"
mkdir -p "$TREES"
if [ ! -f "$TREES/.ready" ]; then
  g++ -std=c++20 -O2 -o "$TREES/make_tree" "$ROOT/bench/MakeTree.cpp"
  rm -rf "$TREES/L" "$TREES/S"
  "$TREES/make_tree" "$TREES/L" 10000 20
  "$TREES/make_tree" "$TREES/S" 1000 20
  touch "$TREES/.ready"
fi

export XDG_DATA_HOME="$ROOT/build/bench-trash"
rm -rf "$XDG_DATA_HOME" "$TREES/R"
mkdir -p "$XDG_DATA_HOME"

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
wine "$ROOT/build/win/bench/scan_bench.exe" "$L_WIN" "$S_WIN" "$R_WIN" || status=1
rm -rf "$XDG_DATA_HOME" "$TREES/R"
echo
wine "$ROOT/build/win/bench/window_bench.exe" "$L_WIN" || status=1
exit $status
