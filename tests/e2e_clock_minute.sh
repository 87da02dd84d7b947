#!/usr/bin/env bash
# The status bar's clock turns its minute on time while the game sleeps
# between passes: with nobody touching the game, the clock's pixels change
# within a second after the wall clock's minute turns. It waits for a real
# minute boundary (up to 65 s) on its own display, beside the other tests.
# Screenshots are kept in <build>/e2e_clock_minute/.
GAME=$(readlink -f "$1"); BUILD=$(readlink -f "$2")
. "$(dirname "$0")/e2e_lib.sh"
AREA_CHANGE="$BUILD/tests/area_change"
SHOTS="$BUILD/e2e_clock_minute"
mkdir -p "$SHOTS"
e2e_start_xvfb
WORK=$(mktemp -d)
trap 'e2e_cleanup; rm -rf "$WORK"' EXIT

# The clock in the window with the title and status bar.
CLOCK_X=578; CLOCK_Y=497; CLOCK_W=55; CLOCK_H=15
CLOCK=${CLOCK_W}x${CLOCK_H}+${CLOCK_X}+${CLOCK_Y}

e2e_settings_with_bars "$WORK"
# Its pointer away from the clock, then left alone.
start() { e2e_start_game "$WORK" && xdotool mousemove 300 300 && sleep 1; }
e2e_check "the window with the status bar opens" start
e2e_shot "$SHOTS/before.png"
before_min=$(date +%M)

at=$("$AREA_CHANGE" $CLOCK_X $CLOCK_Y $CLOCK_W $CLOCK_H 65000)
e2e_check "the clock changed within 65 s" test -n "$at"
e2e_shot "$SHOTS/after.png"
late=$(( ${at:-0} % 60000 ))
e2e_check "it changed within a second after the minute turned (${late} ms after)" test "$late" -lt 1000
e2e_check "the game is still running" kill -0 $GAME_PID
changed() {
    convert "$SHOTS/before.png" -crop $CLOCK +repage "$WORK/a.png"
    convert "$SHOTS/after.png" -crop $CLOCK +repage "$WORK/b.png"
    [ "$(compare -metric AE "$WORK/a.png" "$WORK/b.png" null: 2>&1)" != 0 ]
}
e2e_check "the screenshots show another time" changed
e2e_check "the wall clock has turned its minute too" test "$(date +%M)" != "$before_min"

# Ended while its display still runs: killed together with the X server, the
# game can hang in Allegro's X driver.
kill -TERM $GAME_PID
ended_with_0() { e2e_wait_exit && test "$GAME_RC" = 0; }
e2e_check "SIGTERM ends it with exit code 0" ended_with_0

e2e_finish
