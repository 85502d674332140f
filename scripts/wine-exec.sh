#!/usr/bin/env bash
# Runs a Windows program in the given Wine prefix, quietly: wine-exec.sh PREFIX PROGRAM [ARGS...]
# shellcheck source=wine-env.sh
. "$(dirname "${BASH_SOURCE[0]}")/wine-env.sh"
export WINEPREFIX="$1"; shift
exec wine "$@"
