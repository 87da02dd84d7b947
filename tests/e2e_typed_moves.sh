#!/usr/bin/env bash
# Moves typed as players write them, on the real window (no bars, no
# animation): game 1; keys that name no source or no legal target change
# nothing and leave the source selected, Esc lets it go; a free cell to
# another one, taken back by F10; then the solver's win typed move by move:
# after the first move of each kind (column or cell to a card, to a free cell,
# to an empty column, home, a run onto a card and into an empty column) the
# screen shows the table the model gives for the moves so far, and the rest
# typed in one go wins the game, counted with the moves undo counts.
# Screenshots are kept in <build>/e2e_typed_moves/.
GAME=$(readlink -f "$1"); BUILD=$(readlink -f "$2")
. "$(dirname "$0")/e2e_lib.sh"
HELPER="$BUILD/tests/e2e_helper"
DATA="$BUILD/data.dat"
SHOTS="$BUILD/e2e_typed_moves"
mkdir -p "$SHOTS"
rm -f "$SHOTS"/*.png "$SHOTS"/*.ppm
e2e_start_xvfb
WORK=$(mktemp -d)

REST_X=640; REST_Y=510
rest_pointer() { e2e_move $REST_X $REST_Y; }
shot() { e2e_shot_named "$1" 0.3 ppm; }
seen() { e2e_seen "$1" N; }
# The table the model leaves after the game text $1.
model_table() { echo "$1" >"$WORK/text.txt"; "$HELPER" play-text "$WORK/text.txt" | tail -n 1; }
# The table area (cells and columns), pixel for pixel; the king's box is
# left out (he looks where the pointer last went).
tables_differ() { ! e2e_same_table "$1" "$2"; }
# Typed slowly enough for a person: each key a pass of its own.
keys() { xdotool type --delay 40 "$1"; sleep 0.3; }

# Closed record, no bars, no animation, speed 10.
e2e_write_settings "$WORK" 1 0 0 0 0 0 -1 1 0 0 0 0 10
# The solver's whole plans are typed: no finish by itself to cut them short.
printf '[options]\nfinish_by_itself = 0\n' >"$WORK/tarnivelo.cfg"
e2e_check "the window opens" e2e_start_game "$WORK"
rest_pointer
e2e_key F3
keys 1
e2e_click 360 352
rest_pointer
shot dealt
e2e_check "game 1 dealt" test "$(seen dealt)" = "$("$HELPER" deal 1)"

# --- Keys that make no move ----------------------------------------------
keys 3
shot source3
e2e_check "3 selects column 3's card (it shows selected)" tables_differ dealt source3
for k in h 9 e 0 x; do
    keys $k
    shot "after_$k"
    e2e_check "$k names no legal target: nothing moves, the card stays selected" e2e_same_table source3 "after_$k"
done
e2e_key Escape
shot escaped
e2e_check "Esc lets the source go" e2e_same_table dealt escaped
keys b
shot empty_cell
e2e_check "an empty free cell as the source selects nothing" e2e_same_table dealt empty_cell
keys 5
shot source5
keys 5
shot same_column
e2e_check "a column onto itself is no move: still selected" e2e_same_table source5 same_column
e2e_key Escape

# --- A free cell to another free cell, taken back ---------------------------
keys 3a
keys ab
shot cell_to_cell
e2e_check "3a then ab: the card goes on to free cell b" test "$(seen cell_to_cell)" = "$(model_table "1: 3a ab")"
e2e_key F10
e2e_key F10
rest_pointer
shot undone
e2e_check "two F10 take both typed moves back" test "$(seen undone)" = "$("$HELPER" deal 1)"

# --- The solver's win, typed ----------------------------------------------
PLAN=$("$HELPER" notation 1)
read -r -a MOVES <<<"${PLAN#*:}"
e2e_check "the solver's plan for game 1" test ${#MOVES[@]} -gt 20
# The first move of each kind: 1 column to free cell, 4 column to column,
# 9 free cell to an empty column, 13 column home, 19 free cell to a column,
# 25 a run onto a card, 26 a run into an empty column, 30 free cell home.
CHECKS=" 1 4 9 13 19 25 26 30 "
done_text="1:"
for i in $(seq 1 30); do
    m=${MOVES[$((i - 1))]}
    keys "$m"
    done_text="$done_text $m"
    case "$CHECKS" in *" $i "*)
        shot "move$i"
        e2e_check "move $i ($m): the table the model gives" test "$(seen "move$i")" = "$(model_table "$done_text")"
        ;;
    esac
done
rest_text=""
for m in "${MOVES[@]:30}"; do rest_text="$rest_text$m"; done
xdotool type --delay 30 "$rest_text"
for _ in $(seq 1 50); do grep -q "^1 1 1 " "$WORK/deals.txt" 2>/dev/null && break; sleep 0.2; done
rest_pointer
shot won
kings_home() { [[ "$(seen won)" =~ \|h=(4[89]|5[01]),(4[89]|5[01]),(4[89]|5[01]),(4[89]|5[01])$ ]]; }
e2e_check "typed alone, the game is won: the kings stand home" kings_home
e2e_check "the deal record: game 1 played once, won in ${#MOVES[@]} moves (the undone ones not counted)" \
    grep -qx "1 1 1 ${#MOVES[@]}" "$WORK/deals.txt"
e2e_finish
