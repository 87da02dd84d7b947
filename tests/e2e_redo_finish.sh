#!/usr/bin/env bash
# Redo and the finish on the real window (no bars), through keys and clicks:
#   redo after two undos (Ctrl+Y, Shift+F10) gives back the very pictures,
#   Ctrl+Z undoes; the solver's plan for game 1 cut where the game can
#   finish by itself wins with "Finish the game by itself" ticked; F10
#   takes the finish back to the table before the last move and Ctrl+Y
#   makes it again, and neither the win made again nor the game abandoned
#   then books anything; unticked, the cut plan leaves the cards on the table.
# $3, when given, runs one part, so that the parts run side by side:
# "redo" (the two undos and redos), "finish" (the finish, undone, redone,
# abandoned), "unticked" (the finish turned off).
# Screenshots are kept in <build>/e2e_redo_finish[_<part>]/.
GAME=$(readlink -f "$1"); BUILD=$(readlink -f "$2"); PART=${3:-all}
. "$(dirname "$0")/e2e_lib.sh"
HELPER="$BUILD/tests/e2e_helper"
DATA="$BUILD/data.dat"
SHOTS="$BUILD/e2e_redo_finish${3:+_$3}"
mkdir -p "$SHOTS"
rm -f "$SHOTS"/*.png "$SHOTS"/*.ppm
e2e_start_xvfb
WORK=$(mktemp -d)
trap 'e2e_cleanup; rm -rf "$WORK"' EXIT

REST_X=640; REST_Y=510
rest_pointer() { e2e_move $REST_X $REST_Y; }
shot() { e2e_shot_named "$1" "${2:-0.4}" ppm; }
seen() { e2e_seen "$1" N; }
start() { e2e_start_game "$WORK" && rest_pointer; }

e2e_write_settings "$WORK" 1 0 0 0 0 0 -1 1 0 0 0 1 60
if e2e_part redo || e2e_part finish; then
e2e_check "the window opens" start
e2e_select_game 1
fi
if e2e_part redo; then
# --- Redo after two undos -----------------------------------------------------
"$HELPER" solve 1 N | head -n 2 >"$WORK/two.txt"
head -n 1 "$WORK/two.txt" >"$WORK/one.txt"
e2e_click_moves "$WORK/one.txt"
shot move1
tail -n 1 "$WORK/two.txt" >"$WORK/second.txt"
e2e_click_moves "$WORK/second.txt"
shot move2
e2e_key F10
e2e_key F10
shot undone
e2e_check "two undos: the deal again" test "$(seen undone)" = "$("$HELPER" deal 1)"
e2e_key ctrl+y
shot redo1 0.8
e2e_check "Ctrl+Y makes move 1 again, pixel for pixel" e2e_same_table move1 redo1
e2e_key shift+F10
shot redo2 0.8
e2e_check "Shift+F10 makes move 2 again, pixel for pixel" e2e_same_table move2 redo2
e2e_key ctrl+z
shot undo_z 0.8
e2e_check "Ctrl+Z takes move 2 back" e2e_same_table move1 undo_z
fi

"$HELPER" solve 1 N to-finish >"$WORK/to_finish.txt"
if e2e_part finish; then
# --- Finishing by itself ----------------------------------------------------
head -n -1 "$WORK/to_finish.txt" >"$WORK/but_last.txt"
tail -n 1 "$WORK/to_finish.txt" >"$WORK/last.txt"
e2e_part redo && e2e_select_game_in_play 1
e2e_click_moves "$WORK/but_last.txt"
shot before_last 0.8
LOST=$(e2e_lost_count "$WORK")
e2e_click_moves "$WORK/last.txt"
shot finished 1.5
e2e_check "the plan cut short still wins: the rest went home by itself" e2e_has_win_picture finished
e2e_check "the win counted" test "$(e2e_won_count "$WORK")" = 1

# --- The finish undone, redone, won again, abandoned ---------------------------
e2e_key F10
shot finish_undone 1.5
e2e_check "F10 after the finish: the table before the last move, pixel for pixel" e2e_same_table before_last finish_undone
e2e_check "the win stays counted" test "$(e2e_won_count "$WORK")" = 1
e2e_key ctrl+y
shot finish_redone 1.5
e2e_check "Ctrl+Y makes the finish again: the same win picture" e2e_same_table finished finish_redone
e2e_key ctrl+z
shot finish_undone_z 1.5
e2e_check "Ctrl+Z takes it back again" e2e_same_table before_last finish_undone_z
e2e_click_moves "$WORK/last.txt"
shot won_again 1.5
e2e_check "the same move wins again" e2e_has_win_picture won_again
e2e_check "won again, counted once" test "$(e2e_won_count "$WORK")" = 1
e2e_key F10
sleep 1
e2e_key F2
sleep 0.2
e2e_click 357 272
rest_pointer
shot abandoned 0.8
e2e_check "abandoned after the undo: a new deal" e2e_differ_table before_last abandoned
e2e_check "abandoned after the undo: no loss booked" test "$(e2e_lost_count "$WORK")" = "$LOST"
e2e_check "nor a win" test "$(e2e_won_count "$WORK")" = 1
fi
if e2e_part redo || e2e_part finish; then
e2e_quit_game
fi

if e2e_part unticked; then
printf '[options]\nfinish_by_itself = 0\n' >"$WORK/tarnivelo.cfg"
e2e_check "restart with the finish unticked" start
e2e_select_game 1
e2e_click_moves "$WORK/to_finish.txt"
shot unfinished 1.5
e2e_check "unticked: the cut plan leaves cards on the table" test "$(e2e_colour_count unfinished 128,248,240)" -le 200
e2e_quit_game
fi
e2e_check "the game exits cleanly" test "$GAME_RC" = 0

e2e_finish
