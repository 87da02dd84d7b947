#!/usr/bin/env bash
# The real game in its 648x520 window, first with the title and status bar:
# information dialogs dragged by their title bar with real pointer input,
# held below the menu bar and above the status bar, closed at their new
# place, and the table whole afterwards; then the plain window's clamps (top
# at 20, and at 500 against the window's bottom edge).
# Screenshots are kept in <build>/e2e_drag/ for looking at.
GAME=$(readlink -f "$1"); BUILD=$(readlink -f "$2")
. "$(dirname "$0")/e2e_lib.sh"
e2e_start_xvfb

SHOTS=$BUILD/e2e_drag
mkdir -p "$SHOTS"
WORK=$(mktemp -d)


e2e_settings_with_bars "$WORK"
e2e_check "game window opens" e2e_start_game "$WORK"

pixel_is() { e2e_pixel_is "$@"; }
NAVY=0,0,127
# The window above the status bar, whose clock may tick between two shots.
TABLE_AREA=648x490+0+0
same_area() {
    local n
    convert "$1" -crop "$3" +repage "$WORK/a.png"
    convert "$2" -crop "$3" +repage "$WORK/b.png"
    n=$(compare -metric AE "$WORK/a.png" "$WORK/b.png" null: 2>&1)
    [ "$n" = 0 ] || echo "  $n pixels differ in $3"
    [ "$n" = 0 ]
}
rest_pointer() { e2e_move 600 450; sleep 0.2; }

# Help menu items: Help, Credits, About Tarnivelo, About Author.
open_info() {
    local y
    case $1 in help) y=58 ;; credits) y=84 ;; about) y=104 ;; author) y=124 ;; esac
    e2e_move 75 36
    e2e_click 75 36
    e2e_move 150 "$y"
    e2e_click 150 "$y"
    rest_pointer
}
# Press at $1,$2, move through the points that follow, release.
drag() {
    e2e_move "$1" "$2"
    xdotool mousedown 1
    sleep 0.05
    shift 2
    while [ $# -ge 2 ]; do
        xdotool mousemove "$1" "$2"
        sleep 0.05
        shift 2
    done
    xdotool mouseup 1
    sleep 0.2
}

# A game on the table to drag over: New Game from the Game menu (tried again
# if the window was not yet taking clicks).
cards_shown() { test "$(e2e_pixel "$1" 60 165)" = 255,255,255; }
for _ in 1 2 3; do
    e2e_move 30 36
    e2e_click 30 36
    e2e_move 60 58
    e2e_click 60 58
    rest_pointer
    e2e_shot "$SHOTS/table.png"
    cards_shown "$SHOTS/table.png" && break
    sleep 0.5
done
e2e_check "a game is dealt" cards_shown "$SHOTS/table.png"

# Each information dialog where it opens, closed by its close box.
for d in help:14:48:620 credits:190:125:412 about:190:125:380 author:190:125:420; do
    IFS=: read -r name x y w <<<"$d"
    open_info "$name"
    e2e_shot "$SHOTS/$name.png"
    e2e_check "$name: title bar at ($x, $y)" pixel_is "$SHOTS/$name.png" $((x + w - 40)) $((y + 10)) $NAVY
    e2e_click $((x + w - 12)) $((y + 12))
    rest_pointer
    e2e_shot "$SHOTS/$name-closed.png"
    e2e_check "$name: closing puts the table back" same_area "$SHOTS/table.png" "$SHOTS/$name-closed.png" $TABLE_AREA
done

# Credits dragged by the middle of its title bar, 40 right and 100 down.
open_info credits
drag 290 135  295 138  305 150  320 170  300 190  330 235
e2e_shot "$SHOTS/credits-dragged.png"
e2e_check "dragged: title bar at its new place" pixel_is "$SHOTS/credits-dragged.png" 560 235 $NAVY
e2e_check "dragged: the table shows where it was" same_area "$SHOTS/table.png" "$SHOTS/credits-dragged.png" 648x100+0+125
e2e_check "dragged: the table left of it" same_area "$SHOTS/table.png" "$SHOTS/credits-dragged.png" 40x390+190+125
e2e_click 630 237
rest_pointer
e2e_shot "$SHOTS/credits-dragged-closed.png"
e2e_check "dragged: its close box works at the new place, table whole" same_area "$SHOTS/table.png" "$SHOTS/credits-dragged-closed.png" $TABLE_AREA

# Held right of the close box, where the pointer hangs over the edge.
open_info about
drag 568 135  572 138  580 150  590 160  600 180
e2e_shot "$SHOTS/about-dragged.png"
e2e_check "held at the edge: title bar moved" pixel_is "$SHOTS/about-dragged.png" 500 180 $NAVY
e2e_click $((190 + 32 + 380 - 12)) $((125 + 45 + 12))
rest_pointer
e2e_shot "$SHOTS/about-dragged-closed.png"
e2e_check "held at the edge: no trace of the pointer" same_area "$SHOTS/table.png" "$SHOTS/about-dragged-closed.png" $TABLE_AREA

# Dragged far up: the title bar stops just under the menu bar (top at 47).
open_info author
drag 290 135  290 100  290 60  290 20  290 5
e2e_shot "$SHOTS/author-top.png"
e2e_check "held below the menu bar: title bar at y 50" pixel_is "$SHOTS/author-top.png" 560 50 $NAVY
e2e_check "held below the menu bar: menu bar untouched" same_area "$SHOTS/table.png" "$SHOTS/author-top.png" 648x47+0+0
e2e_click $((190 + 420 - 12)) $((47 + 12))
rest_pointer
e2e_shot "$SHOTS/author-top-closed.png"
e2e_check "held below the menu bar: table whole after closing" same_area "$SHOTS/table.png" "$SHOTS/author-top-closed.png" $TABLE_AREA

# A dialog's top edge at row $2: its white outline there, the title bar's
# navy three rows down (column 560 crosses the About Author title bar).
top_at() { pixel_is "$1" 560 "$2" 255,255,255 && pixel_is "$1" 560 $(($2 + 3)) $NAVY; }
e2e_check "held below the menu bar: its top edge at 47" top_at "$SHOTS/author-top.png" 47

# Dragged far down: the title bar stops above the status bar (top at 492),
# the top 20 rows above it at 472; nothing is drawn over the status bar.
open_info author
drag 290 135  290 250  290 400  290 480  290 515
e2e_shot "$SHOTS/author-bottom.png"
e2e_check "held above the status bar: its top edge at 472" top_at "$SHOTS/author-bottom.png" 472
# The table shot has the pointer resting at (600, 450); this one has it
# where the drag held it, (290, 482), over the status bar's top rows.
above_untouched() {
    same_area "$SHOTS/$1" "$SHOTS/$2" 648x450+0+0 && same_area "$SHOTS/$1" "$SHOTS/$2" 595x$(($3 - 450))+0+450
}
e2e_check "held above the status bar: the table above it untouched" above_untouched table.png author-bottom.png 472
# The clock's box starts at x 565 and may tick between the two shots.
status_untouched() {
    same_area "$SHOTS/table.png" "$SHOTS/author-bottom.png" 285x28+0+492 &&
        same_area "$SHOTS/table.png" "$SHOTS/author-bottom.png" 255x28+305+492
}
e2e_check "held above the status bar: the status bar untouched" status_untouched
e2e_click $((190 + 420 - 12)) $((472 + 12))
rest_pointer
e2e_shot "$SHOTS/author-bottom-closed.png"
e2e_check "held above the status bar: table whole after closing" same_area "$SHOTS/table.png" "$SHOTS/author-bottom-closed.png" $TABLE_AREA

e2e_chord alt x
e2e_wait_exit

# --- The plain window: no title bar, the menu bar at the top ---------------
e2e_write_settings "$WORK" 1 0 0 0 0 0 -1 1 0 0 0 1 10
e2e_check "plain window opens" e2e_start_game "$WORK"
for _ in 1 2 3; do
    e2e_move 30 9
    e2e_click 30 9
    e2e_move 60 31
    e2e_click 60 31
    rest_pointer
    e2e_shot "$SHOTS/plain-table.png"
    test "$(e2e_pixel "$SHOTS/plain-table.png" 60 138)" = 255,255,255 && break
    sleep 0.5
done
e2e_check "plain: a game is dealt" test "$(e2e_pixel "$SHOTS/plain-table.png" 60 138)" = 255,255,255
plain_author() {
    e2e_move 75 9
    e2e_click 75 9
    e2e_move 150 97
    e2e_click 150 97
    rest_pointer
}

# Up against the top: the dialog's top stays at 20, under the menu bar.
plain_author
e2e_shot "$SHOTS/plain-author.png"
e2e_check "plain: About Author opens at (190, 125)" top_at "$SHOTS/plain-author.png" 125
drag 290 135  290 90  290 40  290 10  290 0
e2e_shot "$SHOTS/plain-author-top.png"
e2e_check "plain, held below the menu bar: its top edge at 20" top_at "$SHOTS/plain-author-top.png" 20
e2e_check "plain, held below the menu bar: menu bar untouched" same_area "$SHOTS/plain-table.png" "$SHOTS/plain-author-top.png" 648x20+0+0
e2e_click $((190 + 420 - 12)) $((20 + 12))
rest_pointer
e2e_shot "$SHOTS/plain-author-top-closed.png"
e2e_check "plain, held below the menu bar: table whole after closing" same_area "$SHOTS/plain-table.png" "$SHOTS/plain-author-top-closed.png" 648x520+0+0

# Down against the window's bottom edge: the top stops at 500, the title
# bar's upper 20 rows still in the window.
plain_author
drag 290 135  290 250  290 400  290 500  290 515
e2e_shot "$SHOTS/plain-author-bottom.png"
e2e_check "plain, held at the bottom: its top edge at 500" top_at "$SHOTS/plain-author-bottom.png" 500
e2e_check "plain, held at the bottom: the table above it untouched" above_untouched plain-table.png plain-author-bottom.png 500
e2e_click $((190 + 420 - 12)) $((500 + 12))
rest_pointer
e2e_shot "$SHOTS/plain-author-bottom-closed.png"
e2e_check "plain, held at the bottom: its close box works there, table whole" same_area "$SHOTS/plain-table.png" "$SHOTS/plain-author-bottom-closed.png" 648x520+0+0

e2e_chord alt x
e2e_wait_exit
rm -rf "$WORK"
e2e_finish
