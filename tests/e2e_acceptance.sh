#!/usr/bin/env bash
# The game as a player meets it, through real X input only (pointer moves,
# presses held about 50 ms, keys) and read only from what a player sees
# (screenshots) and from "setastat.fyl" on disk:
#   first start, F2, F3 with a typed number (the cards named one by one from
#   the data file's pictures), a game abandoned through the quit
#   confirmation, Alt+X in mid-game booked at the next start, an option
#   kept across a restart, a whole game won by clicks with the win picture
#   and the win counted, the title/status bar switched at the next deal, and
#   the window's close box with and without a game.
# Screenshots are kept in <build>/e2e_acceptance/.
GAME=$(readlink -f "$1"); BUILD=$(readlink -f "$2")
. "$(dirname "$0")/e2e_lib.sh"
HELPER="$BUILD/tests/e2e_helper"
DATA="$BUILD/data.dat"
SHOTS="$BUILD/e2e_acceptance"
mkdir -p "$SHOTS"
e2e_start_xvfb
WORK=$(mktemp -d)

# Out of the way of the cards, inside the window so that keys reach it.
REST_X=640; REST_Y=510
rest_pointer() { e2e_move $REST_X $REST_Y; }

# field N of the settings file (0-based), or "bad" when it is no valid record.
field() { "$HELPER" settings "$WORK/setastat.fyl" >"$WORK/fields.txt" 2>&1 || { echo bad; return; }; awk -v n=$(($1 + 1)) 'NR == 1 { print $n }' "$WORK/fields.txt"; }
field_is() { test "$(field "$1")" = "$2"; }

shot() { e2e_shot_named "$1" 0.3 ppm; }
seen() { e2e_seen "$1" "$2"; }
start() { e2e_start_game "$WORK" && rest_pointer; }

NAVY=0,0,127; GREEN=0,120,0; GREY=191,191,191

# --- First start in an empty directory -----------------------------------
e2e_check "first start: the window opens" start
e2e_check "first start: settings file with the defaults" test "$(e2e_stats_line "$WORK")" = "1 0 0 0 0 0 -1 1 0 0 0 1 10"
shot empty
e2e_check "first start: no cards dealt" test "$(seen empty N)" = "c1=|c2=|c3=|c4=|c5=|c6=|c7=|c8=|f=-,-,-,-|h=-,-,-,-"

# --- F2 deals a random game -----------------------------------------------
e2e_key F2
rest_pointer
shot f2
F2_DEAL=$("$HELPER" which-deal "$DATA" "$SHOTS/f2.ppm" N)
echo "  F2 dealt: $F2_DEAL"
e2e_check "F2: the screen shows one deal of 0-31999, card by card" \
    bash -c "[[ '$F2_DEAL' =~ ^[0-9]+$ ]] && [ '$F2_DEAL' -le 31999 ]"
e2e_check "F2: the running game is marked in the file" field_is 0 0

# --- F3 during a game: the quit confirmation, Yes, a number, OK -------------
e2e_key F3
shot f3_confirmation
e2e_check "F3 in a game: the quit confirmation" e2e_shot_pixel_is f3_confirmation 440 195 $NAVY
e2e_click 357 272          # Yes
rest_pointer
shot select_game
e2e_check "Yes: the game abandoned is one loss" test "$(field 2) $(field 6) $(field 5)" = "1 0 -1"
e2e_check "Yes: the Select Game dialog follows" e2e_shot_pixel_is select_game 400 220 $NAVY
xdotool type --delay 60 617
sleep 0.2
e2e_click 360 352          # OK
rest_pointer
shot game617
e2e_check "F3 617 OK: every card on the screen is deal 617's" test "$(seen game617 N)" = "$("$HELPER" deal 617)"

# --- Alt+X in mid-game is booked as a loss at the next start --------------
e2e_quit_game
e2e_check "Alt+X: exit code 0" test "$GAME_RC" = 0
e2e_check "Alt+X: the game is still open in the file" test "$(field 0) $(field 2)" = "0 1"
e2e_check "next start: the window opens" start
e2e_check "next start: the game left running counted as lost" test "$(field 0) $(field 2) $(field 5) $(field 4)" = "1 2 -2 2"

# --- Options: animation off, kept across a restart --------------------------
e2e_key F5
shot options
e2e_check "F5: the Options dialog" e2e_shot_pixel_is options 400 205 $NAVY
tick_ink() { convert "$SHOTS/$1.png" -crop 9x9+318+298 +repage -fill white +opaque black -format "%[fx:int(w*h*(1-mean)+0.5)]" info:; }
e2e_check "Options: animation ticked at first" test "$(tick_ink options)" -gt 5
e2e_click 400 303          # the "Animation(card movement)" row
rest_pointer
e2e_check "Options: the change is written at once" field_is 11 0
e2e_key Escape
e2e_quit_game
e2e_check "restart after the option" start
e2e_check "restart: animation still off in the file" field_is 11 0
e2e_key F5
shot options_again
e2e_check "restart: the box shows unticked" test "$(tick_ink options_again)" -eq 0
e2e_key Escape

# --- A whole game won through real clicks ---------------------------------
e2e_key F3
sleep 0.2
xdotool type --delay 60 1
sleep 0.2
e2e_click 360 352
rest_pointer
shot game1
e2e_check "game 1 dealt" test "$(seen game1 N)" = "$("$HELPER" deal 1)"
"$HELPER" solve 1 N >"$WORK/plan.txt"
e2e_click_plan "$WORK/plan.txt" N
rest_pointer
sleep 0.5
shot won
echo "  $PLAN_MOVES moves clicked${PLAN_OFF:+; $PLAN_OFF}"
e2e_check "the clicks followed the plan" test -z "$PLAN_OFF"
e2e_check "the win picture: its words in their colour" test "$(e2e_colour_count won 128,248,240)" -gt 200
e2e_check "the win picture: the small king is gone" e2e_shot_pixel_is won 325 68 $GREEN
kings_home() { [[ "$(seen won N)" =~ \|h=(4[89]|5[01]),(4[89]|5[01]),(4[89]|5[01]),(4[89]|5[01])$ ]]; }
e2e_check "the four kings stand on the home cells" kings_home
e2e_check "the win counted once in the file" test "$(field 0) $(field 1) $(field 6) $(field 5)" = "1 1 1 1"

# --- Title/status bar: switched at the next deal, not before --------------
e2e_key F5
e2e_click 400 341          # the "Show title/status bar**" row
rest_pointer
e2e_key Escape
shot bars_ticked
e2e_check "bars option written" field_is 10 1
e2e_check "bars option: no title bar before the next deal" e2e_shot_pixel_is bars_ticked 300 5 $GREY
e2e_key F2                 # the game was won: deals at once
rest_pointer
shot bars_dealt
e2e_check "next deal: the title bar is there" e2e_shot_pixel_is bars_dealt 300 5 $NAVY
e2e_check "next deal: the cards lie in the layout with bars" "$HELPER" which-deal "$DATA" "$SHOTS/bars_dealt.ppm" W

# --- The window's close box -------------------------------------------------
lost=$(field 2)
e2e_click 631 15           # close box with a game running: the question
rest_pointer
shot close_box_game
e2e_check "close box in a game: the quit confirmation" e2e_shot_pixel_is close_box_game 440 195 $NAVY
e2e_click 357 272          # Yes
e2e_wait_exit
e2e_check "close box, Yes: the program ends with exit code 0" test "$GAME_RC" = 0
e2e_check "close box, Yes: the game counted as lost" test "$(field 0) $(field 2)" = "1 $((lost + 1))"
e2e_check "start with the bars" start
before=$(e2e_stats_line "$WORK")
e2e_click 631 15           # close box without a game: ends at once
e2e_wait_exit
e2e_check "close box without a game: ends at once, exit code 0" test "$GAME_RC" = 0
e2e_check "close box without a game: nothing counted" test "$(e2e_stats_line "$WORK")" = "$before"

rm -rf "$WORK"
e2e_finish
