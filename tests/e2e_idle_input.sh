#!/usr/bin/env bash
# The idle loop sleeps between passes until input wakes it: on the real
# binary, each left alone first so that its loop is asleep, a click shorter
# than a pass opens the Game menu every time, a key deals, Alt+X, the
# desktop's close button (tests/tools/wm_delete.c) and SIGTERM end it.
# Screenshots are kept in <build>/e2e_idle_input/.
GAME=$(readlink -f "$1"); BUILD=$(readlink -f "$2")
. "$(dirname "$0")/e2e_lib.sh"
WM_DELETE="$BUILD/tests/wm_delete"
SHOTS="$BUILD/e2e_idle_input"
mkdir -p "$SHOTS"
e2e_start_xvfb
WORK=$(mktemp -d)
trap 'e2e_cleanup; rm -rf "$WORK"' EXIT

# The plain window: the Game title, the menu it drops, the dealt columns.
TITLE_X=30; TITLE_Y=8
MENU=150x150+10+25
COLUMNS=640x200+4+130
area_count() {
    convert "$SHOTS/$1.png" -crop "$3" +repage "$WORK/a.png"
    convert "$SHOTS/$2.png" -crop "$3" +repage "$WORK/b.png"
    compare -metric AE "$WORK/a.png" "$WORK/b.png" null: 2>&1
}
same_area() { [ "$(area_count "$@")" = 0 ]; }
other_area() { [ "$(area_count "$@")" != 0 ]; }
shot() { e2e_shot_named "$1" 0.3; }
# Long enough for the loop to have gone back to its longest sleep.
asleep() { sleep 0.5; }
start() { e2e_start_game "$WORK" && e2e_move 400 400 && asleep; }
gone_with_0() { e2e_wait_exit && test "$GAME_RC" = 0; }

e2e_check "the window opens" start
shot idle

# A press and release a millisecond apart, far shorter than the sleep.
e2e_move $TITLE_X $TITLE_Y
asleep
shot on_title
opened=0
for i in 1 2 3 4 5; do
    asleep
    xdotool click 1
    shot "quick_click_$i"
    other_area on_title "quick_click_$i" $MENU && opened=$((opened + 1))
    e2e_key Escape
    shot "menu_closed_$i"
    same_area on_title "menu_closed_$i" $MENU || echo "  the menu did not close after click $i"
done
e2e_check "each of 5 quick clicks after a sleep opens the Game menu (opened $opened)" test $opened = 5

# A key tapped after a sleep: F2 deals.
e2e_move 400 400
asleep
xdotool key F2
shot dealt
e2e_check "a key after a sleep: F2 deals" other_area idle dealt $COLUMNS

# Alt+X after a sleep ends it (the deal is left running, as Alt+X leaves it).
asleep
e2e_chord alt x
e2e_check "Alt+X after a sleep ends the program with exit code 0" gone_with_0

# The desktop's close button after a sleep, no game running: the end at once.
e2e_check "the window opens again" start
"$WM_DELETE" "$WIN"
e2e_check "the close button after a sleep ends the program with exit code 0" gone_with_0

# SIGTERM after a sleep.
e2e_check "the window opens a third time" start
kill -TERM $GAME_PID
e2e_check "SIGTERM after a sleep ends the program with exit code 0" gone_with_0

e2e_finish
