#!/usr/bin/env bash
# Benchmarks: builds, makes the trees once (build/bench-trees), runs scan_bench under Wine.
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

. "$ROOT/scripts/wine-env.sh"
trap wine_env_cleanup EXIT
trap 'exit 130' INT TERM
wine_prefix_ensure "$ROOT/build/win/wineprefix"
[ -n "${DISPLAY:-}" ] || xvfb_start || exit 1
wine_start
L_WIN="Z:$(echo "$TREES/L" | tr / '\\')"
S_WIN="Z:$(echo "$TREES/S" | tr / '\\')"
wine "$ROOT/build/win/bench/scan_bench.exe" "$L_WIN" "$S_WIN"
