#!/usr/bin/env bash
# The dead-end warning on the real window: F3, 11982 (lost from the start),
# OK, and the menu bar says "No way to win from here" left of the game
# number; the Options check box takes it away, and a restart keeps it off
# (tarnivelo.cfg). Screenshots are kept in <build>/e2e_dead_end/.
GAME=$(readlink -f "$1"); BUILD=$(readlink -f "$2")
. "$(dirname "$0")/e2e_lib.sh"
SHOTS="$BUILD/e2e_dead_end"
mkdir -p "$SHOTS"
rm -f "$SHOTS"/*.png
e2e_start_xvfb
WORK=$(mktemp -d)
trap 'e2e_cleanup; rm -rf "$WORK"' EXIT

REST_X=620; REST_Y=500
rest_pointer() { e2e_move $REST_X $REST_Y; }
shot() { e2e_shot_named "$1" 0.2; }
start() { e2e_start_game "$WORK" && rest_pointer; }

# The plain window: the menu bar is y 0-18, the game number starts at x 548;
# the warning ends 12 pixels before it.
LABEL="151x15+385+3"      # where "No way to win from here" stands
BEFORE="90x15+290+3"      # left of it, where only the undo hint would go
black_in() { convert "$SHOTS/$1.png" -crop "$2" +repage -fill white +opaque black -fill black -opaque black \
               -negate -format "%[fx:int(w*h*mean+0.5)]" info:; }
grey_elsewhere() { test "$(convert "$SHOTS/$1.png" -crop "$2" +repage -unique-colors txt:- | tail -n +2 | wc -l)" = 1; }

wait_for_label() {
    local name=$1 i
    for i in $(seq 1 25); do
        shot "$name"
        [ "$(black_in "$name" "$LABEL")" -gt 100 ] && return 0
        sleep 0.2
    done
    return 1
}

e2e_check "the window opens" start
e2e_select_game 11982
e2e_check "11982: the warning appears" wait_for_label lost
e2e_check "the label's ink is the text's" test "$(black_in lost "$LABEL")" -gt 300
e2e_check "nothing left of the text (no undo to offer)" grey_elsewhere lost "$BEFORE"
e2e_check "the game number still reads beside it" test "$(black_in lost 70x15+548+3)" -gt 100
convert "$SHOTS/lost.png" -crop 648x22+0+0 +repage -scale 200% "$SHOTS/lost_menu_bar.png"

# Options: the warning's check box.
e2e_key F5
shot options
e2e_check "F5: the Options dialog, warning ticked" test "$(black_in options 9x9+317+358)" -gt 5
e2e_click 400 361
rest_pointer
shot unticked
e2e_check "the box unticks" test "$(black_in unticked 9x9+317+358)" -eq 0
e2e_check "the warning goes" test "$(black_in unticked "$LABEL")" -eq 0
e2e_key Escape
e2e_check "the choice is written to tarnivelo.cfg" grep -q "warn_unwinnable = 0" "$WORK/tarnivelo.cfg"

e2e_quit_game
e2e_check "restart" start
e2e_select_game 11982
sleep 2
shot off_after_restart
e2e_check "after the restart the warning stays off" test "$(black_in off_after_restart "$LABEL")" -eq 0
e2e_check "nothing damaged was reported" bash -c "! grep -q 'DAMAGED\|COULD NOT' '$WORK/out.txt'"
e2e_quit_game
e2e_check "the game exits cleanly" test "$GAME_RC" = 0

e2e_finish
