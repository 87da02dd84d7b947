#!/usr/bin/env bash
# The real game in a window with the title and status bar: the king dealt
# looking the pointer's way, the date tip gone when a dialog closes, a peek
# ended by F1 and by Alt+G before the dialog or menu opens, and the clock
# running while a dialog lies low over the status bar (this one waits for
# the next minute). Screenshots are kept in <build>/e2e_peek_king_clock/.
GAME=$(readlink -f "$1"); BUILD=$(readlink -f "$2")
. "$(dirname "$0")/e2e_lib.sh"
e2e_start_xvfb

SHOTS=$BUILD/e2e_peek_king_clock
mkdir -p "$SHOTS"
WORK=$(mktemp -d)
trap 'e2e_cleanup; rm -rf "$WORK"' EXIT

e2e_settings_with_bars "$WORK"
e2e_check "game window opens" e2e_start_game "$WORK"

# The window above the status bar, whose clock may tick between two shots.
TABLE_AREA=648x490+0+0
KING=32x32+309+79
TIP=150x18+495+472
CLOCK=55x15+578+497
HELP=621x443+14+48
GAME_MENU=192x249+3+45
area_count() {
    convert "$1" -crop "$3" +repage "$WORK/a.png"
    convert "$2" -crop "$3" +repage "$WORK/b.png"
    compare -metric AE "$WORK/a.png" "$WORK/b.png" null: 2>&1
}
same_area() {
    local n; n=$(area_count "$@")
    [ "$n" = 0 ] || echo "  $n pixels differ in $3"
    [ "$n" = 0 ]
}
other_area() { [ "$(area_count "$@")" != 0 ]; }
shot() { e2e_shot_named "$1" 0.3; }
right_down() { xdotool mousedown 3; sleep 0.2; }
# A key while the right button is held: --clearmodifiers would let go of the
# button for the key.
key_holding_button() { xdotool key "$1"; sleep 0.2; }
right_up() { xdotool mouseup 3; sleep 0.2; }

# The king. He starts looking left; the pointer in the row of cells right of
# his box turns him; a deal keeps him looking there.
e2e_move 200 300
shot king_start
e2e_move 450 100
e2e_move 500 100
shot king_right
e2e_check "the pointer on the right turns the king" other_area "$SHOTS/king_start.png" "$SHOTS/king_right.png" $KING
e2e_key F2
shot king_dealt
e2e_check "a deal with the pointer on the right leaves him looking right" \
    same_area "$SHOTS/king_right.png" "$SHOTS/king_dealt.png" $KING
e2e_move 200 100
e2e_move 100 100
shot king_left
e2e_check "and he turns left when the pointer goes left" same_area "$SHOTS/king_start.png" "$SHOTS/king_left.png" $KING

# The date tip, shown while the pointer rests on the clock, left behind while
# the Help dialog is open, gone once it closes.
e2e_move 300 450
shot tip_before
e2e_move 598 505
shot tip_shown
e2e_check "the tip shows on the clock" other_area "$SHOTS/tip_before.png" "$SHOTS/tip_shown.png" $TIP
e2e_key F1
e2e_move 300 450
e2e_key Escape
shot tip_after_dialog
e2e_check "the tip goes when the dialog closes" same_area "$SHOTS/tip_before.png" "$SHOTS/tip_after_dialog.png" $TIP

# A peek at a covered card of column 4, under the Help dialog: F1 while the
# right button is held, then the release.
e2e_move 285 187
shot peek_table
e2e_key F1
shot help_plain
e2e_key Escape
right_down
shot peek_shown
e2e_check "the right button shows the covered card" other_area "$SHOTS/peek_table.png" "$SHOTS/peek_shown.png" 71x96+249+178
key_holding_button F1
right_up
shot peek_help
e2e_check "the release paints nothing over the Help dialog" same_area "$SHOTS/help_plain.png" "$SHOTS/peek_help.png" $HELP
e2e_key Escape
shot peek_help_closed
e2e_check "the table under the Help dialog was the real one" \
    same_area "$SHOTS/peek_table.png" "$SHOTS/peek_help_closed.png" $TABLE_AREA

# The same in column 1 under the Game menu, opened by Alt+G.
e2e_move 47 187
shot peek_table_1
e2e_chord alt g
shot menu_plain
e2e_key Escape
right_down
e2e_chord alt g
right_up
shot peek_menu
e2e_check "the peeked column is back below the menu" same_area "$SHOTS/peek_table_1.png" "$SHOTS/peek_menu.png" 71x21+12+294
e2e_check "the release paints nothing over the Game menu" same_area "$SHOTS/menu_plain.png" "$SHOTS/peek_menu.png" $GAME_MENU
e2e_key Escape
shot peek_menu_closed
e2e_check "the table under the Game menu was the real one" \
    same_area "$SHOTS/peek_table_1.png" "$SHOTS/peek_menu_closed.png" $TABLE_AREA

# The Help dialog dragged low, its lower part over the status bar: the next
# minute shows on the clock at once and stays when the dialog closes.
e2e_move 300 300
e2e_key F1
e2e_move 250 58
xdotool mousedown 1
for i in 1 2 3 4 5 6 7 8 9 10; do e2e_move $((250 + 6 * i)) $((58 + 10 * i)); done
xdotool mouseup 1
e2e_move 400 300
shot clock_low_dialog
e2e_check "the dialog was dragged low" other_area "$SHOTS/help_plain.png" "$SHOTS/clock_low_dialog.png" 20x20+560+470
sleep $((61 - 10#$(date +%S)))
shot clock_next_minute
e2e_check "the clock runs while the dialog lies low" \
    other_area "$SHOTS/clock_low_dialog.png" "$SHOTS/clock_next_minute.png" $CLOCK
e2e_key Escape
shot clock_dialog_closed
e2e_check "closing the dialog keeps the new minute" \
    same_area "$SHOTS/clock_next_minute.png" "$SHOTS/clock_dialog_closed.png" $CLOCK

# Alt+X with a game running asks first; Yes leaves.
e2e_move 300 450
e2e_chord alt x
e2e_click 357 272
e2e_wait_exit
e2e_check "Yes leaves with exit code 0" test "$GAME_RC" = 0

for f in "$SHOTS"/*.png; do convert "$f" -crop 648x520+0+0 +repage "$f"; done
e2e_finish
