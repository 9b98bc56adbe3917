#!/usr/bin/env bash
# Installs the built game into a scratch prefix and moves that prefix elsewhere. From an unrelated folder it then checks
# that the game tells its version, that the desktop entry and the metainfo validate and name what was installed, and
# that the game runs into its title screen without a window and quits cleanly.
# Usage: installed_game.sh BUILD_FOLDER VERSION
set -euo pipefail
build=$1 version=$2
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
fail() {
    echo "FAILED: $*" >&2
    exit 1
}

cmake --install "$build" --prefix "$scratch/installed" >/dev/null
mv "$scratch/installed" "$scratch/prefix"
prefix=$scratch/prefix
game=$prefix/bin/topsy-tower
mkdir "$scratch/elsewhere" "$scratch/home"
cd "$scratch/elsewhere"

said=$("$game" --version)
[[ $said == "Topsy Tower $version" ]] || fail "--version says '$said'"
"$game" --help | grep -q -- '--fullscreen' || fail "--help does not offer --fullscreen"

entry=$prefix/share/applications/org.example.TopsyTower.desktop
metainfo=$prefix/share/metainfo/org.example.TopsyTower.metainfo.xml
desktop-file-validate "$entry"
appstreamcli validate --no-net "$metainfo"
grep -qx "Exec=topsy-tower" "$entry" || fail "the desktop entry does not start topsy-tower"
[[ -x $prefix/bin/topsy-tower ]] || fail "the desktop entry's program is not installed"
grep -q "<release version=\"$version\"" "$metainfo" || fail "the metainfo has no release $version"
icon=$(sed -n 's/^Icon=//p' "$entry")
for size in 16 24 32 48 64 128 256 512; do
    picture=$prefix/share/icons/hicolor/${size}x$size/apps/$icon.png
    [[ -s $picture ]] || fail "no icon of $size pixels"
    # The width and height of a PNG are the big-endian words at bytes 16 and 20.
    read -r width height < <(od -An -tu1 -j16 -N8 "$picture" |
        awk '{ print $1 * 16777216 + $2 * 65536 + $3 * 256 + $4, $5 * 16777216 + $6 * 65536 + $7 * 256 + $8 }')
    [[ "$width $height" == "$size $size" ]] || fail "the icon of $size pixels is ${width}x$height"
done
[[ -s $prefix/share/icons/hicolor/scalable/apps/$icon.svg ]] || fail "no scalable icon"

# Without a display SDL may only draw offscreen when asked to. The null sound backend keeps the run off any device.
log=$scratch/log
env -u XDG_DATA_HOME HOME="$scratch/home" SDL_VIDEODRIVER=offscreen ALSOFT_DRIVERS=null "$game" 2>"$log" &
pid=$!
for ((tenths = 0; tenths < 1200; ++tenths)); do
    grep -q "state changed to IntroState" "$log" && break
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.1
done
# A second on the title screen draws it many times over.
sleep 1
kill -TERM "$pid" 2>/dev/null || {
    cat "$log" >&2
    fail "the game stopped by itself"
}
status=0
wait "$pid" || status=$?
if ((status != 0)) || ! grep -q "state changed to IntroState" "$log" || grep -qE '^(Error|Exception):' "$log"; then
    cat "$log" >&2
    fail "the game did not reach its title screen and quit cleanly (exit status $status)"
fi
[[ -s $scratch/home/.local/share/topsy-tower/preferences.json ]] || fail "no preferences in the player's data folder"
echo "The installed game ran from $PWD and quit cleanly."
