#!/usr/bin/env bash
# Configures and builds both trees: build/native (portable logic, sanitizers) and build/win (MinGW-w64).
set -euo pipefail
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
JOBS="${JOBS:-$(nproc)}"
what="${1:-all}"
# SCOURLY_WERROR=ON|OFF in the environment turns warnings into errors (scripts/test.sh, CI); unset,
# the trees keep what they were configured with.
WERROR=()
[ -n "${SCOURLY_WERROR:-}" ] && WERROR=(-DSCOURLY_WERROR="$SCOURLY_WERROR")

if [ "$what" = all ] || [ "$what" = native ]; then
  cmake -S "$ROOT" -B "$ROOT/build/native" -DCMAKE_BUILD_TYPE=Debug "${WERROR[@]}" >/dev/null
  cmake --build "$ROOT/build/native" -j "$JOBS"
fi
if [ "$what" = all ] || [ "$what" = win ]; then
  cmake -S "$ROOT" -B "$ROOT/build/win" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
        -DCMAKE_TOOLCHAIN_FILE="$ROOT/cmake/mingw-w64-x86_64.cmake" "${WERROR[@]}" >/dev/null
  cmake --build "$ROOT/build/win" -j "$JOBS"
fi
