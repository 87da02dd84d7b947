#!/usr/bin/env bash
# The desktop's close button on the real binary: a WM_DELETE_WINDOW message
# sent as a window manager sends it (tests/tools/wm_delete.c) ends the game
# without a game, asks the quit confirmation with one, and is ignored over an
# open dialog. The window's title and X class name the game.
GAME=$(readlink -f "$1"); BUILD=$(readlink -f "$2")
. "$(dirname "$0")/e2e_lib.sh"
HELPER="$BUILD/tests/e2e_helper"
WM_DELETE="$BUILD/tests/wm_delete"
SHOTS="$BUILD/e2e_close_button"
mkdir -p "$SHOTS"
e2e_start_xvfb
WORK=$(mktemp -d)
trap 'e2e_cleanup; rm -rf "$WORK"' EXIT

NAVY=0,0,127
REST_X=600; REST_Y=500
start() { e2e_start_game "$WORK" && e2e_move $REST_X $REST_Y; }
desktop_close() { "$WM_DELETE" "$WIN" && sleep 0.4; }
shot() { sleep 0.3; e2e_shot "$SHOTS/$1.png"; }
# The navy title bar of the quit confirmation (the dialog at 240,190 320x110).
asks() { test "$(e2e_pixel "$SHOTS/$1.png" 440 195)" = $NAVY; }
running() { kill -0 $GAME_PID 2>/dev/null; }
not() { ! "$@"; }
fields() { "$HELPER" settings "$WORK/setastat.fyl" 2>/dev/null | head -n 1; }
field() { fields | awk -v n=$(($1 + 1)) '{ print $n }'; }
prop() { xprop -id "$WIN" "$1" 2>&1; }

# --- The window as the desktop sees it (the default plain window) ----------
e2e_check "the window opens" start
e2e_check "WM_NAME is the game's name" test "$(prop WM_NAME)" = 'WM_NAME(STRING) = "Tarnivelo"'
e2e_check "WM_CLASS names the game" test "$(prop WM_CLASS)" = 'WM_CLASS(STRING) = "tarnivelo", "Tarnivelo"'
e2e_check "the window takes the close message" sh -c "xprop -id $WIN WM_PROTOCOLS | grep -q WM_DELETE_WINDOW"

# --- No game: the close button ends the program at once ----------------------
before=$(fields)
desktop_close
e2e_wait_exit
e2e_check "no game: the close button ends it, exit code 0" test "$GAME_RC" = 0
e2e_check "no game: nothing counted" test "$(fields)" = "$before"

# --- A game: the quit confirmation; No keeps playing; Yes leaves -------------
e2e_check "the window opens again" start
e2e_key F2
lost=$(field 2)
desktop_close
shot game_close
e2e_check "a game: the close button asks the quit confirmation" asks game_close
e2e_check "a game: still running while it asks" running
desktop_close      # a second press over the open question
shot game_close_again
e2e_check "over the open question: the program runs on" running
e2e_check "over the open question: the question stays" asks game_close_again
e2e_click 442 272  # No
e2e_move $REST_X $REST_Y
sleep 0.3          # the second press must not come back now
shot after_no
e2e_check "No: the question closes, not asked again" not asks after_no
e2e_check "No: the program runs on" running
e2e_check "No: nothing counted" test "$(field 2)" = "$lost"
desktop_close
shot game_close_yes
e2e_check "asked again at the next press" asks game_close_yes
e2e_click 357 272  # Yes
e2e_wait_exit
e2e_check "Yes: the program ends with exit code 0" test "$GAME_RC" = 0
e2e_check "Yes: the game counted as lost" test "$(field 0) $(field 2)" = "1 $((lost + 1))"

e2e_finish
