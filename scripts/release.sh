#!/usr/bin/env bash
# Builds the release into dist/: Scourly-<version>-win-x64.zip (the program, the README, the
# change list and the licence file once there is one), SHA256SUMS, and the winget and Scoop
# manifests filled with the version and the zip's hash. The version comes from the VERSION file.
#
# The program is built twice from an empty build folder; nothing is written to dist/ unless both
# builds give the same bytes. Time stamps come from the last commit (SOURCE_DATE_EPOCH).
#
#   scripts/release.sh
#   SCOURLY_DOWNLOAD_BASE=https://example.org/releases scripts/release.sh   # where the zip will be
set -euo pipefail
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
JOBS="${JOBS:-2}"
exec </dev/null

"$ROOT/scripts/setup-deps.sh"

VERSION="$(head -n 1 "$ROOT/VERSION" | tr -d '[:space:]')"
if ! [[ "$VERSION" =~ ^[0-9]+\.[0-9]+(\.[0-9]+)?$ ]]; then
  echo "VERSION must hold a version such as 1.3.0, not '$VERSION'" >&2
  exit 1
fi
export SOURCE_DATE_EPOCH="${SOURCE_DATE_EPOCH:-$(git -C "$ROOT" log -1 --format=%ct 2>/dev/null || echo 315532800)}"
export TZ=UTC LC_ALL=C
NAME="Scourly-$VERSION-win-x64"
DOWNLOAD_BASE="${SCOURLY_DOWNLOAD_BASE:-https://github.com/scourly/scourly/releases/download}"
URL="$DOWNLOAD_BASE/v$VERSION/$NAME.zip"
HOMEPAGE="${SCOURLY_HOMEPAGE:-https://github.com/scourly/scourly}"
BUILD="$ROOT/build/release"
WORK="$(mktemp -d)"
trap 'rm -rf "$WORK"' EXIT

if [ -n "$(git -C "$ROOT" status --porcelain 2>/dev/null)" ]; then
  echo "Note: the worktree has uncommitted changes; the release is built from them." >&2
fi

# build_and_pack OUT: a clean release build of the program, packed into OUT/$NAME.zip.
build_and_pack() {
  local out="$1" stage="$1/stage" f
  rm -rf "$BUILD"
  cmake -S "$ROOT" -B "$BUILD" -DCMAKE_BUILD_TYPE=Release -DSCOURLY_RELEASE_BUILD=ON -DSCOURLY_WERROR=ON \
        -DCMAKE_TOOLCHAIN_FILE="$ROOT/cmake/mingw-w64-x86_64.cmake" >/dev/null
  cmake --build "$BUILD" --target Scourly -j "$JOBS"
  mkdir -p "$stage"
  cp "$BUILD/Scourly.exe" "$ROOT/README.md" "$ROOT/CHANGES.md" "$stage/"
  for f in "$ROOT"/LICENSE "$ROOT"/LICENSE.* "$ROOT"/COPYING; do
    [ -f "$f" ] && cp "$f" "$stage/"
  done
  # The same modes and times on every machine; names in a fixed order.
  chmod 0644 "$stage"/*
  touch -d "@$SOURCE_DATE_EPOCH" "$stage"/*
  # -X: no owner, access or change times in the entries; -D: no folder entries.
  (cd "$stage" && ls | sort > "$out/files" && zip -X -D -q -9 "$out/$NAME.zip" $(cat "$out/files"))
}

echo "== Release $VERSION: first build"
mkdir -p "$WORK/a" "$WORK/b"
build_and_pack "$WORK/a"
echo "== Release $VERSION: second build, to check that it gives the same bytes"
build_and_pack "$WORK/b"
if ! cmp -s "$WORK/a/$NAME.zip" "$WORK/b/$NAME.zip"; then
  echo "NOT REPRODUCIBLE: two builds of the same sources differ:" >&2
  for f in $(cat "$WORK/a/files"); do
    cmp "$WORK/a/stage/$f" "$WORK/b/stage/$f" >&2 || true
  done
  exit 1
fi
echo "Both builds give the same zip."

DIST="$ROOT/dist"
rm -rf "$DIST"
mkdir -p "$DIST"
cp "$WORK/a/$NAME.zip" "$DIST/"
HASH="$(sha256sum "$DIST/$NAME.zip" | cut -d' ' -f1)"
LICENSE_NAME="Proprietary"
for f in "$ROOT"/LICENSE "$ROOT"/LICENSE.* "$ROOT"/COPYING; do
  [ -f "$f" ] && { LICENSE_NAME="$(head -n 1 "$f" | tr -d '\r' | sed 's/^[[:space:]]*//;s/[[:space:]]*$//')"; break; }
done
RELEASE_DATE="$(date -u -d "@$SOURCE_DATE_EPOCH" '+%Y-%m-%d')"

# fill TEMPLATE OUTPUT: the package manifest with this release's values.
fill() {
  mkdir -p "$(dirname "$2")"
  sed -e "s|@VERSION@|$VERSION|g" -e "s|@SHA256@|$HASH|g" -e "s|@URL@|$URL|g" \
      -e "s|@HOMEPAGE@|$HOMEPAGE|g" -e "s|@LICENSE@|$LICENSE_NAME|g" -e "s|@RELEASE_DATE@|$RELEASE_DATE|g" \
      "$1" > "$2"
  if grep -q '@[A-Z_0-9]*@' "$2"; then
    echo "A placeholder is left unfilled in $2" >&2
    exit 1
  fi
}
WINGET="$DIST/winget/manifests/s/Scourly/Scourly/$VERSION"
for kind in version installer locale.en-US; do
  src="$ROOT/packaging/winget/Scourly.Scourly.$kind.yaml"
  [ "$kind" = version ] && dest="$WINGET/Scourly.Scourly.yaml" || dest="$WINGET/Scourly.Scourly.$kind.yaml"
  fill "$src" "$dest"
done
fill "$ROOT/packaging/scoop/scourly.json" "$DIST/scoop/scourly.json"

(cd "$DIST" && sha256sum "$NAME.zip" > SHA256SUMS)
echo
echo "dist/$NAME.zip  sha256 $HASH"
echo "dist/SHA256SUMS, dist/winget/, dist/scoop/"
