#!/usr/bin/env bash
# The real game in a window, played from the keyboard: F3 opens Select Game,
# typed digits appear with the caret, OK deals the game; a second Select Game
# during that game asks first and books the loss; F4 shows it in the
# Statistics; F5 and a click tick full screen in the Options, greying the
# bar row. Screenshots of every dialog land in the build directory.
GAME=$1; BUILD=$2
. "$(dirname "$0")/e2e_lib.sh"
e2e_start_xvfb

SHOTS=$BUILD/e2e_keyboard
mkdir -p "$SHOTS"
rm -f "$SHOTS"/*.png
WORK=$(mktemp -d)


e2e_settings_with_bars "$WORK"
e2e_check "game window opens" e2e_start_game "$WORK"

pixel_is() { e2e_pixel_is "$@"; }
pixel_is_not() { test "$(e2e_pixel "$1" "$2" "$3")" != "$4"; }
GREY=191,191,191; NAVY=0,0,127; GREEN=0,120,0; WHITE=255,255,255; BLACK=0,0,0
# Area $2 of file $1 and area $4 of file $3 hold the same pixels (raw RGB
# files: ImageMagick's policy may refuse /dev/fd paths).
same_pixels() {
    convert "$1" -crop "$2" +repage "rgb:$WORK/a.rgb" && convert "$3" -crop "$4" +repage "rgb:$WORK/b.rgb" &&
        cmp -s "$WORK/a.rgb" "$WORK/b.rgb"
}
# Two equal-sized areas of one screenshot hold the same pixels, or not.
same_crops() { same_pixels "$1" "$2" "$1" "$3"; }
crops_differ() { ! same_pixels "$1" "$2" "$1" "$3"; }
# The same area of two screenshots is the same.
same_area() { same_pixels "$1" "$3" "$2" "$3"; }
areas_differ() { ! same_area "$@"; }
# A "1" printed somewhere 1 to 8 pixels right of x $2 on line $3, matching the
# "1" at ($4, $5): the current streak of -1 with its sign.
one_after_sign() {
    local dx
    for dx in 1 2 3 4 5 6 7 8; do
        same_crops "$1" 8x15+$(($2 + dx))+$3 8x15+$4+$5 && return 0
    done
    return 1
}

# The pointer stays over the window, outside every dialog, so keys reach it.
e2e_move 620 470
e2e_shot "$SHOTS/start.png"

# Select Game (285, 215): empty box with the caret at its left.
e2e_key F3
e2e_move 621 470
e2e_shot "$SHOTS/select_game.png"
e2e_check "F3 opens Select Game" pixel_is "$SHOTS/select_game.png" 400 225 $NAVY
e2e_check "box white inside" pixel_is "$SHOTS/select_game.png" 410 315 $WHITE
e2e_check "caret at the left of the empty box" pixel_is "$SHOTS/select_game.png" 376 310 $BLACK

e2e_key 6 1 7
e2e_move 620 470
e2e_shot "$SHOTS/select_game_typed.png"
e2e_check "caret moved three digits on" pixel_is "$SHOTS/select_game_typed.png" 400 322 $BLACK
e2e_check "old caret place below the digits is white" pixel_is "$SHOTS/select_game_typed.png" 376 322 $WHITE
T=$SHOTS/select_game_typed.png
for x in 374 382 390; do
    e2e_check "a digit at x $x" crops_differ "$T" 8x15+$x+305 8x15+402+305
done
e2e_check "6 and 1 differ" crops_differ "$T" 8x15+374+305 8x15+382+305

# OK deals game 617.
e2e_click 360 352
e2e_move 620 470
sleep 0.3
e2e_shot "$SHOTS/dealt.png"
e2e_check "dialog gone after OK" pixel_is_not "$SHOTS/dealt.png" 400 225 $NAVY
e2e_check "game dealt" areas_differ "$SHOTS/start.png" "$SHOTS/dealt.png" 640x300+4+160

# Select Game during the game: the confirmation first; Yes books the loss
# and opens Select Game; Cancel keeps the game.
e2e_key F3
e2e_move 621 470
e2e_shot "$SHOTS/confirmation.png"
e2e_check "F3 with a game asks first" pixel_is "$SHOTS/confirmation.png" 440 202 $NAVY
e2e_click 357 272
e2e_move 620 470
e2e_shot "$SHOTS/select_game_after_yes.png"
e2e_check "Yes opens Select Game" pixel_is "$SHOTS/select_game_after_yes.png" 400 225 $NAVY
e2e_click 440 352
e2e_move 621 470
sleep 0.2
e2e_shot "$SHOTS/after_cancel.png"
e2e_check "Cancel leaves the old game on the table" same_area "$SHOTS/dealt.png" "$SHOTS/after_cancel.png" 640x300+4+160

# Statistics (260, 145): one loss, no win. Values at x 430; lines at
# 198 (won), 216 (lost), 273 (total won), 291 (total lost), 348 (wins),
# 366 (losses), 384 (current).
e2e_key F4
e2e_move 620 470
e2e_shot "$SHOTS/statistics.png"
S=$SHOTS/statistics.png
e2e_check "F4 opens Statistics" pixel_is "$S" 400 155 $NAVY
e2e_check "lost this run reads as the total lost" same_crops "$S" 8x15+430+216 8x15+430+291
e2e_check "and as the worst losing streak" same_crops "$S" 8x15+430+216 8x15+430+366
e2e_check "won this run reads as total won" same_crops "$S" 8x15+430+198 8x15+430+273
e2e_check "won differs from lost" crops_differ "$S" 8x15+430+198 8x15+430+216
e2e_check "current streak reads -1" one_after_sign "$S" 430 384 430 366
e2e_check "percentage reads as the won count" same_crops "$S" 8x15+480+181 8x15+430+198
e2e_key Escape
e2e_move 621 470
e2e_shot "$SHOTS/after_statistics.png"
e2e_check "Esc closes Statistics" pixel_is_not "$SHOTS/after_statistics.png" 400 155 $NAVY

# Options (300, 200), then full screen ticked: the bar row greys.
e2e_key F5
e2e_move 620 470
e2e_shot "$SHOTS/options.png"
e2e_check "F5 opens Options" pixel_is "$SHOTS/options.png" 400 210 $NAVY
e2e_check "bar box enabled" pixel_is "$SHOTS/options.png" 324 345 $WHITE
e2e_click 400 321
e2e_move 620 470
e2e_shot "$SHOTS/options_full_screen.png"
O=$SHOTS/options_full_screen.png
e2e_check "full screen ticked" pixel_is "$O" 319 324 $BLACK
e2e_check "bar box greyed" pixel_is "$O" 324 345 $GREY
e2e_check "bar label engraved" bash -c "convert '$O' -crop 150x17+337+334 +repage txt:- | grep -q '#7F7F7F'"
e2e_check "bar label no longer black" bash -c "! convert '$O' -crop 150x17+337+334 +repage txt:- | grep -q '#000000'"
e2e_click 400 341
e2e_move 621 470
e2e_shot "$SHOTS/options_locked.png"
e2e_check "a click on the locked row changes nothing" same_area "$O" "$SHOTS/options_locked.png" 228x200+300+200
e2e_key Escape

# The Game menu from the keys: Alt+G, Down three times (Select Game, Next
# Unwon Deal, then over the disabled Restart Game), Enter opens Statistics.
e2e_move 620 470
e2e_chord alt g
e2e_move 621 470
e2e_shot "$SHOTS/menu_from_keys.png"
e2e_check "Alt+G opens the Game menu" pixel_is "$SHOTS/menu_from_keys.png" 170 100 $GREY
e2e_check "New Game highlighted" pixel_is "$SHOTS/menu_from_keys.png" 150 58 $NAVY
e2e_key Down Down Down
e2e_move 620 470
e2e_shot "$SHOTS/menu_walked.png"
e2e_check "Down three times reaches Statistics" pixel_is "$SHOTS/menu_walked.png" 150 144 $NAVY
e2e_check "New Game plain again" pixel_is "$SHOTS/menu_walked.png" 150 58 $GREY
e2e_key Return
e2e_move 621 470
e2e_shot "$SHOTS/statistics_from_menu.png"
e2e_check "Enter opens Statistics" pixel_is "$SHOTS/statistics_from_menu.png" 400 155 $NAVY
e2e_check "the menu is gone" pixel_is "$SHOTS/statistics_from_menu.png" 170 100 $GREEN
e2e_key Escape

# Alt+X leaves at once.
e2e_chord alt x
e2e_wait_exit
e2e_check "Alt+X leaves with exit code 0" test "$GAME_RC" = 0

for f in "$SHOTS"/*.png; do convert "$f" -crop 648x520+0+0 +repage "$f"; done
rm -rf "$WORK"
e2e_finish
