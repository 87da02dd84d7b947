#!/usr/bin/env bash
# The real binary: finds its data file from any working directory, prints its
# start-up lines, ends on Alt+X with exit code 0, and reports a missing data file.
GAME=$1; BUILD=$2
. "$(dirname "$0")/e2e_lib.sh"
e2e_start_xvfb

WORK=$(mktemp -d)
e2e_check "game window opens from another working directory" e2e_start_game "$WORK"
e2e_check "prints the graphics line" grep -q "GRAPHICS INITIALIZED SUCCESSFULLY " "$WORK/out.txt"
e2e_check "prints the mouse line" grep -q "MOUSE DETECTED " "$WORK/out.txt"
e2e_check "settings file created in the working directory" test -f "$WORK/setastat.fyl"
xdotool mousemove 300 300
e2e_chord alt x
e2e_wait_exit
e2e_check "Alt+X ends with exit code 0" test "$GAME_RC" = 0

# A copy of the game without its data file beside it.
LONELY=$(mktemp -d)
cp "$GAME" "$LONELY/tarnivelo"
# The message box is an xmessage window; the player closes it.
GAME=$LONELY/tarnivelo e2e_run_to_box "$LONELY" "$LONELY/out.txt"
grep -q "COULD NOT LOAD DATA FILE " "$LONELY/out.txt" ||
    { echo "  exit status $RC; its output:"; sed 's/^/    /' "$LONELY/out.txt"; }
e2e_check "missing data file: message on standard output" grep -q "COULD NOT LOAD DATA FILE " "$LONELY/out.txt"
e2e_check "missing data file: message box shown" test "$BOX" = yes
e2e_check "missing data file: exit status 5" test "$RC" = 5

rm -rf "$WORK" "$LONELY"
e2e_finish
