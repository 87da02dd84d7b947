#!/usr/bin/env bash
# The desktop's close button on the real binary: a WM_DELETE_WINDOW message
# sent as a window manager sends it (tests/tools/wm_delete.c) ends the game
# without a game and asks the quit confirmation with one; over the question it
# answers No; over any other dialog it closes the dialog (Options saving what
# was typed) and then acts the same; during a card's flight or a drag it waits
# until the card has landed. The window's title and X class name the game.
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
shot() { e2e_shot_named "$1" 0.3; }
# The navy title bar of the quit confirmation (the dialog at 240,190 320x110).
asks() { test "$(e2e_pixel "$SHOTS/$1.png" 440 195)" = $NAVY; }
running() { kill -0 $GAME_PID 2>/dev/null; }
not() { ! "$@"; }
field() { e2e_stats_line "$WORK" | awk -v n=$(($1 + 1)) '{ print $n }'; }
prop() { xprop -id "$WIN" "$1" 2>&1; }

# --- The window as the desktop sees it (the default plain window) ----------
e2e_check "the window opens" start
e2e_check "WM_NAME is the game's name" test "$(prop WM_NAME)" = 'WM_NAME(STRING) = "Tarnivelo"'
e2e_check "WM_CLASS names the game" test "$(prop WM_CLASS)" = 'WM_CLASS(STRING) = "tarnivelo", "Tarnivelo"'
e2e_check "the window takes the close message" sh -c "xprop -id $WIN WM_PROTOCOLS | grep -q WM_DELETE_WINDOW"

# --- No game: the close button ends the program at once ----------------------
before=$(e2e_stats_line "$WORK")
desktop_close
e2e_wait_exit
e2e_check "no game: the close button ends it, exit code 0" test "$GAME_RC" = 0
e2e_check "no game: nothing counted" test "$(e2e_stats_line "$WORK")" = "$before"

# --- A game: the quit confirmation; No keeps playing; Yes leaves -------------
e2e_check "the window opens again" start
e2e_key F2
lost=$(field 2)
desktop_close
shot game_close
e2e_check "a game: the close button asks the quit confirmation" asks game_close
e2e_check "a game: still running while it asks" running
desktop_close      # a second press over the open question: its close box, No
shot game_close_again
e2e_check "over the open question: the program runs on" running
e2e_check "over the open question: it closes as No" not asks game_close_again
e2e_check "over the open question: nothing counted" test "$(field 2)" = "$lost"
desktop_close
shot game_close_no
e2e_check "asked again" asks game_close_no
e2e_click 442 272  # No
e2e_move $REST_X $REST_Y
sleep 0.3          # the press must not come back now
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

# --- Over each dialog: it closes, then the question or the end ---------------
GREEN=0,120,0
same_table() {
    local n
    convert "$SHOTS/$1.png" -crop 648x520+0+0 +repage "$WORK/a.png"
    convert "$SHOTS/$2.png" -crop 648x520+0+0 +repage "$WORK/b.png"
    n=$(compare -metric AE "$WORK/a.png" "$WORK/b.png" null: 2>&1)
    [ "$n" = 0 ] || echo "  $n pixels differ"
    [ "$n" = 0 ]
}
open_dialog() {
    case $1 in
    help) e2e_key F1 ;;
    statistics) e2e_key F4 ;;
    options) e2e_key F5 ;;
    select) e2e_key F3 ;;
    credits) e2e_chord alt h; e2e_key c ;;
    esac
    e2e_move $REST_X $REST_Y
}
# The Help dialog's title bar, the other dialogs' bodies: not the table.
dialog_shows() { ! same_table "$1" "$2" >/dev/null; }

for d in help statistics options credits; do
    e2e_check "$d with a game: the window opens" start
    e2e_key F2
    shot "${d}_game_before"
    open_dialog $d
    shot "${d}_game_open"
    e2e_check "$d with a game: the dialog shows" dialog_shows "${d}_game_before" "${d}_game_open"
    desktop_close
    shot "${d}_game_close"
    e2e_check "$d with a game: the quit confirmation" asks "${d}_game_close"
    e2e_click 442 272  # No
    e2e_move $REST_X $REST_Y
    shot "${d}_game_no"
    e2e_check "$d with a game: after No the table alone, as before" same_table "${d}_game_before" "${d}_game_no"
    e2e_chord alt x
    e2e_wait_exit
done

for d in help statistics options select credits; do
    e2e_check "$d, no game: the window opens" start
    open_dialog $d
    if [ $d = options ]; then
        # A speed typed into the box, kept as the close box keeps it.
        for _ in 1 2 3; do e2e_key BackSpace; done
        e2e_key 7
    fi
    shot "${d}_open"
    desktop_close
    e2e_wait_exit
    e2e_check "$d, no game: the close button ends it, exit code 0" test "$GAME_RC" = 0
    [ $d = options ] && e2e_check "options, no game: the typed speed was saved" test "$(field 12)" = 7
done

# --- During a card's flight and during a drag --------------------------------
# A slow animation: two pixels a step. Fields as e2e_write_settings takes them.
e2e_write_settings "$WORK" 1 0 0 0 0 0 -1 1 0 0 0 1 2
e2e_check "slow animation: the window opens" start
e2e_move 300 300
e2e_key F3
e2e_key 1
e2e_click $((285 + 75)) $((215 + 137))
e2e_move $REST_X $REST_Y
sleep 0.3
read -r sx sy tx ty after < <("$HELPER" solve 1 N | head -n 1)
e2e_click "$sx" "$sy"
e2e_move $((tx - 3)) $((ty - 3))
e2e_move "$tx" "$ty"
xdotool mousedown 1 sleep 0.05 mouseup 1
sleep 0.1
"$WM_DELETE" "$WIN"
sleep 0.1
shot flight
e2e_check "during the flight: no question yet" not asks flight
# The flight and the cards that then go home take a few seconds.
for _ in $(seq 1 30); do
    shot after_flight
    asks after_flight && break
    sleep 0.5
done
e2e_check "after the flight: the question" asks after_flight
e2e_click 442 272  # No
e2e_move $REST_X $REST_Y
# Hold the last card of column 1 away from its place, then the close button.
N1=$(echo "$after" | sed 's/|.*//; s/^c1=//' | tr ',' '\n' | grep -c .)
X1=$((12 + 35)); Y1=$((133 + 18 * (N1 - 1) + 80))
e2e_move $X1 $Y1
xdotool mousedown 1
sleep 0.05
for p in "$((X1 + 10)) $((Y1 + 10))" "300 420" "320 440"; do xdotool mousemove $p; sleep 0.05; done
"$WM_DELETE" "$WIN"
sleep 0.5
shot drag_held
e2e_check "during a drag: no question over the held card" not asks drag_held
xdotool mouseup 1
sleep 2.5
shot drag_done
e2e_check "the card back in place: the question" asks drag_done
e2e_chord alt x
e2e_wait_exit

e2e_finish
