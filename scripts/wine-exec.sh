#!/usr/bin/env bash
# Runs a Windows program in the given Wine prefix, quietly: wine-exec.sh PREFIX PROGRAM [ARGS...]
export WINEPREFIX="$1"; shift
export WINEDEBUG="${WINEDEBUG:--all}"
export WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
exec wine "$@"
