#!/usr/bin/env bash
# The Options dialog's finish box and zoom row on the real window: clicks
# untick "Finish the game by itself" and move the zoom choice, tarnivelo.cfg
# keeps them, and a restart shows them as left. Screenshots are kept in
# <build>/e2e_options/.
GAME=$(readlink -f "$1"); BUILD=$(readlink -f "$2")
. "$(dirname "$0")/e2e_lib.sh"
SHOTS="$BUILD/e2e_options"
mkdir -p "$SHOTS"
rm -f "$SHOTS"/*.png
e2e_start_xvfb
WORK=$(mktemp -d)
trap 'e2e_cleanup; rm -rf "$WORK"' EXIT

rest_pointer() { e2e_move 620 500; }
shot() { e2e_shot_named "$1" 0.2; }
start() { e2e_start_game "$WORK" && rest_pointer; }
black_in() { convert "$SHOTS/$1.png" -crop "$2" +repage -fill white +opaque black -fill black -opaque black \
               -negate -format "%[fx:int(w*h*mean+0.5)]" info:; }

# The dialog stands at (300, 200): the finish box at (315, 376), the zoom
# row's Auto at (362, 396) and 1x at (422, 396); a radio's dot is 5 in.
FINISH_TICK="9x9+317+378"
AUTO_DOT="3x3+366+400"
ONE_DOT="3x3+426+400"
cfg() { cat "$WORK/tarnivelo.cfg" 2>/dev/null; }

e2e_check "start" start
e2e_key F5
shot opened
e2e_check "finish box ticked at first" test "$(black_in opened $FINISH_TICK)" -gt 5
e2e_check "zoom: Auto chosen at first" test "$(black_in opened $AUTO_DOT)" -gt 0
e2e_check "zoom: 1x not chosen" test "$(black_in opened $ONE_DOT)" -eq 0

e2e_click 400 381
rest_pointer
shot unticked
e2e_check "a click on its label unticks it" test "$(black_in unticked $FINISH_TICK)" -eq 0
e2e_check "written at once" bash -c "grep -q 'finish_by_itself = 0' '$WORK/tarnivelo.cfg'"

e2e_click 440 402
rest_pointer
shot one
e2e_check "1x chosen" test "$(black_in one $ONE_DOT)" -gt 0
e2e_check "Auto no longer" test "$(black_in one $AUTO_DOT)" -eq 0
e2e_check "the zoom is written" bash -c "! grep -q 'zoom = auto' '$WORK/tarnivelo.cfg'"
e2e_click 368 402
rest_pointer
shot auto
e2e_check "Auto chosen again" test "$(black_in auto $AUTO_DOT)" -gt 0
e2e_check "zoom = auto written" bash -c "grep -q 'zoom = auto' '$WORK/tarnivelo.cfg'"
e2e_key Escape
e2e_quit_game

e2e_check "restart" start
e2e_key F5
shot after_restart
e2e_check "after the restart the box stays unticked" test "$(black_in after_restart $FINISH_TICK)" -eq 0
e2e_check "and Auto stays chosen" test "$(black_in after_restart $AUTO_DOT)" -gt 0
e2e_check "nothing damaged was reported" bash -c "! grep -q 'DAMAGED\|COULD NOT' '$WORK/out.txt'"
e2e_key Escape
e2e_quit_game
e2e_check "the game exits cleanly" test "$GAME_RC" = 0

e2e_finish
