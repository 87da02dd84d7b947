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
( cd "$LONELY" && exec ./tarnivelo >out.txt 2>&1 </dev/null ) &
pid=$!
# The message box is an xmessage window; the player closes it.
shown=no
for _ in $(seq 1 50); do
    kill -0 $pid 2>/dev/null || break
    if xdotool search --name xmessage >/dev/null 2>&1; then
        shown=yes; sleep 0.2; pkill -x xmessage -P $pid; break
    fi
    sleep 0.2
done
wait $pid; rc=$?
grep -q "COULD NOT LOAD DATA FILE " "$LONELY/out.txt" ||
    { echo "  exit status $rc; its output:"; sed 's/^/    /' "$LONELY/out.txt"; }
e2e_check "missing data file: message on standard output" grep -q "COULD NOT LOAD DATA FILE " "$LONELY/out.txt"
e2e_check "missing data file: message box shown" test "$shown" = yes
e2e_check "missing data file: exit status 5" test "$rc" = 5

rm -rf "$WORK" "$LONELY"
e2e_finish
