#!/usr/bin/env bash
# What the player holds is what moves, in the real window (no bars), game 1:
# the solver's moves clicked until the last card of a run may go alone into
# an empty column, that card dragged there by itself; then clicks until part
# of a run may be taken by its middle card, and those cards dragged. The
# table seen after each drag is the one the model expects. Screenshots are
# kept in <build>/e2e_held_cards/.
GAME=$(readlink -f "$1"); BUILD=$(readlink -f "$2")
. "$(dirname "$0")/e2e_lib.sh"
HELPER="$BUILD/tests/e2e_helper"
DATA="$BUILD/data.dat"
SHOTS="$BUILD/e2e_held_cards"
mkdir -p "$SHOTS"
e2e_start_xvfb
WORK=$(mktemp -d)
trap 'rm -rf "$WORK"; e2e_cleanup' EXIT

REST_X=640; REST_Y=510
rest_pointer() { e2e_move $REST_X $REST_Y; }
shot() { e2e_shot_named "$1" 0.4 ppm; }
seen() { e2e_seen "$1" N; }
seen_is() { local got; got=$(seen "$1"); [ "$got" = "$2" ] || echo "  saw      $got"$'\n'"  expected $2"; [ "$got" = "$2" ]; }

e2e_check "the drags are planned" sh -c "'$HELPER' drags 1 N >'$WORK/plan.txt'"
e2e_check "game window opens" e2e_start_game "$WORK"

# Game 1 through Select Game: F3, the number, OK.
e2e_move 300 300
e2e_key F3
e2e_key 1
e2e_click $((285 + 75)) $((215 + 137))
rest_pointer
sleep 0.5

drags=0
while read -r kind sx sy tx ty expect; do
    if [ "$kind" = move ]; then
        e2e_click "$sx" "$sy"
        e2e_move $((tx - 3)) $((ty - 3))
        e2e_click "$tx" "$ty"
        sleep 0.2
        continue
    fi
    drags=$((drags + 1))
    # Press, move away in small steps with the button held, over the target.
    e2e_move "$sx" "$sy"
    xdotool mousedown 1
    sleep 0.05
    for i in 1 2 3 4 5 6 7 8; do
        xdotool mousemove $((sx + (tx - sx) * i / 8)) $((sy + (ty - sy) * i / 8))
        sleep 0.05
    done
    sleep 0.2
    e2e_shot "$SHOTS/held$drags.png"
    xdotool mouseup 1
    sleep 1.5
    rest_pointer
    shot "drag$drags"
    e2e_check "drag $drags: exactly the held cards moved" seen_is "drag$drags" "$expect"
done <"$WORK/plan.txt"
e2e_check "both drags made" test "$drags" = 2

e2e_finish
