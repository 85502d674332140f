#!/usr/bin/env bash
# Rebuilds the committed binary assets from their generators.
set -euo pipefail
HERE="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
TMP="$(mktemp -d)"; trap 'rm -rf "$TMP"' EXIT
g++ -std=c++20 -O2 -o "$TMP/make_icon" "$HERE/make_icon.cpp"
"$TMP/make_icon" "$HERE/../Scourly.ico"
