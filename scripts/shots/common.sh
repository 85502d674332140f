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

# build_shot_driver SOURCE OUTPUT_EXE: links a small driver program against the built library
# and the program's resources.
build_shot_driver() {
  x86_64-w64-mingw32-g++-posix -std=c++20 -O1 -static -I"$ROOT" \
    -DUNICODE -D_UNICODE -DWIN32_LEAN_AND_MEAN -DNOMINMAX -D_WIN32_WINNT=0x0601 -DWINVER=0x0601 \
    -o "$2" "$1" "$BUILD/CMakeFiles/Scourly.dir/resources/Scourly.rc.res" \
    "$BUILD/libscourly_win.a" "$BUILD/libscourly_core.a" \
    -lcomctl32 -lshell32 -lshlwapi -lole32 -loleaut32 -luuid -lgdi32 -luser32 -lmsimg32 -lwinmm -limagehlp \
    -ladvapi32 -lpsapi || { echo "DRIVER BUILD FAILED"; exit 1; }
}

# shots_wine_start: the private prefix, an Xvfb display of our own and a running wineserver,
# all ended when the script exits.
shots_wine_start() {
  # shellcheck source=../wine-env.sh
  . "$ROOT/scripts/wine-env.sh"
  trap wine_env_cleanup EXIT
  trap 'exit 130' INT TERM
  wine_prefix_ensure "$BUILD/wineprefix"
  xvfb_start || exit 1
  wine_start
}
