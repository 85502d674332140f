#!/usr/bin/env bash
# Runs every test: native (sanitizers), a short run of each fuzzing harness, and Windows (under
# Wine on a private Xvfb display).
set -uo pipefail
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
exec </dev/null

"$ROOT/scripts/setup-deps.sh" || exit 1
# Warnings are errors here, as in CI (SCOURLY_WERROR=OFF scripts/test.sh to look past them).
SCOURLY_WERROR="${SCOURLY_WERROR:-ON}" "$ROOT/scripts/build.sh" all || { echo "BUILD FAILED"; exit 1; }

# shellcheck source=wine-env.sh
. "$ROOT/scripts/wine-env.sh"
trap wine_env_cleanup EXIT
trap 'exit 130' INT TERM

status=0
summary=()
run_ctest() {
  local dir="$1" log
  log="$(mktemp)"
  # --verbose already shows every test's output; --output-on-failure would print it twice.
  ctest --test-dir "$dir" --verbose --timeout 600 2>&1 | tee "$log"
  local rc=${PIPESTATUS[0]} p f
  summary+=("$(grep -E 'tests passed' "$log" | tail -n 1) [$(basename "$dir")]")
  # Count GoogleTest cases, not executables; a crashed executable counts as one failure.
  p=$(grep -oE '\[  PASSED  \] [0-9]+ test' "$log" | awk '{s+=$4} END {print s+0}')
  f=$(grep -E '\[  FAILED  \] .*\([0-9]+ ms\)[[:space:]]*$' "$log" | grep -oE '\[  FAILED  \] [^ ,]+' | sort -u | wc -l)
  if [ "$rc" -ne 0 ]; then
    status=1
    [ "$f" -eq 0 ] && f=1
  fi
  passed=$((passed + p)); failed=$((failed + f))
  rm -f "$log"
}
passed=0; failed=0

echo "== Native tests"
run_ctest "$ROOT/build/native"

echo "== Fuzzing harnesses, a few seconds each"
run_ctest "$ROOT/build/fuzz"

echo "== Windows tests under Wine"
wine_prefix_ensure "$ROOT/build/win/wineprefix"
xvfb_start || exit 1
wine_start
run_ctest "$ROOT/build/win"

echo
printf '%s\n' "${summary[@]}"
echo "$passed passed, $failed failed"
exit $status
