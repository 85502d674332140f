# Sourced by the bench and screenshot scripts (ROOT must be set): the benchmark trees, made once.

TREES="$ROOT/build/bench-trees"

# bench_trees_ensure: makes $TREES/L (200,000 files in 10,000 folders) and $TREES/S (20,000
# files) unless they are there.
bench_trees_ensure() {
  mkdir -p "$TREES"
  [ -f "$TREES/.ready" ] && return 0
  g++ -std=c++20 -O2 -o "$TREES/make_tree" "$ROOT/bench/MakeTree.cpp" || return 1
  rm -rf "$TREES/L" "$TREES/S"
  "$TREES/make_tree" "$TREES/L" 10000 20 && "$TREES/make_tree" "$TREES/S" 1000 20 && touch "$TREES/.ready"
}
