#!/usr/bin/env bash
# What a game books and what the player then sees, on the real binary through
# real X input only:
#   a game abandoned by F3 and Yes, then kept by Cancel, is booked once,
#   whether F2 and Yes end it later or the player wins it (the win picture
#   shows, no win is booked); the Statistics dialog prints the "%" one space
#   after 0 and after 100 alike; a speed box emptied and saved by a check box
#   click comes back as 60 at the next start.
# Screenshots are kept in <build>/e2e_accounting/.
GAME=$(readlink -f "$1"); BUILD=$(readlink -f "$2")
. "$(dirname "$0")/e2e_lib.sh"
HELPER="$BUILD/tests/e2e_helper"
DATA="$BUILD/data.dat"
SHOTS="$BUILD/e2e_accounting"
mkdir -p "$SHOTS"
e2e_start_xvfb
WORK=$(mktemp -d)
cleanup() { rm -rf "$WORK"; e2e_cleanup; }
trap cleanup EXIT

REST_X=640; REST_Y=510
rest_pointer() { e2e_move $REST_X $REST_Y; }
# Fields by number, e.g. pick 0 1 2 -> "closed won lost".
pick() { local all; all=($(e2e_stats_line "$WORK")); local out=() i; for i in "$@"; do out+=("${all[$i]:-?}"); done; echo "${out[*]}"; }
shot() { e2e_shot_named "$1" 0.3 ppm; }
seen() { e2e_seen "$1" N; }
start() { e2e_start_game "$WORK" && rest_pointer; }
NAVY=0,0,127

yes_button() { e2e_click 357 272; }
type_number_ok() { sleep 0.2; xdotool type --delay 60 "$1"; sleep 0.2; e2e_click 360 352; rest_pointer; }
select_game() { e2e_key F3; type_number_ok "$1"; }
cancel_button() { e2e_click 440 352; rest_pointer; }
# F3 during the game, Yes (booked lost), Cancel (the game stays).
abandon_then_cancel() {
    e2e_key F3
    shot "$1_confirmation"
    e2e_shot_pixel_is "$1_confirmation" 440 195 $NAVY || return 1
    yes_button
    shot "$1_select"
    e2e_shot_pixel_is "$1_select" 400 220 $NAVY || return 1
    cancel_button
}

# --- F3, Yes, Cancel, then F2 and Yes: one loss ---------------------------
# Animation off: the clicks of the game won below must not wait for cards.
"$HELPER" write-settings "$WORK/setastat.fyl" 1 0 0 0 0 0 -1 1 0 0 0 0 10
e2e_check "the window opens" start
select_game 1
shot game1
e2e_check "game 1 dealt" test "$(seen game1)" = "$("$HELPER" deal 1)"
e2e_check "F3, Yes, Cancel" abandon_then_cancel first
shot kept
e2e_check "Cancel: game 1 stays on the table" test "$(seen kept)" = "$("$HELPER" deal 1)"
# closed won lost best_loss streak last
e2e_check "Yes booked the game once" test "$(pick 0 1 2 4 5 6)" = "1 0 1 1 -1 0"
e2e_key F2
shot f2_confirmation
e2e_check "F2: the game on the table is still asked about" e2e_shot_pixel_is f2_confirmation 440 195 $NAVY
yes_button
rest_pointer
e2e_check "F2, Yes: nothing booked again, a new game runs" test "$(pick 0 1 2 4 5 6)" = "0 0 1 1 -1 0"

# --- The same for a game then won: the win picture, no win booked ----------
e2e_key F3
yes_button                 # the F2 game: the second loss
type_number_ok 1
e2e_check "the second loss" test "$(pick 1 2 4 5)" = "0 2 2 -2"
e2e_check "game 1 again, F3, Yes, Cancel" abandon_then_cancel second
e2e_check "the third loss" test "$(pick 0 1 2 4 5)" = "1 0 3 3 -3"
"$HELPER" solve 1 N >"$WORK/plan.txt"
e2e_click_plan "$WORK/plan.txt" N
rest_pointer
sleep 0.5
shot won
echo "  $PLAN_MOVES moves clicked${PLAN_OFF:+; $PLAN_OFF}"
e2e_check "the clicks followed the plan" test -z "$PLAN_OFF"
e2e_check "the win picture shows" test "$(e2e_colour_count won 128,248,240)" -gt 200
e2e_check "no win booked on top of the loss" test "$(pick 0 1 2 4 5 6)" = "1 0 3 3 -3 0"

# --- Statistics: the "%" one space after the number -----------------------
e2e_quit_game
"$HELPER" write-settings "$WORK/setastat.fyl" 1 5 0 5 0 5 1 1 0 0 0 1 10
e2e_check "start with five games won" start
e2e_key F4
shot statistics
e2e_check "F4: the Statistics dialog" e2e_shot_pixel_is statistics 400 150 $NAVY
# Ink runs (glyphs) of the line at dialog y $1, from the percentage's x on:
# "start-end" pairs in screen columns.
ink_runs() {
    convert "$SHOTS/statistics.png" -crop 60x16+480+$((145 + $1)) +repage -fill white +opaque black \
        -negate -scale 60x1! -depth 8 txt:- |
        awk -F'[,:]' 'NR > 1 { ink = ($0 !~ /#000000/); x = $1 + 480
            if (ink && !on) { s = x; on = 1 } else if (!ink && on) { printf "%d-%d ", s, x - 1; on = 0 } }
            END { if (on) printf "%d-%d", s, 539 }'
}
# Blank columns between the number and the "%" (the last glyph).
gap_before_sign() { echo "$1" | awk '{ n = split($0, r, " "); split(r[n - 1], a, "-"); split(r[n], b, "-"); print b[1] - a[2] - 1 }'; }
session=$(ink_runs 36); total=$(ink_runs 110)
echo "  session 0 %: $session; total 100 %: $total"
e2e_check "0 %: a number and a sign" test "$(echo $session | wc -w)" = 2
e2e_check "100 %: three digits and a sign, none covered" test "$(echo $total | wc -w)" = 4
e2e_check "the sign stands as far after 0 as after 100" test "$(gap_before_sign "$session")" = "$(gap_before_sign "$total")"
e2e_check "a gap of a space, not more" test "$(gap_before_sign "$session")" -ge 2 -a "$(gap_before_sign "$session")" -le 8
e2e_key Escape

# --- A speed box emptied and saved by a click comes back as 60 ------------
speed_box() { convert "$SHOTS/$1.png" -crop 46x19+452+275 +repage "$SHOTS/$1_box.png"; }
same_box() { test "$(compare -metric AE "$SHOTS/$1_box.png" "$SHOTS/$2_box.png" null: 2>&1)" = 0; }
e2e_quit_game
"$HELPER" write-settings "$WORK/setastat.fyl" 1 0 0 0 0 0 -1 1 0 0 0 1 60
start
e2e_key F5
shot speed60
speed_box speed60
e2e_key Escape
e2e_quit_game
"$HELPER" write-settings "$WORK/setastat.fyl" 1 0 0 0 0 0 -1 1 0 0 0 1 10
start
e2e_key F5
shot speed10
speed_box speed10
boxes_differ() { ! same_box "$1" "$2"; }
e2e_check "the speed box shows the speed (10 is not 60)" boxes_differ speed10 speed60
e2e_key BackSpace
e2e_key BackSpace
e2e_click 400 303          # animation off: the record is written
e2e_click 400 303          # and on again
rest_pointer
e2e_check "the click wrote the emptied box as 0" test "$(pick 11 12)" = "1 0"
e2e_quit_game              # Alt+X with the dialog open
e2e_check "the next start" start
e2e_key F5
shot speed_after
speed_box speed_after
e2e_check "the speed box shows 60" same_box speed_after speed60
e2e_key Escape
e2e_quit_game
e2e_check "closing the dialog writes 60" test "$(pick 12)" = 60

e2e_finish
