#!/usr/bin/env bash
# The window fits every screen. On four desktops (1366x768, 1920x1080,
# 2560x1440, 3840x2160) auto picks 1x, 1.5x, 2x and 3.5x. The same play
# (game 1 by Select Game, a card dragged to a free cell, one clicked to
# another, the aces and twos going home) at 1x, 1.5x, 2.5x and (its deal)
# 3.5x: at each, the window pixel at the centre of every game pixel's
# footprint has that pixel's colour in the 1x picture. Game 1 is then won
# by clicks at 1.5x and 2.5x. A zoom too large for
# the desktop is lowered with a line saying so. The drawn pointer leaves
# the table with the system pointer and comes back where it enters, at 1x
# and 1.5x. Full screen on 1920x1080 covers the screen with the picture at
# 1.5x in the middle, and a card and a dialog are moved there.
# $3, when given, runs one part, so that the parts run side by side:
# "window" (1366x768 and the 1920x1080 window), "full" (full screen on
# 1920x1080), "large" (2560x1440 and 3840x2160, against a 1x play of their own).
GAME=$1; BUILD=$2; PART=${3:-all}
. "$(dirname "$0")/e2e_lib.sh"
HELPER="$BUILD/tests/e2e_helper"
DATA="$BUILD/data.dat"
SHOTS=$BUILD/e2e_fit${3:+_$3}
mkdir -p "$SHOTS"
rm -f "$SHOTS"/*.png "$SHOTS"/*.ppm
WORK=$(mktemp -d)
trap 'rm -rf "$WORK"; e2e_cleanup' EXIT
GAME_W=648; GAME_H=520; OX=0; OY=0

geometry() { xdotool getwindowgeometry "$WIN" | awk '/Geometry/ {print $2}'; }
# Kills the game and starts it again in a fresh folder, with E2E_GAME_ARGS;
# $1 and $2, when given, are the settings record's full-screen and
# animation fields.
restart() {
    e2e_stop_game
    rm -rf "$WORK/run"; mkdir -p "$WORK/run"
    [ -n "${1:-}" ] && e2e_write_settings "$WORK/run" 1 0 0 0 0 0 -1 1 0 "$1" 0 "${2:-1}" 10
    e2e_start_game "$WORK/run"
}
stdout_has() { grep -qF -- "$1" "$WORK/run/out.txt"; }
new_desktop() {
    e2e_stop_game
    [ -n "${XVFB_PID:-}" ] && { kill $XVFB_PID 2>/dev/null; wait $XVFB_PID 2>/dev/null; }
    e2e_start_xvfb "$1"
    DESK_W=${1%x*}; DESK_H=${1#*x}
}

# Game pixels to window pixels at $S half steps: the footprint's centre.
S=2; OX=0; OY=0
wx() { echo $((OX + (2 * $1 + 1) * S / 4)); }
wy() { echo $((OY + (2 * $1 + 1) * S / 4)); }
at() { echo "$(wx "$1") $(wy "$2")"; }
# Away from the window: the game's picture is then the table alone.
away() { e2e_move $((DESK_W - 5)) $((DESK_H - 5)); sleep 0.5; }
# shot NAME: the screen, as NAME.png and NAME.ppm
shot() { e2e_shot_named "$1" 0 ppm; }

# Press at game ($1, $2), move through the game points that follow, release.
drag() {
    e2e_move $(at "$1" "$2")
    xdotool mousedown 1
    sleep 0.05
    shift 2
    while [ $# -ge 2 ]; do
        xdotool mousemove $(at "$1" "$2")
        sleep 0.05
        shift 2
    done
    xdotool mouseup 1
    sleep 0.3
}

# The play, shots named after the step ($1 the prefix); stop after the deal
# when $2 is "deal".
play() {
    local p=$1
    e2e_move $(at 300 300)
    e2e_key F3
    e2e_key 1
    e2e_click $(at 360 352)
    away
    shot "${p}_dealt"
    [ "${2:-}" = deal ] && return
    # The three of diamonds (column 6) dragged into free cell 0.
    drag "$(e2e_col_x 6)" "$(e2e_card_y 6)" 300 250 200 150 80 90 40 72 38 73
    away
    shot "${p}_dragged"
    # The two of clubs clicked into free cell 1: the aces and twos go home.
    e2e_click $(at "$(e2e_col_x 6)" "$(e2e_card_y 5)")
    e2e_move $(at 112 71)
    e2e_move $(at 114 73)
    e2e_click $(at 114 73)
    sleep 1.5
    away
    shot "${p}_home"
}
# centres_match STEP_SHOT ONE_X_SHOT: the contract over the whole picture.
centres_match() {
    local out
    out=$("$HELPER" centres "$SHOTS/$1.ppm" "$SHOTS/$2.ppm" "$S" "$OX" "$OY" $GAME_W $GAME_H)
    local rc=$?
    [ $rc = 0 ] || echo "  $(echo "$out" | tr '\n' ' ') pixels differ"
    return $rc
}
check_play() {
    local p=$1 s
    for s in ${2:-dealt dragged home}; do
        e2e_check "$p: $s, every footprint's centre is the 1x pixel" centres_match "${p}_$s" "1x_$s"
    done
}

# Game 1 won by the solver's plan, every move clicked at this step (the
# plan's 1x points taken to their footprints' centres); the table is read
# back from the shots every 10 moves.
rest_pointer() { away; }
seen() {
    "$HELPER" shrink "$SHOTS/$1.ppm" "$WORK/$1_1x.ppm" $S $OX $OY $GAME_W $GAME_H &&
        "$HELPER" cards "$DATA" "$WORK/$1_1x.ppm" "$2"
}
[ -f "$WORK/plan.txt" ] || "$HELPER" solve 1 N >"$WORK/plan.txt"
win_game_1() {
    local p=$1
    # A fresh start, no game under way to confirm away; without the card
    # animation, whose slides would swallow the plan's quick clicks.
    e2e_check "$p: the game starts afresh" restart 0 0
    awk -v s=$S -v ox=$OX -v oy=$OY '{ printf "%d %d %d %d %s\n", ox + int((2 * $1 + 1) * s / 4),
        oy + int((2 * $2 + 1) * s / 4), ox + int((2 * $3 + 1) * s / 4), oy + int((2 * $4 + 1) * s / 4), $5 }' \
        "$WORK/plan.txt" >"$WORK/plan_$p.txt"
    e2e_move $(at 300 300)
    e2e_key F3
    e2e_key 1
    e2e_click $(at 360 352)
    away
    shot "${p}_game1"
    e2e_check "$p: game 1 dealt" test "$(seen "${p}_game1" N)" = "$("$HELPER" deal 1)"
    e2e_click_plan "$WORK/plan_$p.txt" N
    echo "  $PLAN_MOVES moves clicked${PLAN_OFF:+; $PLAN_OFF}"
    e2e_check "$p: the clicks followed the plan" test -z "$PLAN_OFF"
    # The last cards slide home one by one: up to 10 s for the four kings.
    kings_home() { [[ "$(seen "${p}_won" N)" =~ \|h=(4[89]|5[01]),(4[89]|5[01]),(4[89]|5[01]),(4[89]|5[01])$ ]]; }
    away
    for _ in $(seq 1 20); do
        shot "${p}_won"
        kings_home && break
        sleep 0.5
    done
    e2e_check "$p: the four kings home" kings_home
}

# Pixels of two shots that differ within the window, the rectangles given
# ("X Y W H" each, window pixels) painted over in both.
differ_except() {
    local a=$1 b=$2 draw="" r x y w h
    shift 2
    for r in "$@"; do
        read -r x y w h <<<"$r"
        draw="$draw rectangle $x,$y $((x + w - 1)),$((y + h - 1))"
    done
    local crop="${WIN_W}x${WIN_H}+0+0"
    convert "$SHOTS/$a.png" -crop "$crop" +repage ${draw:+-fill black -draw "$draw"} "$WORK/da.png"
    convert "$SHOTS/$b.png" -crop "$crop" +repage ${draw:+-fill black -draw "$draw"} "$WORK/db.png"
    compare -metric AE "$WORK/da.png" "$WORK/db.png" null: 2>&1
}
same_except() { test "$(differ_except "$@")" = 0; }
not_same() { test "$(differ_except "$1" "$2")" != 0; }
# The arrow's rectangle at game ($1, $2), a window pixel around it.
arrow_rect() { echo "$(($(wx "$1") - S)) $(($(wy "$2") - S)) $((11 * S / 2 + 2 * S)) $((20 * S / 2 + 2 * S))"; }

# Over the empty table at A, then B; away; back in at C.
pointer_leaves() {
    local p=$1 ra rb rc
    ra=$(arrow_rect 300 300); rb=$(arrow_rect 150 240); rc=$(arrow_rect 500 380)
    e2e_move $(at 300 300); sleep 0.3; shot "${p}_ptr_a"
    e2e_move $(at 150 240); sleep 0.3; shot "${p}_ptr_b"
    away; shot "${p}_ptr_out"
    e2e_move $(at 500 380); sleep 0.3; shot "${p}_ptr_back"
    e2e_check "$p pointer: A and B show the arrow in different places" not_same "${p}_ptr_a" "${p}_ptr_b"
    e2e_check "$p pointer: away, no arrow at B" same_except "${p}_ptr_out" "${p}_ptr_a" "$ra"
    e2e_check "$p pointer: away, no arrow at A" same_except "${p}_ptr_out" "${p}_ptr_b" "$rb"
    e2e_check "$p pointer: back in, the arrow at C alone" same_except "${p}_ptr_back" "${p}_ptr_out" "$rc"
    e2e_check "$p pointer: back in, the arrow drawn" not_same "${p}_ptr_back" "${p}_ptr_out"
}

# --- 1366x768: auto 1x, the reference play, the pointer at 1x ---------------
if e2e_part window || e2e_part large; then
new_desktop 1366x768
S=2; WIN_W=648; WIN_H=520
e2e_check "1366x768: the window opens" restart
e2e_check "1366x768: auto 1x, 648x520" test "$(geometry)" = 648x520
e2e_check "1366x768: no zoom said" eval '! stdout_has ZOOMED'
e2e_part window && pointer_leaves 1x
play 1x
e2e_check "1x: game 1 dealt" e2e_pixel_is "$SHOTS/1x_dealt.png" 40 140 255,255,255
e2e_check "1x: three of diamonds dragged to free cell 0" e2e_pixel_is "$SHOTS/1x_dragged.png" 12 60 255,255,255
e2e_check "1x: clubs home" e2e_pixel_is "$SHOTS/1x_home.png" $((357 + 8)) 60 255,255,255
if e2e_part window; then
E2E_GAME_ARGS="--zoom 1.5"
e2e_check "--zoom 1.5 on 1366x768: opens" restart
e2e_check "--zoom 1.5 on 1366x768: lowered to 1x" test "$(geometry)" = 648x520
e2e_check "--zoom 1.5 on 1366x768: said on stdout" \
    stdout_has "ZOOM 1.5 DOES NOT FIT THE 1366x768 DESKTOP: LOWERED TO 1"
unset E2E_GAME_ARGS
fi
fi

if e2e_part window || e2e_part full; then
# --- 1920x1080: auto 1.5x, the play and the pointer there; full screen -------
new_desktop 1920x1080
S=3; WIN_W=972; WIN_H=780
if e2e_part window; then
e2e_check "1920x1080: the window opens" restart
e2e_check "1920x1080: auto 1.5x, 972x780" test "$(geometry)" = 972x780
e2e_check "1920x1080: said on stdout" stdout_has "WINDOW ZOOMED 1.5 TIMES"
pointer_leaves 1.5x
play 1.5x
check_play 1.5x
win_game_1 1.5x
# A chosen zoom may take the whole desktop (auto leaves room for panels):
# 2x (1296x1040) stays, 2.5x (1620x1300) is lowered to it.
E2E_GAME_ARGS="--zoom 2"
e2e_check "--zoom 2 on 1920x1080: opens" restart
e2e_check "--zoom 2 on 1920x1080: 1296x1040, it fits" test "$(geometry)" = 1296x1040
E2E_GAME_ARGS="--zoom 2.5"
e2e_check "--zoom 2.5 on 1920x1080: opens" restart
e2e_check "--zoom 2.5 on 1920x1080: lowered to 2x" test "$(geometry)" = 1296x1040
e2e_check "--zoom 2.5 on 1920x1080: said on stdout" \
    stdout_has "ZOOM 2.5 DOES NOT FIT THE 1920x1080 DESKTOP: LOWERED TO 2"
unset E2E_GAME_ARGS

fi

if e2e_part full; then
# Full screen: the 800x600 picture at 1.5x (1200x900) in the middle.
GAME_W=800; GAME_H=600; OX=360; OY=90
# The game's picture from a full-screen shot, and the table named on it.
game_picture() { "$HELPER" shrink "$SHOTS/$1.ppm" "$WORK/$1.ppm" $S $OX $OY $GAME_W $GAME_H; }
table_of() { game_picture "$1" && "$HELPER" cards "$DATA" "$WORK/$1.ppm" F; }
game_pixel_is() { convert "$WORK/$1.ppm" "$WORK/$1.png" && e2e_pixel_is "$WORK/$1.png" "$2" "$3" "$4"; }
e2e_check "full screen: the game starts" restart 1
sleep 0.5
e2e_check "full screen: stdout says 1920x1080 at 1.5x" stdout_has "FULL SCREEN 1920x1080, THE PICTURE ZOOMED 1.5 TIMES"
e2e_check "full screen: a window covers the whole screen" eval 'xwininfo -root -tree | grep -q " 1920x1080+0+0 "'
e2e_move 960 540
e2e_key F2
sleep 1
away
shot full_dealt
black_at() { e2e_pixel_is "$SHOTS/full_dealt.png" "$1" "$2" 0,0,0; }
for p in "359 540" "1560 540" "960 89" "960 990" "0 0" "1919 1079"; do
    e2e_check "full screen: black around the picture at $p" black_at $p
done
e2e_check "full screen: the title bar's blue at the picture's top" e2e_pixel_is "$SHOTS/full_dealt.png" 960 100 0,0,127
e2e_check "full screen: the status bar at the picture's bottom" e2e_pixel_is "$SHOTS/full_dealt.png" 600 980 191,191,191
before=$(table_of full_dealt)
echo "  dealt: $before"
# The first column whose last card is no ace (an ace would go on home).
for c in 1 2 3 4 5 6 7 8; do
    col=$(echo "$before" | tr '|' '\n' | sed -n "${c}p" | sed 's/^c[0-9]=//')
    n=$(echo "$col" | tr ',' '\n' | wc -l)
    last=$(echo "$col" | tr ',' '\n' | tail -n1)
    [ "$last" -ge 4 ] && break
done
# Its last card clicked, then free cell 0.
e2e_click $(at $((80 + 80 * (c - 1) + 35)) $((160 + 18 * (n - 1) + 50)))
e2e_move $(at 100 95)
e2e_click $(at 105 98)
sleep 1
away
shot full_moved
after=$(table_of full_moved)
echo "  moved: $after"
e2e_check "full screen: column $c's last card ($last) in free cell 0" eval '[[ "$after" == *"f=$last,"* ]]'
# Help by the keyboard, its window dragged 100 right and 80 down by its title.
e2e_chord alt h
e2e_key Return
sleep 0.5
away
shot full_help
game_picture full_help
e2e_check "full screen: Help open, its title at (250, 66)" game_pixel_is full_help 250 66 0,0,127
drag 300 66 320 80 350 110 380 130 400 146
away
shot full_help_dragged
game_picture full_help_dragged
e2e_check "full screen: Help's title dragged to (350, 146)" game_pixel_is full_help_dragged 350 146 0,0,127
e2e_check "full screen: and gone from (250, 66)" eval '! game_pixel_is full_help_dragged 250 66 0,0,127'
e2e_chord alt x
e2e_wait_exit
e2e_check "full screen: Alt+X ends the game" test "$GAME_RC" = 0
GAME_W=648; GAME_H=520; OX=0; OY=0
fi
fi

if e2e_part large; then
# --- 2560x1440: auto 2x; the play at 2.5x; 3x lowered to 2.5x ---------------
new_desktop 2560x1440
e2e_check "2560x1440: the window opens" restart
e2e_check "2560x1440: auto 2x, 1296x1040" test "$(geometry)" = 1296x1040
E2E_GAME_ARGS="--zoom 2.5"
S=5; WIN_W=1620; WIN_H=1300
e2e_check "--zoom 2.5: opens" restart
e2e_check "--zoom 2.5: 1620x1300" test "$(geometry)" = 1620x1300
play 2.5x
check_play 2.5x
win_game_1 2.5x
E2E_GAME_ARGS="--zoom 3"
e2e_check "--zoom 3 on 2560x1440: opens" restart
e2e_check "--zoom 3 on 2560x1440: lowered to 2.5x" test "$(geometry)" = 1620x1300
e2e_check "--zoom 3 on 2560x1440: said on stdout" \
    stdout_has "ZOOM 3 DOES NOT FIT THE 2560x1440 DESKTOP: LOWERED TO 2.5"
unset E2E_GAME_ARGS

# --- 3840x2160: auto 3.5x and its deal --------------------------------------
new_desktop 3840x2160
S=7; WIN_W=2268; WIN_H=1820
e2e_check "3840x2160: the window opens" restart
e2e_check "3840x2160: auto 3.5x, 2268x1820" test "$(geometry)" = 2268x1820
play 3.5x deal
check_play 3.5x dealt
fi
e2e_stop_game
# The PNGs stay to be looked at; the large PPMs were for the helper alone.
rm -f "$SHOTS"/*.ppm
e2e_finish
