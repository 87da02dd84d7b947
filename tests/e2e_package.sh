#!/usr/bin/env bash
# The Debian package: built with cpack, installed with dpkg, the installed
# launcher started under Xvfb in a fresh home (the settings file lands in the
# player's data folder, never in the working directory), the desktop entry and
# the AppStream metainfo validated, the window's X class matched against the
# desktop entry, then removed without leaving a file behind.
# As root it installs into the system; otherwise, or when a tarnivelo package
# is installed already (which this test must not touch), it unpacks the
# package into a folder and runs the launcher from there.
GAME=$1; BUILD=$(cd "$2" && pwd)
. "$(dirname "$0")/e2e_lib.sh"

TMP=$(mktemp -d)
MODE=none
# On any way out: the game and Xvfb ended, a package this test installed
# removed, the temporary folder deleted.
package_cleanup() {
    e2e_cleanup
    [ $MODE = system ] && dpkg -r tarnivelo >/dev/null 2>&1
    rm -rf "$TMP"
}
trap package_cleanup EXIT

# 1. Build the package from what the build folder holds.
( cd "$TMP" && cpack -G DEB -B "$TMP/pkg" --config "$BUILD/CPackConfig.cmake" >"$TMP/cpack.txt" 2>&1 )
DEB=$(ls "$TMP"/pkg/tarnivelo_*.deb 2>/dev/null | head -n1)
e2e_check "cpack builds the .deb" test -n "$DEB"
if [ -z "$DEB" ]; then cat "$TMP/cpack.txt"; e2e_finish; exit; fi
e2e_check "package name and section" \
    test "$(dpkg-deb -f "$DEB" Package Section | tr '\n' ' ')" = "Package: tarnivelo Section: games "

MODE=system
if [ "$(id -u)" != 0 ]; then
    MODE=unpacked; echo "note: not root, so the package is unpacked instead of installed"
elif dpkg-query -W -f='${Status}' tarnivelo 2>/dev/null | grep -q "install ok installed"; then
    MODE=unpacked; echo "note: a tarnivelo package is installed already; it is left alone and the package is unpacked"
fi

# dpkg's lock may be held for a moment by another dpkg run: retry.
dpkg_retry() {
    local i
    for i in $(seq 1 60); do
        dpkg "$@" >>"$TMP/dpkg.txt" 2>&1 && return 0
        grep -q "lock" "$TMP/dpkg.txt" || return 1
        sleep 1
    done
    return 1
}

if [ $MODE = system ]; then
    # One package test at a time on this machine (other build folders run it
    # too). The lock is on dpkg's own folder, which is always there, so no
    # lock file is left behind; dpkg's locks are of another kind and unaffected.
    exec 9</var/lib/dpkg
    flock -w 900 9
    e2e_check "dpkg -i installs it" dpkg_retry -i "$DEB"
    ROOT=
    FILES=$(dpkg -L tarnivelo 2>/dev/null)
else
    ROOT=$TMP/root
    dpkg-deb -x "$DEB" "$ROOT"
    FILES=$(dpkg-deb -c "$DEB" | awk '{print $6}' | sed 's|^\./|/|; s|/$||')
fi
listed() { echo "$FILES" | grep -qx "$1"; }

# 2. What it installs.
e2e_check "launcher in bin" test -x "$ROOT/usr/bin/tarnivelo"
e2e_check "game and data file side by side" \
    test -x "$ROOT/usr/lib/tarnivelo/tarnivelo" -a -f "$ROOT/usr/lib/tarnivelo/data.dat"
e2e_check "data file is the built one" cmp -s "$ROOT/usr/lib/tarnivelo/data.dat" "$BUILD/data.dat"
for f in /usr/bin/tarnivelo /usr/lib/tarnivelo/tarnivelo /usr/lib/tarnivelo/data.dat \
         /usr/share/applications/tarnivelo.desktop /usr/share/man/man6/tarnivelo.6.gz \
         /usr/share/metainfo/org.example.tarnivelo.metainfo.xml \
         /usr/share/doc/tarnivelo/copyright; do
    e2e_check "package lists $f" listed "$f"
done
icons_ok() {
    local s png
    for s in 16 32 48 64 128 256; do
        png=$ROOT/usr/share/icons/hicolor/${s}x${s}/apps/tarnivelo.png
        [ "$(identify -format '%wx%h' "$png" 2>/dev/null)" = "${s}x${s}" ] || { echo "icon $s: $(identify "$png" 2>&1)"; return 1; }
    done
}
e2e_check "icons at 16, 32, 48, 64, 128 and 256 pixels" icons_ok
# The king picture with its background made transparent: clear corner, opaque middle.
alpha() { convert "$1" -format "%[fx:int(255*p{$2,$3}.a)]" info:; }
ICON=$ROOT/usr/share/icons/hicolor/256x256/apps/tarnivelo.png
e2e_check "icon corner transparent, middle opaque" \
    test "$(alpha "$ICON" 0 0)/$(alpha "$ICON" 128 128)" = "0/255"
e2e_check "icon is a many-coloured picture, not a blank" test "$(identify -format %k "$ICON")" -gt 8
# Nearest-neighbour scaling: the 256-pixel icon is the 32-pixel one, each pixel 8 x 8.
ICON32=$ROOT/usr/share/icons/hicolor/32x32/apps/tarnivelo.png
e2e_check "256-pixel icon is the 32-pixel one scaled 8 times, pixels kept crisp" \
    sh -c "convert '$ICON32' -scale 800% '$TMP/icon32x8.png' && test \"\$(compare -metric AE '$TMP/icon32x8.png' '$ICON' null: 2>&1)\" = 0"
e2e_check "man page in section 6" sh -c "zcat '$ROOT/usr/share/man/man6/tarnivelo.6.gz' | grep -q '^\.TH TARNIVELO 6'"

DESKTOP=$ROOT/usr/share/applications/tarnivelo.desktop
e2e_check "desktop-file-validate accepts the desktop entry" desktop-file-validate "$DESKTOP"
e2e_check "desktop entry runs the launcher and names the icon" \
    sh -c "grep -qx 'Exec=tarnivelo' '$DESKTOP' && grep -qx 'Icon=tarnivelo' '$DESKTOP'"
STARTUP_CLASS=$(sed -n 's/^StartupWMClass=//p' "$DESKTOP")
e2e_check "desktop entry names the window class" test "$STARTUP_CLASS" = Tarnivelo

METAINFO=$ROOT/usr/share/metainfo/org.example.tarnivelo.metainfo.xml
e2e_check "appstreamcli validate accepts the metainfo" \
    sh -c "appstreamcli validate --no-net '$METAINFO' >'$TMP/appstream.txt' 2>&1 || { cat '$TMP/appstream.txt'; false; }"
# The package's own tree as a software centre reads it (the metainfo's
# launchable is the desktop entry beside it), apart from the system's others.
dpkg-deb -x "$DEB" "$TMP/tree"
e2e_check "appstreamcli validate-tree accepts the package's tree" \
    sh -c "appstreamcli validate-tree --no-net '$TMP/tree' >'$TMP/appstream-tree.txt' 2>&1 || { cat '$TMP/appstream-tree.txt'; false; }"
metainfo_has() { grep -q "$1" "$METAINFO"; }
e2e_check "metainfo launches tarnivelo.desktop" metainfo_has '<launchable type="desktop-id">tarnivelo.desktop</launchable>'
e2e_check "metainfo shows the two screenshots, the game first" \
    test "$(grep -o '/screenshots/[a-z]*\.png' "$METAINFO" | tr '\n' ' ')" = "/screenshots/game.png /screenshots/win.png "
e2e_check "metainfo licences: MIT and the font's" metainfo_has '<project_license>MIT AND Bitstream-Vera</project_license>'

if [ $MODE = system ]; then
    e2e_check "the launcher is the tarnivelo on PATH" test "$(command -v tarnivelo)" = /usr/bin/tarnivelo
fi

# 3. The installed launcher under Xvfb, in a fresh home, from another folder.
e2e_start_xvfb
trap package_cleanup EXIT
# The launcher on PATH, started from directory $1; env from the caller.
start_launcher() { GAME="$ROOT/usr/bin/tarnivelo" e2e_start_game "$1" "$TMP"; }
quit_game() {
    xdotool mousemove 300 300; sleep 0.1
    e2e_chord alt x
    e2e_wait_exit
}

export HOME=$TMP/home
mkdir -p "$HOME"
ELSEWHERE=$TMP/elsewhere
mkdir -p "$ELSEWHERE"
unset XDG_DATA_HOME
e2e_check "installed launcher opens the game window" start_launcher "$ELSEWHERE"
e2e_check "the game found its data file and graphics" grep -q "GRAPHICS INITIALIZED SUCCESSFULLY " "$TMP/out.txt"
e2e_check "setastat.fyl in ~/.local/share/tarnivelo" test -f "$HOME/.local/share/tarnivelo/setastat.fyl"
e2e_check "no setastat.fyl in the working directory" test ! -e "$ELSEWHERE/setastat.fyl"
e2e_check "the game runs in the data folder" \
    test "$(readlink "/proc/$GAME_PID/cwd")" = "$HOME/.local/share/tarnivelo"
# Task bars group the window under the entry whose StartupWMClass is its class.
e2e_check "the window's class is the desktop entry's StartupWMClass" \
    test "$(xprop -id "$WIN" WM_CLASS)" = "WM_CLASS(STRING) = \"tarnivelo\", \"$STARTUP_CLASS\""
e2e_check "the window's title is the game's name" \
    test "$(xprop -id "$WIN" WM_NAME)" = 'WM_NAME(STRING) = "Tarnivelo"'
quit_game
e2e_check "held Alt+X ends it with exit code 0" test "$GAME_RC" = 0

export XDG_DATA_HOME=$TMP/xdg
e2e_check "launcher with XDG_DATA_HOME opens the window" start_launcher "$ELSEWHERE"
e2e_check "setastat.fyl in \$XDG_DATA_HOME/tarnivelo" test -f "$XDG_DATA_HOME/tarnivelo/setastat.fyl"
quit_game
e2e_check "second run ends with exit code 0" test "$GAME_RC" = 0
unset XDG_DATA_HOME

# 4. Removal leaves nothing behind.
if [ $MODE = system ]; then
    e2e_check "dpkg -r removes it" dpkg_retry -r tarnivelo
    e2e_check "package no longer installed" \
        sh -c "! dpkg-query -W -f='\${Status}' tarnivelo 2>/dev/null | grep -q 'ok installed'"
    left=""
    for f in $FILES; do
        case "$f" in /usr/lib/tarnivelo*|/usr/share/doc/tarnivelo*|*/tarnivelo.*|/usr/share/metainfo/*tarnivelo*|/usr/bin/tarnivelo) [ -e "$f" ] && left="$left $f";; esac
    done
    e2e_check "every installed file is gone${left:+ (left:$left)}" test -z "$left"
    e2e_check "no tarnivelo folder left in /usr/lib or /usr/share/doc" \
        test ! -e /usr/lib/tarnivelo -a ! -e /usr/share/doc/tarnivelo
    MODE=removed
    flock -u 9
fi

e2e_finish
