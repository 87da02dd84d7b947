#!/usr/bin/env bash
# The real game in a window with the title bar: both menus open and highlight,
# New Game deals from the menu, the quit confirmation comes up over the table
# and No puts the table back exactly, and the close box leaves through Yes.
GAME=$1; BUILD=$2
. "$(dirname "$0")/e2e_lib.sh"
e2e_start_xvfb

SHOTS=$BUILD/e2e_menus
mkdir -p "$SHOTS"
WORK=$(mktemp -d)


e2e_settings_with_bars "$WORK"
e2e_check "game window opens" e2e_start_game "$WORK"

pixel_is() { e2e_pixel_is "$@"; }
GREY=191,191,191; DARK=127,127,127; NAVY=0,0,127; GREEN=0,120,0; WHITE=255,255,255

e2e_move 300 300
e2e_shot "$SHOTS/start.png"
e2e_check "title bar shown" pixel_is "$SHOTS/start.png" 300 10 $NAVY

# Game menu, New Game highlighted; Restart Game and Undo disabled.
e2e_move 30 36
e2e_click 30 36
e2e_move 60 58
e2e_shot "$SHOTS/menu_game.png"
e2e_check "Game panel face" pixel_is "$SHOTS/menu_game.png" 170 100 $GREY
e2e_check "New Game highlighted" pixel_is "$SHOTS/menu_game.png" 150 58 $NAVY
e2e_check "Restart Game underline embossed" pixel_is "$SHOTS/menu_game.png" 28 124 $DARK
e2e_check "Restart Game underline highlight" pixel_is "$SHOTS/menu_game.png" 29 125 $WHITE
e2e_check "separator" pixel_is "$SHOTS/menu_game.png" 100 129 $DARK

# Hovering onto Help switches menus; Credits highlighted.
e2e_move 75 36
e2e_move 80 84
e2e_shot "$SHOTS/menu_help.png"
e2e_check "Credits highlighted" pixel_is "$SHOTS/menu_help.png" 150 84 $NAVY
e2e_check "Help panel face" pixel_is "$SHOTS/menu_help.png" 204 120 $GREY
e2e_check "Game panel gone" pixel_is "$SHOTS/menu_help.png" 20 180 $GREEN

# Back to Game, choose New Game: a table is dealt.
e2e_move 30 36
e2e_move 60 58
e2e_click 60 58
e2e_move 600 450
sleep 0.3
e2e_shot "$SHOTS/dealt.png"
e2e_check "menu closed after choosing" pixel_is "$SHOTS/dealt.png" 170 120 $GREEN
mostly_white() { convert "$1" -crop "$2" +repage -format "%[fx:mean>0.6]" info: | grep -q 1; }
e2e_check "cards dealt" mostly_white "$SHOTS/dealt.png" 60x80+17+270

# New Game again with the game running: the quit confirmation.
e2e_move 30 36
e2e_click 30 36
e2e_move 60 58
e2e_click 60 58
e2e_move 600 450
sleep 0.2
e2e_shot "$SHOTS/quit_confirmation.png"
e2e_check "confirmation title bar" pixel_is "$SHOTS/quit_confirmation.png" 440 202 $NAVY
e2e_check "confirmation face" pixel_is "$SHOTS/quit_confirmation.png" 250 290 $GREY

# No: the table exactly as before.
e2e_click 442 272
e2e_move 600 450
sleep 0.2
e2e_shot "$SHOTS/after_no.png"
same_area() {
    convert "$1" -crop "$3" +repage "$WORK/a.png"
    convert "$2" -crop "$3" +repage "$WORK/b.png"
    test "$(compare -metric AE "$WORK/a.png" "$WORK/b.png" null: 2>&1)" = 0
}
e2e_check "No puts the table back under the dialog" same_area "$SHOTS/dealt.png" "$SHOTS/after_no.png" 320x110+240+190
e2e_check "and under the menu" same_area "$SHOTS/dealt.png" "$SHOTS/after_no.png" 171x168+3+45

# The close box asks the same question; Yes leaves.
e2e_click 631 15
sleep 0.2
e2e_shot "$SHOTS/close_box_confirmation.png"
e2e_check "close box asks first" pixel_is "$SHOTS/close_box_confirmation.png" 440 202 $NAVY
e2e_click 357 272
e2e_wait_exit
e2e_check "Yes leaves with exit code 0" test "$GAME_RC" = 0

for f in "$SHOTS"/*.png; do convert "$f" -crop 648x520+0+0 +repage "$f"; done
rm -rf "$WORK"
e2e_finish
