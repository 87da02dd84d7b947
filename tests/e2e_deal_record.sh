#!/usr/bin/env bash
# The deal record on the real window (no bars, no animation): games 1, 2 and
# 4 won by typed moves (2 reached by F6, 4 through Select Game, which books
# game 3 lost), each win written to deals.txt with its move count; F6 then
# deals 3, the lowest deal not won, and asks first while a game runs (No
# keeps it, Yes deals 3 again); Statistics and Select Game tell it; a restart
# keeps the record, books the open game lost and a damaged line is reported,
# left out and kept aside while the rest stands. Screenshots are kept in
# <build>/e2e_deal_record/.
GAME=$(readlink -f "$1"); BUILD=$(readlink -f "$2")
. "$(dirname "$0")/e2e_lib.sh"
HELPER="$BUILD/tests/e2e_helper"
DATA="$BUILD/data.dat"
SHOTS="$BUILD/e2e_deal_record"
mkdir -p "$SHOTS"
rm -f "$SHOTS"/*.png "$SHOTS"/*.ppm
e2e_start_xvfb
WORK=$(mktemp -d)

REST_X=640; REST_Y=510
rest_pointer() { e2e_move $REST_X $REST_Y; }
shot() { e2e_shot_named "$1" 0.3 ppm; }
seen() { e2e_seen "$1" N; }
record_line() { grep "^$1 " "$WORK/deals.txt" 2>/dev/null; }
wait_for_line() { for _ in $(seq 1 60); do test "$(record_line "${1%% *}")" = "$1" && return 0; sleep 0.2; done; return 1; }
# Black pixels in an area of a shot (text drawn there).
ink() { convert "$SHOTS/$1.png" -crop "$2" +repage -fill white +opaque black -fill black -opaque black -negate \
    -format "%[fx:int(w*h*mean+0.5)]" info:; }
same_crops() { test "$(compare -metric AE "$SHOTS/$1.png[$3]" "$SHOTS/$2.png[$3]" null: 2>&1)" = 0; }
crops_differ() { ! same_crops "$@"; }
keys() { xdotool type --delay 40 "$1"; sleep 0.3; }
# Types the solver's win of deal $1 and waits for the record to show it.
win_by_typing() {
    local plan moves
    plan=$("$HELPER" notation "$1")
    read -r -a moves <<<"${plan#*:}"
    xdotool type --delay 30 "$(printf '%s' "${moves[@]}")"
    WIN_MOVES=${#moves[@]}
}
select_game() { e2e_key F3; keys "$1"; e2e_click 360 352; rest_pointer; }
YES_X=357; NO_X=442; ANSWER_Y=272
NAVY=0,0,127
# Statistics at (260, 145): its deal lines at 263 and 280; Select Game at
# (285, 215): the record line at 160.
STAT_DEALS=200x34+270+408
SELECT_LINE=200x16+300+375

e2e_write_settings "$WORK" 1 0 0 0 0 0 -1 1 0 0 0 0 10
# The solver's whole plans are typed: no finish by itself to cut them short.
printf '[options]\nfinish_by_itself = 0\n' >"$WORK/tarnivelo.cfg"
e2e_check "the window opens" e2e_start_game "$WORK"
rest_pointer
e2e_key F4
shot stats_empty
e2e_check "Statistics shows the deal lines" test "$(ink stats_empty $STAT_DEALS)" -gt 100
e2e_key Escape

# --- Wins of 1, 2 and 4 ------------------------------------------------------
e2e_key F6
shot first_f6
e2e_check "F6 on the empty table deals 1" test "$(seen first_f6)" = "$("$HELPER" deal 1)"
e2e_check "the record counts game 1 played" wait_for_line "1 1 0 0"
win_by_typing 1
e2e_check "won: 1 played once, won once in $WIN_MOVES moves" wait_for_line "1 1 1 $WIN_MOVES"
MOVES1=$WIN_MOVES
e2e_key F6
shot second_f6
e2e_check "F6 after the win deals 2" test "$(seen second_f6)" = "$("$HELPER" deal 2)"
win_by_typing 2
e2e_check "2 won in $WIN_MOVES moves" wait_for_line "2 1 1 $WIN_MOVES"
e2e_key F6
e2e_check "F6 deals 3" wait_for_line "3 1 0 0"
e2e_key F3
shot asked
e2e_check "Select Game over game 3 asks first" e2e_pixel_is "$SHOTS/asked.png" 400 195 $NAVY
e2e_click $YES_X $ANSWER_Y
keys 4
e2e_click 360 352
rest_pointer
e2e_check "game 3 given up: played once, not won" wait_for_line "3 1 0 0"
win_by_typing 4
e2e_check "4 won in $WIN_MOVES moves" wait_for_line "4 1 1 $WIN_MOVES"
e2e_check "the record is sorted, one line a deal" \
    test "$(grep -v '^#' "$WORK/deals.txt" | cut -d' ' -f1 | tr '\n' ' ')" = "1 2 3 4 "

# --- The next deal not yet won ----------------------------------------------------
e2e_key alt+g
shot menu
e2e_check "the Game menu offers Next Unwon Deal with its key F6" test "$(ink menu 150x16+17+62)" -gt 100
e2e_key w
rest_pointer
shot next3
e2e_check "after wins of 1, 2 and 4 the next deal not won is 3" test "$(seen next3)" = "$("$HELPER" deal 3)"
e2e_check "3 played twice" wait_for_line "3 2 0 0"
keys 3a
e2e_key F6
shot asked_f6
e2e_check "F6 over a running game asks first" e2e_pixel_is "$SHOTS/asked_f6.png" 400 195 $NAVY
e2e_click $NO_X $ANSWER_Y
rest_pointer
shot kept
e2e_check "No keeps the game as it was" test "$(seen kept)" = "$(echo "3: 3a" >"$WORK/t.txt"; "$HELPER" play-text "$WORK/t.txt" | tail -n 1)"
e2e_key F6
e2e_click $YES_X $ANSWER_Y
rest_pointer
shot again3
e2e_check "Yes deals 3 afresh" test "$(seen again3)" = "$("$HELPER" deal 3)"
e2e_check "3 played three times" wait_for_line "3 3 0 0"

# --- Statistics and Select Game tell the record -------------------------------
e2e_key F4
shot stats_won
e2e_check "Statistics: the deal lines changed with the wins" crops_differ stats_empty stats_won $STAT_DEALS
e2e_key Escape
e2e_key F3
e2e_click $YES_X $ANSWER_Y
keys 2
shot select_won
e2e_key BackSpace
keys 3
shot select_not_won
e2e_key BackSpace
keys 4
shot select_won4
e2e_check "Select Game tells a won deal" test "$(ink select_won $SELECT_LINE)" -gt 100
e2e_check "won and not won read differently" crops_differ select_won select_not_won $SELECT_LINE
e2e_key Escape
rest_pointer

# --- A restart keeps the record; a damaged line is left out ----------------
e2e_key F6
e2e_click $YES_X $ANSWER_Y
e2e_check "3 dealt once more" wait_for_line "3 4 0 0"
e2e_stop_game
cp "$WORK/deals.txt" "$WORK/before.txt"
printf '17 x 1 9\n' >>"$WORK/deals.txt"
printf '5 1 2 40\n' >>"$WORK/deals.txt"
printf '6 1 0' >>"$WORK/deals.txt"
e2e_check "the game starts again" e2e_start_game "$WORK"
rest_pointer
e2e_check "each damaged line is reported" test "$(grep -c 'is damaged and left out' "$WORK/out.txt")" = 3
e2e_key F4
shot stats_after_restart
e2e_check "Statistics after the restart as before it" same_crops stats_won stats_after_restart $STAT_DEALS
e2e_key Escape
e2e_key F6
rest_pointer
shot after_restart
e2e_check "F6 still deals 3" test "$(seen after_restart)" = "$("$HELPER" deal 3)"
e2e_check "the record as before, 3 once more, the damaged lines gone" \
    test "$(grep -v '^#' "$WORK/deals.txt")" = "$(grep -v '^#' "$WORK/before.txt" | sed 's/^3 4 0 0$/3 5 0 0/')"
e2e_check "the damaged file kept aside" grep -q "^17 x 1 9" "$WORK/deals.txt.bad"
e2e_check "game 1's win stands: $MOVES1 moves" test "$(record_line 1)" = "1 1 1 $MOVES1"
e2e_finish
