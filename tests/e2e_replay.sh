#!/usr/bin/env bash
# Copy Moves and --replay on the real window (no bars): game 2 won by typed
# moves, without animation; Copy Moves (Game menu, C) puts "2: ..." on the X
# clipboard, as a paste reads it. That text in a file, --replay FILE in a
# fresh folder deals 2 and plays it, animated, to the same won table, booked
# with the same move count, and its Copy Moves gives the very same text.
# A file that holds garbage, a missing file and a game with an illegal move
# each say so, on standard output and on the table; the illegal move stops
# the replay after the moves before it. Screenshots are kept in
# <build>/e2e_replay/.
GAME=$(readlink -f "$1"); BUILD=$(readlink -f "$2")
. "$(dirname "$0")/e2e_lib.sh"
HELPER="$BUILD/tests/e2e_helper"
CLIP="$BUILD/tests/clip_read"
DATA="$BUILD/data.dat"
SHOTS="$BUILD/e2e_replay"
mkdir -p "$SHOTS"
rm -f "$SHOTS"/*.png "$SHOTS"/*.ppm
e2e_start_xvfb
WORK=$(mktemp -d)
REPLAY=$(mktemp -d)

REST_X=640; REST_Y=510
rest_pointer() { e2e_move $REST_X $REST_Y; }
shot() { e2e_shot_named "$1" 0.3 ppm; }
seen() { e2e_seen "$1" N; }
model_table() { echo "$1" >"$WORK/text.txt"; "$HELPER" play-text "$WORK/text.txt" | tail -n 1; }
keys() { xdotool type --delay 40 "$1"; sleep 0.3; }
wait_for() { for _ in $(seq 1 "${2:-100}"); do eval "$1" && return 0; sleep 0.2; done; return 1; }
copy_moves() { e2e_key alt+g; e2e_key c; sleep 0.3; }
NAVY=0,0,127

# --- Game 2 won by typing, then Copy Moves --------------------------------
e2e_write_settings "$WORK" 1 0 0 0 0 0 -1 1 0 0 0 0 10
e2e_check "the window opens" e2e_start_game "$WORK"
rest_pointer
e2e_key F3
keys 2
e2e_click 360 352
rest_pointer
# Finishing by itself is on: the text ends where the rest went home alone.
PLAN=$("$HELPER" notation 2 to-finish)
read -r -a MOVES <<<"${PLAN#*:}"
xdotool type --delay 30 "$(printf '%s' "${MOVES[@]}")"
e2e_check "game 2 won by typing" wait_for 'grep -q "^2 1 1 " "$WORK/deals.txt" 2>/dev/null'
rest_pointer
shot won
copy_moves
"$CLIP" clipboard >"$WORK/copied.txt" 2>"$WORK/clip_err.txt"
e2e_check "Copy Moves: the clipboard holds the game as typed" test "$(cat "$WORK/copied.txt")" = "$PLAN"
e2e_check "and the primary selection too" test "$("$CLIP" primary)" = "$PLAN"
e2e_stop_game

# --- The copied text replayed in a fresh folder, animated --------------------
cp "$WORK/copied.txt" "$REPLAY/game2.txt"
E2E_GAME_ARGS="--replay $REPLAY/game2.txt"
e2e_check "--replay starts the game" e2e_start_game "$REPLAY"
rest_pointer
sleep 1.5
shot replaying
under_way() { test "$(seen replaying)" != "$("$HELPER" deal 2)" && ! grep -q "^2 1 1" "$REPLAY/deals.txt"; }
e2e_check "the replay plays move by move: under way, not yet won" under_way
e2e_check "the replay wins game 2" wait_for 'grep -q "^2 1 1 " "$REPLAY/deals.txt" 2>/dev/null' 300
sleep 1
rest_pointer
shot replayed
e2e_check "the replay ends in the very table the typed game ended in" e2e_same_table won replayed
e2e_check "booked with the same move count" test "$(grep '^2 ' "$REPLAY/deals.txt")" = "$(grep '^2 ' "$WORK/deals.txt")"
copy_moves
e2e_check "its Copy Moves gives the same text" test "$("$CLIP" clipboard)" = "$PLAN"
e2e_stop_game

# --- Files that cannot be replayed -------------------------------------------
printf '\x7fELF garbage\n\x01\x02' >"$REPLAY/garbage.txt"
E2E_GAME_ARGS="--replay $REPLAY/garbage.txt"
e2e_check "a garbage file: the game starts all the same" e2e_start_game "$REPLAY"
rest_pointer
shot garbage
e2e_check "and says it holds no game" grep -q "REPLAY: .*garbage.txt holds no game" "$REPLAY/out.txt"
e2e_check "on the table too" e2e_pixel_is "$SHOTS/garbage.png" 400 245 $NAVY
e2e_key Escape
e2e_key F2
rest_pointer
shot garbage_new_game
e2e_check "Esc closes the message and F2 deals as ever" test "$(grep -c . "$REPLAY/deals.txt")" -ge 3
e2e_stop_game

E2E_GAME_ARGS="--replay $REPLAY/no_such_file.txt"
e2e_check "a missing file: the game starts" e2e_start_game "$REPLAY"
e2e_check "and says it could not read it" grep -q "REPLAY: Could not read .*no_such_file.txt" "$REPLAY/out.txt"
e2e_stop_game

# Move 5 is 1b again: free cell b is taken.
echo "2: ${MOVES[0]} ${MOVES[1]} ${MOVES[2]} ${MOVES[3]} 1b ${MOVES[4]}" >"$REPLAY/illegal.txt"
E2E_GAME_ARGS="--replay $REPLAY/illegal.txt"
e2e_check "a game with an illegal move: the game starts" e2e_start_game "$REPLAY"
rest_pointer
e2e_check "the replay stops at move 5 and says so" wait_for 'grep -q "REPLAY: Move 5, 1b, is not legal here" "$REPLAY/out.txt"' 50
sleep 0.5
shot illegal
e2e_check "the message is on the table" e2e_pixel_is "$SHOTS/illegal.png" 400 245 $NAVY
e2e_key Escape
rest_pointer
shot illegal_closed
e2e_check "the four moves before it stand, nothing selected" \
    test "$(seen illegal_closed)" = "$(model_table "2: ${MOVES[0]} ${MOVES[1]} ${MOVES[2]} ${MOVES[3]}")"
e2e_finish
