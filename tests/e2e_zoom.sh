#!/usr/bin/env bash
# Zoom on large screens. The same play (game 1 through Select Game, two card
# moves by clicks, the aces and twos going home) at 1x on a 1024x768 screen
# and at 3x on a 3840x2160 one, where every click lands at 3x the game's
# coordinates: the 3x window, taken 3x3 block by block, equals the 1x
# picture after each step. Then --zoom 2 on a small screen, a bad --zoom
# value, an unknown option, --help, and the zoom key of tarnivelo.cfg; a
# dialog dragged against the menu bar at 3x holds the pointer back at 3x.
GAME=$1; BUILD=$2
. "$(dirname "$0")/e2e_lib.sh"

SHOTS=$BUILD/e2e_zoom
mkdir -p "$SHOTS"
rm -f "$SHOTS"/*.png
WORK=$(mktemp -d)
trap 'rm -rf "$WORK"; e2e_cleanup' EXIT
GAME_W=648; GAME_H=520

geometry() { xdotool getwindowgeometry "$WIN" | awk '/Geometry/ {print $2}'; }
# Kills the game and starts it again in a fresh folder, with E2E_GAME_ARGS.
restart() {
    [ -n "${GAME_PID:-}" ] && { kill $GAME_PID 2>/dev/null; wait $GAME_PID 2>/dev/null; GAME_PID=; }
    rm -rf "$WORK/run"; mkdir -p "$WORK/run"
    [ -n "${1:-}" ] && printf '%s' "$1" >"$WORK/run/tarnivelo.cfg"
    e2e_start_game "$WORK/run"
}
stdout_has() { grep -qF -- "$1" "$WORK/run/out.txt"; }

# The play, in game pixels; $K is the factor and clicks land mid-block.
at() { echo $(($1 * K + K / 2)) $(($2 * K + K / 2)); }
# shot NAME: the window's area of the screen, as NAME.png
shot() {
    e2e_shot "$WORK/root.png"
    convert "$WORK/root.png" -crop "$((GAME_W * K))x$((GAME_H * K))+0+0" +repage "$SHOTS/$1.png"
}
play() {
    e2e_move $(at 300 300)
    e2e_key F3
    e2e_key 1
    e2e_click $(at 360 352)
    e2e_move $(at 600 480)
    sleep 0.5
    shot "${K}x_dealt"
    e2e_click $(at "$(e2e_col_x 6)" "$(e2e_card_y 6)")
    e2e_move $(at 600 480)
    shot "${K}x_selected"
    e2e_move $(at 40 71)
    e2e_move $(at 42 73)
    shot "${K}x_cell_arrow"
    e2e_click $(at 42 73)
    e2e_move $(at 600 480)
    sleep 0.6
    shot "${K}x_move1"
    e2e_click $(at "$(e2e_col_x 6)" "$(e2e_card_y 5)")
    e2e_move $(at 112 71)
    e2e_move $(at 114 73)
    e2e_click $(at 114 73)
    e2e_move $(at 600 480)
    sleep 1.5
    shot "${K}x_home"
}
STEPS="dealt selected cell_arrow move1 home"

# Every k x k block of $1 is one colour and the blocks make $2.
blocks_equal() {
    local big=$1 small=$2 k=$3 w h
    w=$(identify -format %w "$small"); h=$(identify -format %h "$small")
    convert "$big" -sample "${w}x${h}!" "$WORK/down.png"
    convert "$WORK/down.png" -sample "$((w * k))x$((h * k))!" "$WORK/up.png"
    [ "$(compare -metric AE "$WORK/down.png" "$small" null: 2>&1)" = 0 ] &&
        [ "$(compare -metric AE "$WORK/up.png" "$big" null: 2>&1)" = 0 ]
}

# --- 1x on 1024x768: the reference -------------------------------------------
e2e_start_xvfb 1024x768
K=1
e2e_check "1x: the window opens" restart
e2e_check "1x: auto gives 648x520 on 1024x768" test "$(geometry)" = 648x520
e2e_check "1x: stdout tells of no zoom" eval '! stdout_has ZOOMED'
play
e2e_check "1x: game 1 dealt" e2e_pixel_is "$SHOTS/1x_dealt.png" 40 140 255,255,255
e2e_check "1x: three of diamonds in free cell 0" e2e_pixel_is "$SHOTS/1x_move1.png" 12 60 255,255,255
e2e_check "1x: clubs home" e2e_pixel_is "$SHOTS/1x_home.png" $((357 + 8)) 60 255,255,255

# --zoom 2 on the small screen: 1296x1040 does not fit 1024x768, so the
# window is lowered to the largest step that fits (1x), with a line saying so.
E2E_GAME_ARGS="--zoom 2"
e2e_check "--zoom 2 on 1024x768: the window opens" restart
e2e_check "--zoom 2 on 1024x768: lowered to 648x520" test "$(geometry)" = 648x520
e2e_check "--zoom 2 on 1024x768: stdout says so" \
    stdout_has "ZOOM 2 DOES NOT FIT THE 1024x768 DESKTOP: LOWERED TO 1"
unset E2E_GAME_ARGS

# --- 3x on 3840x2160 ---------------------------------------------------------
kill $GAME_PID 2>/dev/null; wait $GAME_PID 2>/dev/null; GAME_PID=
kill $XVFB_PID 2>/dev/null; wait $XVFB_PID 2>/dev/null
e2e_start_xvfb 3840x2160
K=3
E2E_GAME_ARGS="--zoom 3"
e2e_check "3x: the window opens" restart
e2e_check "3x: --zoom 3 gives 1944x1560 on 3840x2160" test "$(geometry)" = 1944x1560
e2e_check "3x: stdout says so" stdout_has "WINDOW ZOOMED 3 TIMES"
play
for s in $STEPS; do
    e2e_check "3x: $s equals 1x in 3x3 blocks" blocks_equal "$SHOTS/3x_$s.png" "$SHOTS/1x_$s.png" 3
done

# A dialog dragged up against the menu bar at 3x: it stops with its top at
# game row 20 and the pointer is held back with it, at 3x the game's row.
e2e_check "3x drag: the window opens" restart
unset E2E_GAME_ARGS
e2e_move $(at 75 9)
e2e_click $(at 75 9)
e2e_move $(at 150 97)
e2e_click $(at 150 97)
e2e_move $(at 600 450)
sleep 0.2
shot 3x_author
e2e_move $(at 290 135)
xdotool mousedown 1
sleep 0.05
for y in 90 40 10 0; do xdotool mousemove $(at 290 $y); sleep 0.05; done
# The warp reaches the X server a little later.
for _ in $(seq 1 20); do
    pointer_y=$(xdotool getmouselocation | sed 's/.*y:\([0-9]*\).*/\1/')
    [ "$pointer_y" = 90 ] && break
    sleep 0.1
done
xdotool mouseup 1
sleep 0.2
shot 3x_author_top
convert "$SHOTS/3x_author_top.png" -sample 648x520! "$WORK/author_top_1x.png"
top_at() { e2e_pixel_is "$1" 560 "$2" 255,255,255 && e2e_pixel_is "$1" 560 $(($2 + 3)) 0,0,127; }
e2e_check "3x drag: About Author opened at row 125" top_at "$(convert "$SHOTS/3x_author.png" -sample 648x520! "$WORK/author_1x.png"; echo "$WORK/author_1x.png")" 125
e2e_check "3x drag: held with its top at game row 20" top_at "$WORK/author_top_1x.png" 20
e2e_check "3x drag: pointer held back at window row 3 x 30 ($pointer_y)" test "$pointer_y" = 90
e2e_check "3x drag: the picture in whole 3x3 blocks" blocks_equal "$SHOTS/3x_author_top.png" "$WORK/author_top_1x.png" 3

# --zoom 3 on 3840x2160 fits; a too large zoom is shown elsewhere (e2e_fit).
# A bad value: said on standard output, auto stands (3.5x there).
for bad in 7 0 two; do
    E2E_GAME_ARGS="--zoom $bad"
    e2e_check "--zoom $bad: the window opens" restart
    e2e_check "--zoom $bad: said on stdout" stdout_has "BAD ZOOM \"$bad\""
    e2e_check "--zoom $bad: auto, 2268x1820" test "$(geometry)" = 2268x1820
done
E2E_GAME_ARGS="--frobnicate"
e2e_check "unknown option: the window opens" restart
e2e_check "unknown option: said on stdout" stdout_has 'UNKNOWN OPTION "--frobnicate"'
E2E_GAME_ARGS="--zoom 1"
e2e_check "--zoom 1: the window opens" restart
e2e_check "--zoom 1: 648x520 on 3840x2160" test "$(geometry)" = 648x520
unset E2E_GAME_ARGS

# The options file beside the settings file; the command line wins over it.
e2e_check "zoom = 2 in tarnivelo.cfg: opens" restart $'[options]\nzoom = 2\n'
e2e_check "zoom = 2 in tarnivelo.cfg: 1296x1040" test "$(geometry)" = 1296x1040
E2E_GAME_ARGS="--zoom 4"
e2e_check "--zoom 4 over the file's 2: opens" restart $'[options]\nzoom = 2\n'
e2e_check "--zoom 4 over the file's 2: 2592x2080" test "$(geometry)" = 2592x2080
unset E2E_GAME_ARGS
e2e_check "zoom = huge in tarnivelo.cfg: opens" restart $'[options]\nzoom = huge\n'
e2e_check "zoom = huge: said on stdout" stdout_has 'zoom = "huge" is not auto or 1 to 4 in half steps'
e2e_check "zoom = huge: auto, 2268x1820" test "$(geometry)" = 2268x1820

e2e_chord alt x
e2e_wait_exit
e2e_check "Alt+X ends the zoomed game" test "$GAME_RC" = 0

# --help: the usage, no window.
help_run() { (cd "$WORK" && timeout 10 "$GAME" --help >help.txt 2>&1); }
e2e_check "--help exits 0" help_run
e2e_check "--help prints the usage" grep -q "Usage: tarnivelo \[--zoom N\]" "$WORK/help.txt"
e2e_check "--help opens no window" eval '! xdotool search --name tarnivelo >/dev/null 2>&1'
e2e_finish
