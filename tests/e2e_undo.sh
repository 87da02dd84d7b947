#!/usr/bin/env bash
# Undo on the real window (no bars): game 1 through Select Game, two moves
# (the second sends three cards home by themselves), then U in the Game menu
# and F10 take them back: after each, the table is pixel for pixel as it was
# before that move. One F10 more changes nothing, and the menu shows Undo
# enabled only while there is a move to take back. Screenshots are kept in
# <build>/e2e_undo/.
GAME=$(readlink -f "$1"); BUILD=$(readlink -f "$2")
. "$(dirname "$0")/e2e_lib.sh"
SHOTS="$BUILD/e2e_undo"
mkdir -p "$SHOTS"
rm -f "$SHOTS"/*.png
e2e_start_xvfb
WORK=$(mktemp -d)
trap 'e2e_cleanup; rm -rf "$WORK"' EXIT

REST_X=600; REST_Y=480
rest_pointer() { e2e_move $REST_X $REST_Y; }
# The animation takes its time; the shot waits for it.
shot() { e2e_shot_named "$1" 0.8; }

# Layout without bars (columns by e2e_col_x, their cards by e2e_card_y):
# free cells at x = 4, 76, 148, 220, all at y = 23.
CELL_Y=73

# Black pixels of the open Game menu's Undo label (menu at (0, 18)).
undo_ink() {
    convert "$SHOTS/$1.png" -crop 140x14+20+156 +repage -fill white +opaque black -fill black -opaque black \
        -negate -format "%[fx:int(w*h*mean+0.5)]" info:
}
to_cell() {
    e2e_move "$1" $CELL_Y
    e2e_move $(($1 + 2)) $((CELL_Y + 2))
    e2e_click $(($1 + 2)) $((CELL_Y + 2))
    rest_pointer
}

e2e_check "the window opens" e2e_start_game "$WORK"
rest_pointer
e2e_key F3
e2e_key 1
e2e_click 360 352
rest_pointer
shot dealt

# Move 1: the three of diamonds (column 6) into free cell 0.
e2e_click "$(e2e_col_x 6)" "$(e2e_card_y 6)"
to_cell 40
shot move1
e2e_check "move 1: column 6 one card shorter" e2e_pixel_is "$SHOTS/move1.png" "$(e2e_col_x 6)" $((133 + 90 + 90)) 0,120,0

# Move 2: the two of clubs into free cell 1; the ace of clubs, the two and
# the ace of spades go home by themselves.
e2e_click "$(e2e_col_x 6)" "$(e2e_card_y 5)"
to_cell 112
shot move2
e2e_check "move 2: clubs home" e2e_pixel_is "$SHOTS/move2.png" $((357 + 8)) 60 255,255,255

e2e_key alt+g
shot menu_enabled
e2e_check "the Game menu shows Undo enabled" test "$(undo_ink menu_enabled)" -gt 30
e2e_key u
rest_pointer
shot undo1
e2e_check "U takes move 2 back with the cards that went home" e2e_same_table undo1 move1

e2e_key F10
shot undo2
e2e_check "F10 takes move 1 back: the deal as dealt" e2e_same_table undo2 dealt
e2e_key F10
shot undo3
e2e_check "one F10 more changes nothing" e2e_same_table undo3 dealt

e2e_key alt+g
shot menu_disabled
e2e_check "Undo embossed again" test "$(undo_ink menu_disabled)" -eq 0
e2e_key u
shot still_open
e2e_check "U does nothing: the menu stays open" e2e_same_table still_open menu_disabled
e2e_key Escape

e2e_chord alt x
e2e_wait_exit
e2e_check "the game exits cleanly" test "$GAME_RC" = 0
e2e_finish
