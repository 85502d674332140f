# Sourced by the run, test and bench scripts: a private Wine prefix in the build tree,
# an Xvfb display of our own when needed, and cleanup of exactly what we started.

export WINEDEBUG="${WINEDEBUG:--all}"
export WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
SCOURLY_XVFB_PID=""

# wine_prefix_ensure PREFIX: creates the prefix once (fonts linked before wineboot, registry set-up).
wine_prefix_ensure() {
  export WINEPREFIX="$1"
  [ -f "$WINEPREFIX/.scourly-ready" ] && return 0
  echo "Creating Wine prefix in $WINEPREFIX (once)..."
  rm -rf "$WINEPREFIX"
  mkdir -p "$WINEPREFIX/drive_c/windows/Fonts"
  # Debian's Wine does not find its own fonts; caption metrics are fixed when the prefix is made.
  for f in /usr/share/wine/fonts/*; do ln -sf "$f" "$WINEPREFIX/drive_c/windows/Fonts/"; done
  wineboot -i >/dev/null 2>&1 </dev/null
  local reg
  reg="$(mktemp --suffix=.reg)"
  cat >"$reg" <<'REG'
REGEDIT4

[HKEY_CURRENT_USER\Software\Wine\X11 Driver]
"Managed"="N"

[HKEY_CURRENT_USER\Software\Wine\Fonts\Replacements]
"Times New Roman"="Liberation Serif"
"Courier New"="Liberation Mono"
"Arial"="Liberation Sans"
"Trebuchet MS"="Liberation Sans"
"MS Sans Serif"="Tahoma"
REG
  wine reg import "$reg" >/dev/null 2>&1 </dev/null
  rm -f "$reg"
  wineserver -w
  touch "$WINEPREFIX/.scourly-ready"
}

# xvfb_start: starts Xvfb on a free display number and exports DISPLAY.
xvfb_start() {
  local n
  for n in $(seq 91 199); do
    [ -e "/tmp/.X$n-lock" ] || [ -e "/tmp/.X11-unix/X$n" ] && continue
    Xvfb ":$n" -screen 0 1280x1024x24 -nolisten tcp </dev/null >/dev/null 2>&1 &
    SCOURLY_XVFB_PID=$!
    local i
    for i in $(seq 1 100); do
      [ -e "/tmp/.X11-unix/X$n" ] && break
      kill -0 "$SCOURLY_XVFB_PID" 2>/dev/null || break
      sleep 0.05
    done
    # Another session may have taken the number in between: only a live Xvfb of ours counts.
    sleep 0.2
    if [ -e "/tmp/.X11-unix/X$n" ] && kill -0 "$SCOURLY_XVFB_PID" 2>/dev/null; then
      export DISPLAY=":$n"
      return 0
    fi
    kill "$SCOURLY_XVFB_PID" 2>/dev/null; wait "$SCOURLY_XVFB_PID" 2>/dev/null
    SCOURLY_XVFB_PID=""
  done
  echo "Could not start Xvfb" >&2
  return 1
}

# wine_start: a running wineserver whose inherited pipes are not ours (ctest would wait on them).
wine_start() {
  wineserver -p >/dev/null 2>&1 </dev/null
  wine cmd /c exit >/dev/null 2>&1 </dev/null || true
}

# wine_env_cleanup: ends our wineserver (by prefix) and our Xvfb (by PID).
wine_env_cleanup() {
  if [ -n "${WINEPREFIX:-}" ]; then
    wineserver -k >/dev/null 2>&1 || true
    wineserver -w >/dev/null 2>&1 || true
  fi
  if [ -n "$SCOURLY_XVFB_PID" ]; then
    kill "$SCOURLY_XVFB_PID" 2>/dev/null || true
    wait "$SCOURLY_XVFB_PID" 2>/dev/null || true
    SCOURLY_XVFB_PID=""
  fi
}
