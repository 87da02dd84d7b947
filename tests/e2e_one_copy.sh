#!/usr/bin/env bash
# One copy of the game per folder: a second copy started beside a game in
# play says so in a message box, ends with its own exit status and touches
# nothing; the first plays on and its game is booked once, at the next start.
GAME=$1; BUILD=$2
. "$(dirname "$0")/e2e_lib.sh"
HELPER=$BUILD/tests/e2e_helper
e2e_start_xvfb
SHOTS=$BUILD/e2e_one_copy
mkdir -p "$SHOTS"

W=$(mktemp -d)
"$HELPER" write-settings "$W/setastat.fyl" 1 31 17 6 3 2 1 1 0 0 0 1 10
e2e_check "the first copy starts" e2e_start_game "$W"
FIRST=$GAME_PID
e2e_key F2
sleep 0.5
before=$("$HELPER" settings "$W/setastat.fyl")
e2e_check "the first copy's game is running (game_closed 0)" test "${before%% *}" = 0

# The second copy, in the same folder.
e2e_run_to_box "$W" "$W/second.txt" "$SHOTS/second_copy_box.png"
e2e_check "the second copy shows a message box" test "$BOX" = yes
e2e_check "the second copy ends with status 6" test "$RC" = 6
e2e_check "the second copy says why on standard output" grep -q "TARNIVELO IS ALREADY RUNNING IN THIS FOLDER" "$W/second.txt"
e2e_check "the second copy booked nothing" test "$("$HELPER" settings "$W/setastat.fyl")" = "$before"
e2e_check "no temporary file left" test -z "$(ls "$W" | grep tmp)"

# The first plays on: Alt+X leaves its game open, the next start books it once.
GAME_PID=$FIRST
xdotool mousemove 300 300
e2e_chord alt x
e2e_wait_exit
e2e_check "the first copy ends with status 0" test "$GAME_RC" = 0
e2e_check "a third copy starts once the first is gone" e2e_start_game "$W"
sleep 0.3
after=$("$HELPER" settings "$W/setastat.fyl")
set -- $after
e2e_check "the first copy's game booked as lost, once (18 losses)" test "$3" = 18
e2e_check "and the first copy's wins stand" test "$2" = 31
e2e_stop_game

# A data file that is not there: its full path named, a message box, a status.
LONELY=$(mktemp -d)
cp "$GAME" "$LONELY/tarnivelo"
GAME=$LONELY/tarnivelo e2e_run_to_box "$LONELY" "$LONELY/out.txt" "$SHOTS/no_data_box.png"
e2e_check "missing data file: the box shown" test "$BOX" = yes
e2e_check "missing data file: status 5" test "$RC" = 5
e2e_check "missing data file: its full path named" grep -q "COULD NOT LOAD DATA FILE $LONELY/data.dat: it is missing" "$LONELY/out.txt"

# An executable path far longer than 255 characters still finds data.dat.
DEEP=$LONELY
for _ in $(seq 1 12); do DEEP=$DEEP/a-folder-with-a-long-name-to-make-the-path-long; done
mkdir -p "$DEEP"
cp "$GAME" "$DEEP/tarnivelo"; cp "$(dirname "$GAME")/data.dat" "$DEEP/data.dat"
GAME_SAVED=$GAME; GAME=$DEEP/tarnivelo
e2e_check "a path of ${#DEEP} characters: the game starts" e2e_start_game "$W"
e2e_stop_game
GAME=$GAME_SAVED

# No display at all.
( cd "$W" && DISPLAY= exec timeout 20 "$GAME" >"$W/nodisplay.txt" 2>&1 </dev/null ); rc=$?
e2e_check "no display: status 2" test "$rc" = 2
e2e_check "no display: said" grep -q "COULD NOT INITIALIZE GRAPHICS" "$W/nodisplay.txt"

# A damaged record: the window says so in a dialog over the table; Esc closes it.
D=$(mktemp -d)
printf 'not a record' >"$D/setastat.fyl"
e2e_check "damaged record: the game starts" e2e_start_game "$D"
sleep 0.3
e2e_shot "$SHOTS/damaged_notice.png"
e2e_check "damaged record: kept as setastat.fyl.bad-1" test "$(cat "$D/setastat.fyl.bad-1")" = "not a record"
e2e_check "damaged record: standard output keeps its line" grep -q "SETTINGS FILE setastat.fyl IS DAMAGED" "$D/out.txt"
# The dialog's title bar, navy, where the table is green without it.
e2e_check "damaged record: the notice stands over the table" e2e_pixel_is "$SHOTS/damaged_notice.png" 400 158 0,0,127
xdotool mousemove 300 400
e2e_key Escape
sleep 0.3
e2e_shot "$SHOTS/damaged_notice_closed.png"
e2e_check "damaged record: Esc closes the notice" e2e_pixel_is "$SHOTS/damaged_notice_closed.png" 400 158 0,120,0
e2e_stop_game

rm -rf "$W" "$LONELY" "$D"
e2e_finish
