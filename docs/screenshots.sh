#!/usr/bin/env bash
# Takes the README screenshots on the real game under Xvfb: a game in progress
# (a card selected, the pointer on its target) and the win.
# Usage: docs/screenshots.sh [BUILD_DIR [GAME_NUMBER]]   (after a build)
# The clicks come from docs/make_screenshots.cpp, which plays the deal on the
# headless table first; the real game then gets exactly those clicks and keys.
set -eu
cd "$(dirname "$0")/.."
SRC=$(pwd)
BUILD=$(cd "${1:-build}" && pwd)
NUMBER=${2:-1}
export GAME="$BUILD/tarnivelo" BUILD
WORK=$(mktemp -d)

c++ -std=c++17 -O1 -Wall -Wextra -Isrc -Itests \
    -DTARNIVELO_DATA_FILE="\"$BUILD/data.dat\"" -DTARNIVELO_BUILD_DIR="\"$BUILD\"" \
    docs/make_screenshots.cpp tests/harness.cpp tests/tables.cpp \
    "$BUILD/libtarnivelo_core.a" "$BUILD/libtarnivelo_model.a" $(pkg-config --libs allegro jpgalleg) -lm -o "$WORK/make_screenshots"
"$WORK/make_screenshots" "$NUMBER" "$WORK" >"$WORK/script.txt"

. tests/e2e_lib.sh
set +e
e2e_start_xvfb
trap 'e2e_cleanup; rm -rf "$WORK"' EXIT
e2e_start_game "$WORK" || { echo "the game did not start"; exit 1; }
while read -r what a b; do
    case $what in
        move) xdotool mousemove "$a" "$b"; sleep 0.03 ;;
        click) xdotool mousedown 1; sleep 0.05; xdotool mouseup 1 ;;
        key) xdotool key --clearmodifiers "$a" ;;
        wait) sleep "$(awk -v ms="$a" 'BEGIN { print ms / 1000 }')" ;;
        shot) e2e_shot "$WORK/$a-full.png"
              convert "$WORK/$a-full.png" -crop 648x520+0+0 +repage "$SRC/docs/$a.png"
              echo "docs/$a.png" ;;
    esac
done <"$WORK/script.txt"
e2e_chord alt x
e2e_wait_exit
