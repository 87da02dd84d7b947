#!/usr/bin/env bash
# A long column built by real clicks in the window with bars: a deal and the
# moves that stack 17 cards in one column, planned by the test solver and
# played with the pointer. The column lies squeezed above the status bar,
# its last card whole, the status bar untouched, and its last card takes
# the clicks where it is drawn.
# Screenshots are kept in <build>/e2e_long_columns/.
GAME=$(readlink -f "$1"); BUILD=$(readlink -f "$2")
. "$(dirname "$0")/e2e_lib.sh"
HELPER="$BUILD/tests/e2e_helper"
DATA="$BUILD/data.dat"
SHOTS="$BUILD/e2e_long_columns"
rm -rf "$SHOTS"
mkdir -p "$SHOTS"
e2e_start_xvfb
WORK=$(mktemp -d)
trap 'rm -rf "$WORK"; e2e_cleanup' EXIT

WANT=17
# Window with bars, 648x520: columns from y 160, the status bar from y 492.
W=648; H=520; BAR_Y=$((H - 28)); FOCUS_Y=160
# Between the free cells and the king, away from every card and the bars.
REST_X=294; REST_Y=116
rest_pointer() { e2e_move $REST_X $REST_Y; }
shot() { e2e_shot_named "$1" 0.4 ppm; }
seen() { e2e_seen "$1" W; }
GREEN=0,120,0

# The status bar left of the clock, as one shot shows it against another.
status_bar_same() {
    local a=$1 b=$2 diff
    convert "$SHOTS/$a.png" -crop $((W - 82))x28+0+$BAR_Y +repage "$WORK/bar_a.png"
    convert "$SHOTS/$b.png" -crop $((W - 82))x28+0+$BAR_Y +repage "$WORK/bar_b.png"
    diff=$(compare -metric AE "$WORK/bar_a.png" "$WORK/bar_b.png" null: 2>&1)
    echo "  status bar: $diff pixels differ ($a against $b)"
    test "$diff" = 0
}

"$HELPER" grow 1 W $WANT >"$WORK/plan.txt"
e2e_check "a deal and moves that build a column of $WANT cards" test -s "$WORK/plan.txt"
DEAL=$(awk 'NR == 1 { print $2 }' "$WORK/plan.txt")

# Bars on, cards sliding 60 pixels a step: animated, yet done before the next click.
e2e_write_settings "$WORK" 1 0 0 0 0 0 -1 1 0 0 1 1 60
e2e_check "the window opens" e2e_start_game "$WORK"
rest_pointer

# Deal the planned game through Select Game: F3, its number, OK.
e2e_key F3
sleep 0.2
xdotool type --delay 60 "$DEAL"
sleep 0.2
e2e_click 360 352
rest_pointer
shot dealt
e2e_check "game $DEAL dealt" test "$(seen dealt)" = "$("$HELPER" deal "$DEAL")"

# The cards slide (animation on) and the automatic moves follow.
e2e_click_plan <(tail -n +2 "$WORK/plan.txt") W "${CHECK_EVERY:-12}" 0.5
rest_pointer
sleep 1
shot long
echo "  $PLAN_MOVES moves clicked${PLAN_OFF:+; $PLAN_OFF}"
e2e_check "the clicks followed the plan" test -z "$PLAN_OFF"
# Read at the squeezed step, the last card whole: every card where the plan says.
e2e_check "the table seen is the planned one, long column and all" test "$(seen long)" = "$PLAN_LAST"

# The long column and its place.
LONG=$(echo "$PLAN_LAST" | tr '|' '\n' | head -n 8 | awk -F'[=,]' '{ n = ($2 == "") ? 0 : NF - 1; if (n > best) { best = n; c = NR } } END { print c, best }')
COL=${LONG% *}; N=${LONG#* }
e2e_check "one column holds $WANT cards" test "$N" -ge $WANT
STEP=18
while [ $((FOCUS_Y + STEP * (N - 1) + 96)) -gt $BAR_Y ]; do STEP=$((STEP - 1)); done
X=$((12 + 79 * (COL - 1)))
LAST_Y=$((FOCUS_Y + STEP * (N - 1)))
echo "  column $COL: $N cards, step $STEP, last card at y $LAST_Y"
e2e_check "the column is squeezed" test $STEP -lt 18
e2e_check "table green between the last card and the status bar" e2e_shot_pixel_is long $((X + 35)) $((BAR_Y - 1)) $GREEN
e2e_check "the status bar is untouched by the long column" status_bar_same dealt long

# Its last card selected by a click on its own lower part, drawn inverted
# there; a click just below it, on the status bar, selects nothing.
e2e_click $((X + 35)) $((BAR_Y + 3))
rest_pointer
shot below
e2e_check "a click on the status bar below the column selects nothing" status_bar_same dealt below
e2e_check "... and leaves the last card white" e2e_shot_pixel_is below $((X + 55)) $((LAST_Y + 60)) 255,255,255
e2e_click $((X + 35)) $((LAST_Y + 88))
rest_pointer
shot selected
# Its white ground inverted: black for a red card, cyan for a black one.
not_white() { ! e2e_shot_pixel_is "$@" 255,255,255; }
e2e_check "the last card selected where it lies" not_white selected $((X + 55)) $((LAST_Y + 60))
e2e_check "the selection leaves the status bar alone" status_bar_same dealt selected

# Into free cell 0 (empty by then?) or wherever the cell arrow shows: the
# column gets one card shorter and takes its step from its new length.
FREE=$(echo "$PLAN_LAST" | sed 's/.*|f=\([^|]*\)|.*/\1/' | tr ',' '\n' | grep -n '^-$' | head -n 1 | cut -d: -f1)
if [ -n "$FREE" ]; then
    CX=$((4 + 72 * (FREE - 1) + 36))
    e2e_move $((CX - 3)) 95
    e2e_click $CX 98
    rest_pointer
    sleep 0.5
    shot shorter
    STEP2=18
    while [ $((FOCUS_Y + STEP2 * (N - 2) + 96)) -gt $BAR_Y ]; do STEP2=$((STEP2 - 1)); done
    LAST2=$((FOCUS_Y + STEP2 * (N - 2)))
    e2e_check "one card shorter: its new last card whole at step $STEP2" \
        bash -c "'$HELPER' cards '$DATA' '$SHOTS/shorter.ppm' W | tr '|' '\n' | sed -n ${COL}p | awk -F'[=,]' '{ exit !(NF - 1 == $((N - 1))) }'"
    e2e_check "table green below it" e2e_shot_pixel_is shorter $((X + 35)) $((LAST2 + 98)) $GREEN
    e2e_check "the status bar still untouched" status_bar_same dealt shorter
fi

e2e_chord alt x
e2e_wait_exit
e2e_check "the game ends on Alt+X" test "$GAME_RC" = 0
e2e_finish
