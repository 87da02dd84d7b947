#!/usr/bin/env bash
# Cards slide in a real window under Xvfb: the game's own start-up, deal and
# transfers (driven by the WindowedRun test of test_animation) while the mouse
# keeps moving. At checkpoints mid-move and after each move, the screenshot
# must equal the game's back buffer, and apart from the card's two places and
# the pointer's two places nothing may differ from the move's start: no card
# trail, no pointer trail.
GAME=$1; BUILD=$2
. "$(dirname "$0")/e2e_lib.sh"
e2e_start_xvfb

DRIVER="$BUILD/tests/test_animation"
KEEP=${E2E_KEEP:-}   # set to keep the screenshots
# Kept ones go where the script's own folder (removed at exit) is not.
if [ -n "$KEEP" ]; then OUT=$(mktemp -d /tmp/tarnivelo-animation-XXXXXX); else OUT=$(mktemp -d); fi

xdotool mousemove 300 200
( export TARNIVELO_WINDOW_RUN="$OUT"
  exec "$DRIVER" --gtest_filter=WindowedRun.* >"$OUT/log.txt" 2>"$OUT/err.txt" ) &
GAME_PID=$!

# The player keeps moving the mouse over the table the whole time.
( while true; do
    for y in 40 90 140 190 240; do
        for x in $(seq 0 12 636); do xdotool mousemove $x $((y + x % 50)); sleep 0.004; done
        for x in $(seq 636 -12 0); do xdotool mousemove $x $((y + 25 + x % 40)); sleep 0.004; done
    done
  done ) &
WANDER_PID=$!
trap 'kill $WANDER_PID 2>/dev/null; e2e_cleanup' EXIT

crop() { convert "$1" -crop 648x520+0+0 +repage "$2"; }
# Number of differing pixels between two pictures.
diff_pixels() { compare -metric AE "$1" "$2" null: 2>&1 | awk '{print int($1)}'; }
# Blacks out the boxes listed in a checkpoint's .txt, in every picture given.
blank_boxes() {
    local boxes=$1; shift
    local args=() x y w h
    while read -r x y w h; do
        args+=(-draw "rectangle $x,$y $((x + w - 1)),$((y + h - 1))")
    done <"$boxes"
    local f
    for f in "$@"; do convert "$f" -fill black "${args[@]}" "$f"; done
}

# Waits for a line of the driver's output; then shoots the screen, lets it go on.
seen=""
wait_line() {
    local line=$1 i
    for i in $(seq 1 400); do
        grep -qx "$line" "$OUT/log.txt" 2>/dev/null && return 0
        kill -0 $GAME_PID 2>/dev/null || return 1
        sleep 0.05
    done
    return 1
}
shoot() {
    local name=$1
    e2e_shot "$OUT/$name.shot.png"
    crop "$OUT/$name.shot.png" "$OUT/$name.png"
    crop "$OUT/$name.bmp" "$OUT/$name.buf.png"
    touch "$OUT/$name.go"
}

check_same_as_buffer() {
    local name=$1 d
    d=$(diff_pixels "$OUT/$name.png" "$OUT/$name.buf.png")
    [ "$d" = 0 ] || { echo "  $name: $d pixels differ from the back buffer"; return 1; }
}
# Only the boxes of `later` may differ from `start` (back buffers compared).
check_only_boxes_changed() {
    local start=$1 later=$2 d
    cp "$OUT/$start.buf.png" "$OUT/$later.cmp_a.png"
    cp "$OUT/$later.buf.png" "$OUT/$later.cmp_b.png"
    blank_boxes "$OUT/$later.txt" "$OUT/$later.cmp_a.png" "$OUT/$later.cmp_b.png"
    d=$(diff_pixels "$OUT/$later.cmp_a.png" "$OUT/$later.cmp_b.png")
    [ "$d" = 0 ] || { echo "  $later: $d pixels changed outside the card and pointer places"; return 1; }
}
differs() { [ "$(diff_pixels "$OUT/$1.png" "$OUT/$2.png")" != 0 ]; }
# The card's place at the mid-move checkpoint lies at least 20 pixels from
# where it started and from where it ended.
under_way() {
    awk 'FNR == 1 && NR == 1 { fx = $1; fy = $2 } FNR == 2 && NR == 2 { mx = $1; my = $2 }
         FNR == 2 && NR > 2 { tx = $1; ty = $2 }
         function far(ax, ay, bx, by) { return (ax - bx) ^ 2 + (ay - by) ^ 2 >= 400 }
         END { exit !(far(mx, my, fx, fy) && far(mx, my, tx, ty)) }' "$OUT/$1_mid.txt" "$OUT/$1_after.txt"
}

paused_moves="1 2 3 6 7"
for n in 1 2 3 4 5 6 7 8; do
    if [ $n = 8 ]; then
        wait_line slow || break
        kill $WANDER_PID 2>/dev/null
    fi
    wait_line "move${n}_before" || break
    shoot "move${n}_before"
    if echo " $paused_moves " | grep -q " $n "; then
        wait_line "move${n}_mid" || break
        shoot "move${n}_mid"
    elif [ $n = 8 ]; then
        # The slow move (about 0.7 s), caught while it runs; the mouse rests,
        # so only the card can tell the three pictures apart.
        sleep 0.25
        e2e_shot "$OUT/move8_live.shot.png"
        crop "$OUT/move8_live.shot.png" "$OUT/move8_live.png"
    fi
    wait_line "move${n}_after" || break
    shoot "move${n}_after"
done
wait_line end
e2e_wait_exit

e2e_check "driver ran to the end" grep -qx end "$OUT/log.txt"
for n in $paused_moves; do
    e2e_check "move $n mid-move: screen shows the back buffer" check_same_as_buffer "move${n}_mid"
    e2e_check "move $n mid-move: the card is under way" under_way "move${n}"
    e2e_check "move $n mid-move: no trails" check_only_boxes_changed "move${n}_before" "move${n}_mid"
done
for n in 1 2 3 4 5 6 7 8; do
    e2e_check "move $n: before the move the screen shows the back buffer" check_same_as_buffer "move${n}_before"
    e2e_check "move $n: after the move the screen shows the back buffer" check_same_as_buffer "move${n}_after"
    e2e_check "move $n: no trails after the move" check_only_boxes_changed "move${n}_before" "move${n}_after"
done
e2e_check "slow move caught while the card slides" differs move8_live move8_before
e2e_check "slow move caught before it ended" differs move8_live move8_after
e2e_check "driver's own test passed" grep -q "PASSED" "$OUT/log.txt"

if [ -n "$KEEP" ]; then echo "screenshots kept in $OUT"; else rm -rf "$OUT"; fi
e2e_finish
