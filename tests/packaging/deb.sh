#!/usr/bin/env bash
# Builds the Debian packages once, as a packager would (scripts/dist of the tracked files as they
# are, then scripts/build-deb: dpkg-buildpackage -us -uc -b), and checks them:
#   - lintian -I --pedantic on the .changes says no error and no warning (its notes are printed);
#   - debian/control builds the player from what scripts/install-deps installs for it;
#   - pondervale (the program in /usr/games, stripped, with its -dbgsym) needs pondervale-data of
#     its own version, which holds the assets under /usr/share/games/pondervale;
#   - unpacked together as apt would install them, the desktop file's command opens a window of the
#     desktop file's StartupWMClass with the very icon it names, drawn from the data package;
#   - no maintainer scripts, no conffiles, and a run writes nothing under /usr: a purge (which
#     removes the packages' files) leaves nothing behind.
#   deb.sh SOURCE_DIR OUTPUT_DIR
set -euo pipefail
src=$1
out=$2
skip() { echo "SKIP: $*"; exit 77; }
fail() { echo "FAIL: $*"; exit 1; }
for tool in dpkg-buildpackage dh lintian Xvfb xdotool xprop convert; do
  command -v "$tool" >/dev/null || skip "$tool is not installed (scripts/install-deps test installs it)"
done
git -C "$src" rev-parse --git-dir >/dev/null 2>&1 || skip "$src is not a git checkout (the tarball comes from git)"

rm -rf "$out"
mkdir -p "$out"
commit=$(git -C "$src" stash create)
tarball=$("$src/scripts/dist" "$out" "${commit:-HEAD}")
changes=$("$src/scripts/build-deb" "$tarball" "$out")
lintian -I --pedantic "$changes" >"$out/lintian.txt" 2>/dev/null || true
cat "$out/lintian.txt"
! grep -qE '^(E|W):' "$out/lintian.txt" || fail "lintian reports errors or warnings"

# The Build-Depends are the player's packages (build-essential goes without saying), and debhelper.
build_depends=$(sed -n '/^Build-Depends:/,/^[A-Z]/p' "$src/debian/control" | sed '$d' |
  sed -E 's/^Build-Depends://; s/\([^)]*\)//g' | tr ', ' '\n\n' | sed '/^$/d' | sort)
wanted=$( (cd "$src" && scripts/install-deps --list play | grep -vx build-essential; echo debhelper-compat) | sort)
[ "$build_depends" = "$wanted" ] || fail "Build-Depends and install-deps play differ: $(diff <(echo "$wanted") <(echo "$build_depends") | grep '^[<>]' | tr '\n' ' ')"

version=$(sed -nE 's/^project\(pondervale VERSION ([0-9.]+).*/\1/p' "$src/CMakeLists.txt")
program_deb=$(ls "$out"/pondervale_"$version"_*.deb)
data_deb=$out/pondervale-data_${version}_all.deb
[ -f "$data_deb" ] || fail "no pondervale-data_${version}_all.deb"
ls "$out"/pondervale-dbgsym_"$version"_*.deb >/dev/null 2>&1 || fail "no -dbgsym package: the program was not stripped by dh"
[ "$(dpkg-deb --field "$data_deb" Architecture)" = all ] || fail "pondervale-data is not Architecture: all"
depends=$(dpkg-deb --field "$program_deb" Depends)
for package in "pondervale-data (= $version)" libsdl2-2.0-0 libsdl2-mixer-2.0-0 libbox2d2 zlib1g libstdc++6; do
  grep -qF "$package" <<<"$depends" || fail "Depends lacks $package: $depends"
done
! grep -qE -- "-dev\b|openjdk" <<<"$depends" || fail "Depends names build tools: $depends"

program_files=$(dpkg-deb --contents "$program_deb" | awk '{print $6}')
data_files=$(dpkg-deb --contents "$data_deb" | awk '{print $6}')
id=org.pondervale.Pondervale
for file in ./usr/games/pondervale ./usr/share/applications/$id.desktop ./usr/share/metainfo/$id.metainfo.xml \
    ./usr/share/man/man6/pondervale.6.gz ./usr/share/icons/hicolor/64x64/apps/$id.png ./usr/share/doc/pondervale/copyright; do
  grep -qx "$file" <<<"$program_files" || fail "$file is not in pondervale"
done
! grep -q '^\./usr/share/games' <<<"$program_files" || fail "pondervale holds assets"
for file in ./usr/share/games/pondervale/fonts/basic.fnt ./usr/share/games/pondervale/start/background.png; do
  grep -qx "$file" <<<"$data_files" || fail "$file is not in pondervale-data"
done
! grep -vE '^\./(usr/|usr/share/|usr/share/games/.*|usr/share/doc/.*)?$' <<<"$data_files" || fail "pondervale-data holds more than assets"

# Nothing a purge would have to clean up after: the packages are their files and nothing more.
for deb in "$program_deb" "$data_deb"; do
  control=$(dpkg-deb --ctrl-tarfile "$deb" | tar -t | sed 's|^\./||; /^$/d' | sort | tr '\n' ' ')
  [ "$control" = "control md5sums " ] || fail "$(basename "$deb") has control files beyond control and md5sums: $control"
done

# Unpacked together, as apt installs them, and started as the menu does.
work=$(mktemp -d)
root=$work/root
cleanup() {
  for pid in ${player_pid:-} ${xvfb_pid:-}; do kill "$pid" 2>/dev/null || true; done
  rm -rf "$work"
}
trap cleanup EXIT
dpkg-deb -x "$program_deb" "$root"
dpkg-deb -x "$data_deb" "$root"
(cd "$root" && find . | sort) >"$work/before"

desktop=$root/usr/share/applications/$id.desktop
entry() { sed -n "s/^$1=//p" "$desktop"; }
command=$(entry Exec)
icon=$root/usr/share/icons/hicolor/64x64/apps/$(entry Icon).png
[ -f "$icon" ] || fail "the icon the desktop file names is not in the package"

source "$(dirname "$0")/../support/start-xvfb.sh"
start_xvfb 1280x800x24 "$work/xvfb.log" || skip "Xvfb could not start here"
mkdir "$work/home"
HOME=$work/home XDG_DATA_HOME='' XDG_CONFIG_HOME='' PATH="$root/usr/games:$PATH" SDL_AUDIODRIVER=dummy \
  $command >"$work/player.log" 2>&1 &
player_pid=$!
window=$(timeout 20 xdotool search --sync --name '^pondervale$' | head -n 1) || true
[ -n "$window" ] || fail "no window from the desktop file's '$command': $(cat "$work/player.log")"
wm_class=$(xprop -id "$window" WM_CLASS | sed -E 's/.*, "(.*)"$/\1/')
[ "$wm_class" = "$(entry StartupWMClass)" ] || fail "the window's class is '$wm_class', the desktop file's StartupWMClass '$(entry StartupWMClass)'"
# _NET_WM_ICON is width, height, then each pixel as one ARGB number: the PNG's own pixels.
shown=$(xprop -id "$window" -notype 32c _NET_WM_ICON | sed 's/^[^=]*= //; s/, /\n/g')
expected=$( (identify -format '%w\n%h\n' "$icon"; convert "$icon" -depth 8 rgba:- | od -An -v -tu1 -w4 |
  awk '{ printf "%.0f\n", (($4 * 256 + $1) * 256 + $2) * 256 + $3 }') )
[ "$shown" = "$expected" ] || fail "the window's icon is not the one the desktop file names ($(head -2 <<<"$shown" | tr '\n' ' ')shown)"
sleep 1
kill "$player_pid"
wait "$player_pid" 2>/dev/null || true
player_pid=
! grep -q "cannot open" "$work/player.log" || fail "files missing from the packages: $(grep 'cannot open' "$work/player.log" | head -3)"

(cd "$root" && find . | sort) >"$work/after"
cmp -s "$work/before" "$work/after" || fail "the run wrote into the installed tree: $(diff "$work/before" "$work/after" | grep '^[<>]' | head -5)"
[ -n "$(find "$work/home" -type f)" ] || fail "the run kept no saved game in its home folder"
echo "$(basename "$program_deb"): $(stat -c %s "$program_deb") bytes; Depends: $depends"
echo "$(basename "$data_deb"): $(stat -c %s "$data_deb") bytes"
