#!/usr/bin/env bash
# A few real moves in the game's window (no bars): game 1 dealt through
# Select Game, a card selected and shown inverted, the cell arrow and the
# drop arrow over legal targets, aces and twos going home by themselves, and
# a two-card run travelling through a free cell.
GAME=$1; BUILD=$2
. "$(dirname "$0")/e2e_lib.sh"
e2e_start_xvfb

SHOTS=$BUILD/e2e_play
mkdir -p "$SHOTS"
WORK=$(mktemp -d)
trap 'rm -rf "$WORK"; e2e_cleanup' EXIT

e2e_check "game window opens" e2e_start_game "$WORK"

pixel_is() { e2e_pixel_is "$@"; }
# A card lies there: its white ground (not table green, not a black screen).
card_at() { pixel_is "$1" "$2" "$3" $WHITE; }
GREEN=0,120,0; BLACK=0,0,0; WHITE=255,255,255

# Layout without bars (columns by e2e_col_x, their cards by e2e_card_y):
# free cells at x = 4, 76, 148, 220 and home cells at 357, 429, 501, 573,
# all at y = 23.
cell_x() { echo $(($1 + 36)); }
CELL_Y=71

# Game 1 through Select Game: F3, the number, OK.
e2e_move 300 300
e2e_key F3
e2e_key 1
e2e_click $((285 + 75)) $((215 + 137))
e2e_move 600 480
sleep 0.5
e2e_shot "$SHOTS/dealt.png"
e2e_check "menu bar drawn" pixel_is "$SHOTS/dealt.png" 300 8 191,191,191
e2e_check "table drawn" pixel_is "$SHOTS/dealt.png" 300 400 $GREEN
e2e_check "game 1 dealt" card_at "$SHOTS/dealt.png" 40 140
e2e_check "three of diamonds white before it is selected" card_at "$SHOTS/dealt.png" $(($(e2e_col_x 6) + 20)) $((133 + 90 + 60))

# Move 1: the three of diamonds (column 6, six cards) into free cell 0.
e2e_click "$(e2e_col_x 6)" "$(e2e_card_y 6)"
e2e_move 600 480
e2e_shot "$SHOTS/selected.png"
# Its white ground shows black while it is selected.
e2e_check "selected card inverted" pixel_is "$SHOTS/selected.png" $(($(e2e_col_x 6) + 20)) $((133 + 90 + 60)) $BLACK
e2e_move "$(cell_x 4)" $CELL_Y
e2e_move "$(($(cell_x 4) + 2))" $((CELL_Y + 2))
e2e_shot "$SHOTS/cell_arrow.png"
e2e_click "$(($(cell_x 4) + 2))" $((CELL_Y + 2))
e2e_move 600 480
sleep 0.6
e2e_shot "$SHOTS/move1.png"
e2e_check "three of diamonds in free cell 0" card_at "$SHOTS/move1.png" 12 60
e2e_check "column 6 one card shorter" pixel_is "$SHOTS/move1.png" "$(e2e_col_x 6)" $((133 + 90 + 90)) $GREEN

# Move 2: the two of clubs into free cell 1; the ace of clubs, the two and
# the ace of spades then go home by themselves.
e2e_click "$(e2e_col_x 6)" "$(e2e_card_y 5)"
e2e_move "$(cell_x 76)" $CELL_Y
e2e_move "$(($(cell_x 76) + 2))" $((CELL_Y + 2))
e2e_click "$(($(cell_x 76) + 2))" $((CELL_Y + 2))
e2e_move 600 480
sleep 1.5
e2e_shot "$SHOTS/home.png"
e2e_check "clubs home" card_at "$SHOTS/home.png" $((357 + 8)) 60
e2e_check "spades home" card_at "$SHOTS/home.png" $((429 + 8)) 60
e2e_check "free cell 1 empty again" pixel_is "$SHOTS/home.png" $((76 + 36)) 100 $GREEN
e2e_check "column 6 down to two cards" pixel_is "$SHOTS/home.png" "$(e2e_col_x 6)" $((133 + 18 + 120)) $GREEN

# Move 3: the queen of clubs into free cell 1.
e2e_click "$(e2e_col_x 6)" "$(e2e_card_y 2)"
e2e_move "$(cell_x 76)" $CELL_Y
e2e_move "$(($(cell_x 76) + 2))" $((CELL_Y + 2))
e2e_click "$(($(cell_x 76) + 2))" $((CELL_Y + 2))
e2e_move 600 480
sleep 0.6

# Move 4: the six of clubs (column 5) onto the seven of hearts (column 6).
e2e_click "$(e2e_col_x 5)" "$(e2e_card_y 6)"
e2e_move "$(e2e_col_x 6)" 200
e2e_move "$(($(e2e_col_x 6) + 2))" 202
e2e_shot "$SHOTS/drop_arrow.png"
e2e_click "$(($(e2e_col_x 6) + 2))" 202
e2e_move 600 480
sleep 0.8
e2e_shot "$SHOTS/move4.png"
e2e_check "six of clubs on the seven of hearts" card_at "$SHOTS/move4.png" "$(e2e_col_x 6)" $((133 + 18 + 90))

# Move 5: the run seven of hearts, six of clubs onto the eight of clubs
# (column 7): the six parks in a free cell on the way. Caught under way.
e2e_click "$(e2e_col_x 6)" "$(e2e_card_y 2)"
e2e_move "$(e2e_col_x 7)" 260
e2e_move "$(($(e2e_col_x 7) + 2))" 262
xdotool mousedown 1; sleep 0.05; xdotool mouseup 1
sleep 0.15
e2e_shot "$SHOTS/run_mid1.png"
sleep 0.15
e2e_shot "$SHOTS/run_mid2.png"
e2e_move 600 480
sleep 1.5
e2e_shot "$SHOTS/run_done.png"
e2e_check "column 6 empty" pixel_is "$SHOTS/run_done.png" "$(e2e_col_x 6)" 150 $GREEN
e2e_check "column 7 two cards longer" card_at "$SHOTS/run_done.png" "$(e2e_col_x 7)" $((133 + 18 * 7 + 90))
e2e_check "the parking cell empty again" pixel_is "$SHOTS/run_done.png" $((148 + 36)) 100 $GREEN
# The six lands last: while the run travels its place on the seven is empty.
under_way() { pixel_is "$SHOTS/run_mid1.png" "$@" $GREEN || pixel_is "$SHOTS/run_mid2.png" "$@" $GREEN; }
e2e_check "the run was seen under way" under_way "$(e2e_col_x 7)" $((133 + 18 * 7 + 90))

e2e_chord alt x
e2e_wait_exit
e2e_check "game ends on Alt+X" test "$GAME_RC" = 0
e2e_finish
