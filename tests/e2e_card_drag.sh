#!/usr/bin/env bash
# Cards dragged and double-clicked in the real window (no bars), game 1:
# a drag into a free cell, a double-click parking a card that then lets the
# aces go home, drags to no target, off the window and ended by Esc sliding
# the card back, and a fast flick; the table afterwards is the same picture
# as before. Screenshots are kept in <build>/e2e_card_drag/.
GAME=$1; BUILD=$2
. "$(dirname "$0")/e2e_lib.sh"
e2e_start_xvfb

SHOTS=$BUILD/e2e_card_drag
mkdir -p "$SHOTS"
WORK=$(mktemp -d)
trap 'rm -rf "$WORK"; e2e_cleanup' EXIT

e2e_check "game window opens" e2e_start_game "$WORK"

pixel_is() { e2e_pixel_is "$@"; }
card_at() { pixel_is "$1" "$2" "$3" $WHITE; }
GREEN=0,120,0; WHITE=255,255,255
CELL_Y=71
REST_X=600; REST_Y=480
TABLE_AREA=648x520+0+0
rest() { e2e_move $REST_X $REST_Y; sleep 0.6; }
same_table() {
    local n
    convert "$1" -crop $TABLE_AREA +repage "$WORK/a.png"
    convert "$2" -crop $TABLE_AREA +repage "$WORK/b.png"
    n=$(compare -metric AE "$WORK/a.png" "$WORK/b.png" null: 2>&1)
    [ "$n" = 0 ] || echo "  $n pixels differ"
    [ "$n" = 0 ]
}
# Press at $1,$2 and hold; move through the points that follow, 50 ms apart.
press_and_move() {
    e2e_move "$1" "$2"
    xdotool mousedown 1
    sleep 0.05
    shift 2
    while [ $# -ge 2 ]; do
        xdotool mousemove "$1" "$2"
        sleep 0.05
        shift 2
    done
}
release() { xdotool mouseup 1; sleep 0.3; }

# Game 1 through Select Game: F3, the number, OK.
e2e_move 300 300
e2e_key F3
e2e_key 1
e2e_click $((285 + 75)) $((215 + 137))
rest
e2e_shot "$SHOTS/dealt.png"
e2e_check "game 1 dealt" card_at "$SHOTS/dealt.png" 40 140

# The three of diamonds (column 6, six cards) dragged into free cell 0.
X6=$(e2e_col_x 6)
press_and_move "$X6" "$(e2e_card_y 6)" $((X6 - 40)) 250 $((X6 - 150)) 180 200 120 80 90 40 $CELL_Y 38 $((CELL_Y + 1))
e2e_shot "$SHOTS/held.png"
e2e_check "the held card shows over the table" card_at "$SHOTS/held.png" 38 $((CELL_Y + 30))
e2e_check "its place shows the card it uncovered" pixel_is "$SHOTS/held.png" "$X6" $((133 + 90 + 90)) $GREEN
release
rest
e2e_shot "$SHOTS/dragged.png"
e2e_check "three of diamonds in free cell 0" card_at "$SHOTS/dragged.png" 12 60
e2e_check "column 6 one card shorter" pixel_is "$SHOTS/dragged.png" "$X6" $((133 + 90 + 90)) $GREEN

# A double-click on the two of clubs parks it in free cell 1; the aces and
# the two of spades then go home by themselves.
e2e_move "$X6" "$(e2e_card_y 5)"
xdotool click --repeat 2 --delay 120 1
sleep 1.5
rest
e2e_shot "$SHOTS/double_click.png"
e2e_check "clubs home" card_at "$SHOTS/double_click.png" $((357 + 8)) 60
e2e_check "spades home" card_at "$SHOTS/double_click.png" $((429 + 8)) 60
e2e_check "free cell 1 empty again" pixel_is "$SHOTS/double_click.png" $((76 + 36)) 100 $GREEN
e2e_check "column 6 down to two cards" pixel_is "$SHOTS/double_click.png" "$X6" $((133 + 18 + 120)) $GREEN

# Drags that end nowhere: the card slides back and the table is as before.
Y6=$(e2e_card_y 2)
press_and_move "$X6" "$Y6" $((X6 + 10)) $((Y6 + 20)) 300 400 250 470
release
rest
e2e_shot "$SHOTS/no_target.png"
e2e_check "dropped on the bare table: back in place" same_table "$SHOTS/double_click.png" "$SHOTS/no_target.png"

press_and_move "$X6" "$Y6" $((X6 + 10)) $((Y6 + 10)) 500 300 640 300 700 300 900 320
release
rest
e2e_shot "$SHOTS/off_window.png"
e2e_check "off the window: back in place" same_table "$SHOTS/double_click.png" "$SHOTS/off_window.png"

# Held over free cell 2, where it may go, and Esc.
# (xdotool's --clearmodifiers would let go of the held button for the key.)
press_and_move "$X6" "$Y6" $((X6 - 10)) $((Y6 - 20)) 200 150 184 $CELL_Y
xdotool key Escape
sleep 0.3
release
rest
e2e_shot "$SHOTS/esc.png"
e2e_check "Esc: back in place" same_table "$SHOTS/double_click.png" "$SHOTS/esc.png"

# A fast flick: big jumps with no pause, then let go on no target.
e2e_move "$X6" "$Y6"
xdotool mousedown 1
sleep 0.05
for p in "$((X6 + 8)) $Y6" "600 500" "20 30" "630 140" "10 500" "320 260" "560 40"; do
    xdotool mousemove $p
done
sleep 0.1
e2e_shot "$SHOTS/flick.png"
release
rest
e2e_shot "$SHOTS/after_flick.png"
e2e_check "after the flick: table whole" same_table "$SHOTS/double_click.png" "$SHOTS/after_flick.png"

e2e_finish
