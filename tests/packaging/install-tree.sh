#!/usr/bin/env bash
# Installs the build under a staging folder (DESTDIR, prefix /usr), checks every file is where a
# desktop looks for it (the program in games/, its assets in share/games/pondervale, as the Debian
# package has them), validates the desktop file and the metainfo, and runs the installed program
# from another folder to take a picture with its installed assets, never the build tree's.
#   install-tree.sh BUILD_DIR
set -euo pipefail
build=$1
stage=$(mktemp -d)
trap 'rm -rf "$stage"' EXIT

DESTDIR="$stage" cmake --install "$build" --prefix /usr >/dev/null
usr=$stage/usr
id=org.pondervale.Pondervale
fail() { echo "FAIL: $*"; exit 1; }

for file in games/pondervale share/games/pondervale/fonts/basic.fnt share/games/pondervale/sound/ball.wav \
    share/applications/$id.desktop share/metainfo/$id.metainfo.xml share/man/man6/pondervale.6; do
  [ -f "$usr/$file" ] || fail "$file is not installed"
done
[ -x "$usr/games/pondervale" ] || fail "the program is not executable"
for size in 16 32 48 64 128 256 512; do
  icon=$usr/share/icons/hicolor/${size}x${size}/apps/$id.png
  [ -f "$icon" ] || fail "no ${size}x${size} icon"
  [ "$(identify -format '%wx%h' "$icon")" = "${size}x${size}" ] || fail "the ${size}x${size} icon has another size"
done

desktop-file-validate "$usr/share/applications/$id.desktop" || fail "desktop-file-validate"
appstreamcli validate --no-net "$usr/share/metainfo/$id.metainfo.xml" >/dev/null || fail "appstreamcli validate"
# The tree as a software centre reads it: the metainfo with its desktop file and icons.
appstreamcli validate-tree --no-net "$stage" >/dev/null || fail "appstreamcli validate-tree"
man --warnings -l "$usr/share/man/man6/pondervale.6" >/dev/null 2>"$stage/man.log" || fail "the man page"
[ ! -s "$stage/man.log" ] || fail "man page warnings: $(cat "$stage/man.log")"

# The man page keeps up with the program: every option --help names is described there.
for option in $("$usr/games/pondervale" --help | grep -oE -- '--[a-z]+' | sort -u); do
  grep -qF -- "${option//-/\\-}" "$usr/share/man/man6/pondervale.6" || fail "the man page does not describe $option"
done

# Run from an unrelated folder: a picture of the start, drawn from the installed assets.
mkdir "$stage/elsewhere"
cd "$stage/elsewhere"
"$usr/games/pondervale" --screenshot shot.png --after 0.5 --store saved >out.log 2>&1 || fail "the installed program: $(cat out.log)"
[ -s shot.png ] || fail "no picture"
! grep -q "cannot open" out.log || fail "files missing: $(grep 'cannot open' out.log)"
# The installed copy is the one read: take the start picture away and the program says so.
rm "$usr/share/games/pondervale/start/background.png"
"$usr/games/pondervale" --screenshot shot2.png --after 0.5 --store saved >out2.log 2>&1 || true
grep -q "cannot open 'start/background.png'" out2.log || fail "the program did not read the installed assets"
# Without its fonts, and then without any assets, it still never turns to the build tree: the
# first runs on what is installed, the second stops with one line naming the folder.
rm -r "$usr/share/games/pondervale/fonts"
"$usr/games/pondervale" --screenshot shot3.png --after 4 --store saved >out3.log 2>&1 || true
grep -q "cannot open 'fonts/" out3.log || fail "without its fonts the program read other assets: $(head -3 out3.log)"
rm -r "$usr/share/games/pondervale"
status=0
"$usr/games/pondervale" --screenshot shot4.png --store saved >out4.log 2>&1 || status=$?
[ $status = 1 ] || fail "without its assets the program ended with $status"
[ "$(cat out4.log)" = "pondervale: no game assets at '$usr/share/games/pondervale' (pass --assets DIR)" ] ||
  fail "without its assets the program said: $(head -3 out4.log)"
echo "install tree: $(cd "$usr" && find . -type f | wc -l) files, $(du -sh "$usr" | cut -f1)"
