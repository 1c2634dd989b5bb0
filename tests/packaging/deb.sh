#!/usr/bin/env bash
# Builds the Debian package from this build and checks what dpkg-deb says is in it: the runtime
# libraries' packages as dependencies, and every installed file under /usr.
#   deb.sh BUILD_DIR
set -euo pipefail
build=$1
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
fail() { echo "FAIL: $*"; exit 1; }

(cd "$build" && cpack -G DEB -B "$out" >"$out/cpack.log" 2>&1) || fail "cpack: $(cat "$out/cpack.log")"
deb=$(ls "$out"/pondervale_*.deb)
info=$(dpkg-deb --info "$deb")
contents=$(dpkg-deb --contents "$deb")

[ "$(dpkg-deb --field "$deb" Package)" = pondervale ] || fail "the package name"
depends=$(dpkg-deb --field "$deb" Depends)
for package in libsdl2-2.0-0 libsdl2-mixer-2.0-0 libbox2d2 libstdc++6 libc6; do
  grep -q "\b$package\b" <<<"$depends" || fail "Depends lacks $package: $depends"
done
# Build-time packages are not runtime dependencies.
! grep -qE -- "-dev\b|openjdk|libcairo|libgtest" <<<"$depends" || fail "Depends names build tools: $depends"

id=org.pondervale.Pondervale
for file in ./usr/bin/pondervale ./usr/share/pondervale/fonts/basic.fnt ./usr/share/pondervale/start/background.png \
    ./usr/share/applications/$id.desktop ./usr/share/metainfo/$id.metainfo.xml ./usr/share/man/man6/pondervale.6 \
    ./usr/share/icons/hicolor/16x16/apps/$id.png ./usr/share/icons/hicolor/512x512/apps/$id.png; do
  grep -q " $file\$" <<<"$contents" || fail "$file is not in the package"
done
# Nothing but the game: no tests, tools or headers.
! grep -qE "/include/|test_|assetgen|solver" <<<"$contents" || fail "the package holds more than the game"
echo "$(basename "$deb"): $(stat -c %s "$deb") bytes; Depends: $depends"
