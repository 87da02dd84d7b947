#!/usr/bin/env bash
# The hint on the real window (no bars), through keys and clicks only:
#   H on game 1 selects a card and marks its target, Esc puts the table
#   back; H pressed on and on wins the game, and the win is counted;
#   on 11982 with the warning turned off, H shows "This deal cannot be won";
#   deal 10 made lost and then two moves more: the warning grows by the
#   undo advice.
# $3, when given, runs one part, so that the parts run side by side: "win"
# (game 1) or "lost" (11982 and deal 10).
# Screenshots are kept in <build>/e2e_hint[_<part>]/.
GAME=$(readlink -f "$1"); BUILD=$(readlink -f "$2"); PART=${3:-all}
. "$(dirname "$0")/e2e_lib.sh"
HELPER="$BUILD/tests/e2e_helper"
DATA="$BUILD/data.dat"
SHOTS="$BUILD/e2e_hint${3:+_$3}"
mkdir -p "$SHOTS"
rm -f "$SHOTS"/*.png "$SHOTS"/*.ppm
e2e_start_xvfb
WORK=$(mktemp -d)
trap 'e2e_cleanup; rm -rf "$WORK"' EXIT

REST_X=640; REST_Y=510
rest_pointer() { e2e_move $REST_X $REST_Y; }
shot() { e2e_shot_named "$1" "${2:-0.4}" ppm; }
seen() { e2e_seen "$1" N; }
start() { e2e_start_game "$WORK" && rest_pointer; }
black_in() { convert "$SHOTS/$1.png" -crop "$2" +repage -fill white +opaque black -fill black -opaque black \
               -negate -format "%[fx:int(w*h*mean+0.5)]" info:; }
LABEL="151x15+385+3"   # the warning's last 23 letters, right-aligned
BEFORE="90x15+290+3"   # left of them, where only the undo advice reaches

# A quick slide, so that a whole game of hints fits the test's time.
e2e_write_settings "$WORK" 1 0 0 0 0 0 -1 1 0 0 0 1 60
if e2e_part win; then
e2e_check "the window opens" start
e2e_select_game 1
shot dealt
e2e_check "game 1 dealt" test "$(seen dealt)" = "$("$HELPER" deal 1)"

# --- The hint shown and let go ---------------------------------------------
e2e_key h
shot hinted
e2e_check "H: the card and its target change on the screen" e2e_differ_table dealt hinted
e2e_key Escape
shot let_go
e2e_check "Esc: the table is as dealt again" e2e_same_table dealt let_go

# --- H on and on, to the win ------------------------------------------------
for i in $(seq 1 60); do
    for _ in 1 2 3 4 5 6; do e2e_key h; sleep 0.15; done
    shot "hints$i" 0.3
    e2e_has_win_picture "hints$i" && break
done
e2e_check "H pressed on and on wins game 1" e2e_has_win_picture "hints$i"
e2e_check "the win counted in the file" test "$(e2e_won_count "$WORK")" = 1
e2e_quit_game
fi

if e2e_part lost; then
# --- The hint on a lost deal, with the warning unticked ---------------------
printf '[options]\nwarn_unwinnable = 0\n' >"$WORK/tarnivelo.cfg"
e2e_check "restart with the warning unticked" start
e2e_select_game 11982
sleep 2
shot lost_quiet
e2e_check "11982, warning unticked: the menu bar says nothing" test "$(black_in lost_quiet "$LABEL")" -eq 0
e2e_key h
shot lost_hint 1
e2e_check "H on 11982: the warning stands where the hint would speak" test "$(black_in lost_hint "$LABEL")" -gt 300
e2e_check "no undo is offered on a deal lost from the start" test "$(black_in lost_hint "$BEFORE")" -eq 0
e2e_check "and nothing was selected" e2e_same_table lost_quiet lost_hint
e2e_quit_game

# --- The undo advice on a deal made lost ------------------------------------
rm -f "$WORK/tarnivelo.cfg"
e2e_check "restart with the defaults" start
e2e_select_game 10
"$HELPER" moves 10 N "8D>f0" "KH>f1" "9D>f2" "10S>f3" "5C>c2" "3D>c7" >"$WORK/lose.txt"
e2e_click_moves "$WORK/lose.txt"
shot advice 2
e2e_check "deal 10 made lost: the warning shows" test "$(black_in advice "$LABEL")" -gt 300
e2e_check "and it reaches further left: the undo advice" test "$(black_in advice "$BEFORE")" -gt 100
convert "$SHOTS/advice.png" -crop 648x22+0+0 +repage -scale 200% "$SHOTS/advice_menu_bar.png"
e2e_key F10
e2e_key F10
e2e_key F10
shot advice_undone 2
e2e_check "three undos: winnable again, no warning" test "$(black_in advice_undone "$LABEL")" -eq 0
e2e_quit_game
fi
e2e_check "the game exits cleanly" test "$GAME_RC" = 0

e2e_finish
