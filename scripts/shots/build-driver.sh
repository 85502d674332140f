# Sourced by the screenshot scripts: links a small driver program against the built library and
# the program's resources. build_shot_driver SOURCE OUTPUT_EXE (ROOT and BUILD must be set).
build_shot_driver() {
  x86_64-w64-mingw32-g++-posix -std=c++20 -O1 -static -I"$ROOT" \
    -DUNICODE -D_UNICODE -DWIN32_LEAN_AND_MEAN -DNOMINMAX -D_WIN32_WINNT=0x0601 -DWINVER=0x0601 \
    -o "$2" "$1" "$BUILD/CMakeFiles/Scourly.dir/resources/Scourly.rc.res" \
    "$BUILD/libscourly_win.a" "$BUILD/libscourly_core.a" \
    -lcomctl32 -lshell32 -lshlwapi -lole32 -loleaut32 -luuid -lgdi32 -luser32 -lmsimg32 -lwinmm -limagehlp \
    -ladvapi32 -lpsapi
}
