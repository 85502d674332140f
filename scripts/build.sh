#!/usr/bin/env bash
# Configures and builds the trees: build/native (portable logic, sanitizers), build/win (MinGW-w64)
# and build/fuzz (libFuzzer harnesses, clang). "all" builds the three; or name one.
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
if [ "$what" = all ] || [ "$what" = fuzz ]; then
  # Debian's clang 14 with its libFuzzer (libclang-rt-14-dev). SCOURLY_FUZZ_SECONDS in the
  # environment sets how long each harness runs as a test.
  FUZZ_SECONDS=()
  [ -n "${SCOURLY_FUZZ_SECONDS:-}" ] && FUZZ_SECONDS=(-DSCOURLY_FUZZ_SECONDS="$SCOURLY_FUZZ_SECONDS")
  cmake -S "$ROOT" -B "$ROOT/build/fuzz" -DSCOURLY_FUZZ=ON -DCMAKE_BUILD_TYPE=RelWithDebInfo \
        -DCMAKE_C_COMPILER=clang-14 -DCMAKE_CXX_COMPILER=clang++-14 "${FUZZ_SECONDS[@]}" "${WERROR[@]}" >/dev/null
  cmake --build "$ROOT/build/fuzz" -j "$JOBS"
fi
