# Sourced by the screenshot scripts (ROOT must be set): what every one of them does before it
# shows its windows.

# shots_build: installs what is missing, builds the program; sets BUILD and OUT.
shots_build() {
  "$ROOT/scripts/setup-deps.sh" || exit 1
  "$ROOT/scripts/build.sh" win || { echo "BUILD FAILED"; exit 1; }
  BUILD="$ROOT/build/win"
  OUT="$ROOT/build/screenshots"
  mkdir -p "$OUT"
}

# build_shot_driver TARGET: builds one screenshot driver (scripts/shots/CMakeLists.txt; kept out
# of the default build) in the Windows tree.
build_shot_driver() {
  cmake --build "$BUILD" --target "$1" -j "${JOBS:-$(nproc)}" || { echo "DRIVER BUILD FAILED"; exit 1; }
}

# shots_driver TARGET: shots_build, then the driver TARGET into WORK ($BUILD/shots).
shots_driver() {
  shots_build
  WORK="$BUILD/shots"
  mkdir -p "$WORK"
  build_shot_driver "$1"
}

# shots_display: the private prefix and an Xvfb display of our own, ended when the script exits.
shots_display() {
  # shellcheck source=../wine-env.sh
  . "$ROOT/scripts/wine-env.sh"
  trap wine_env_cleanup EXIT
  trap 'exit 130' INT TERM
  wine_prefix_ensure "$BUILD/wineprefix"
  xvfb_start || exit 1
}

# shots_wine_start: shots_display and a running wineserver.
shots_wine_start() {
  shots_display
  wine_start
}

# wait_ready LOG PID [LINE] [SECONDS]: waits (30 s unless told) for the driver PID to write the
# line LINE ("ready" unless told: a line beginning with it) into LOG; returns 1 when it did not
# (the driver ended or the time ran out).
wait_ready() {
  local line="${3:-ready}" tenths=$(( ${4:-30} * 10 ))
  for _ in $(seq 1 "$tenths"); do
    grep -qs "^$line" "$1" && return 0
    kill -0 "$2" 2>/dev/null || break
    sleep 0.1
  done
  grep -qs "^$line" "$1"
}

# shoot_window LOG PNG ARGS...: runs the ShowDialogs driver ($WORK/ShowDialogs.exe) with ARGS,
# waits for its "ready <left> <top> <width> <height>" line and saves that part of the screen as
# PNG; returns 1 when the window did not appear.
shoot_window() {
  local log="$1" png="$2" tool left top width height
  shift 2
  : >"$log"
  wine "$WORK/ShowDialogs.exe" "$@" >"$log" 2>&1 &
  tool=$!
  if ! wait_ready "$log" "$tool"; then
    echo "$* did not appear:"; cat "$log"
    wait "$tool"
    return 1
  fi
  read -r _ left top width height < <(grep ready "$log" | tr -d '\r')
  import -display "$DISPLAY" -window root -crop "${width}x${height}+${left}+${top}" +repage "$png"
  wait "$tool"
  echo "Saved $png (${width} x ${height})"
}
