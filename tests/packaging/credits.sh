#!/usr/bin/env bash
# The licence and the credits say the same everywhere they are shown: the web page's About lists
# the version and every CREDITS line the web build ships, and the game's own licence (MIT) is the
# one in LICENSE, the AppStream metainfo and debian/copyright. (The desktop's About card is made
# from CREDITS by the build.)
#   credits.sh SOURCE_DIR
set -euo pipefail
src=$1
fail() { echo "FAIL: $*"; exit 1; }
version=$(sed -nE 's/^project\(pondervale VERSION ([0-9.]+).*/\1/p' "$src/CMakeLists.txt")
page=$src/web/index.html
grep -qF "<b>pondervale $version</b>" "$page" || fail "the web page's About does not name version $version"
licence=$(sed -n 's/^pondervale: //p' "$src/CREDITS")
grep -qF "released under the $licence licence" "$page" || fail "the web page's About does not name the $licence licence"
while IFS= read -r line; do
  grep -qF "<li>$line</li>" "$page" || fail "the web page's About lacks '$line'"
done < <(grep -vE '^#|^pondervale:|\(desktop\)$' "$src/CREDITS" | sed 's/ (web)$//')

[ "$licence" = MIT ] || fail "CREDITS gives the game's licence as $licence"
head -1 "$src/LICENSE" | grep -qx "MIT License" || fail "LICENSE is not the MIT licence"
grep -qF "<project_license>MIT</project_license>" "$src/packaging/org.pondervale.Pondervale.metainfo.xml" ||
  fail "the metainfo's project_license is not MIT"
grep -qx "License: MIT" "$src/debian/copyright" || fail "debian/copyright does not license the files as MIT"
echo "credits: $(grep -vc '^#' "$src/CREDITS") lines, the same on the web page"
