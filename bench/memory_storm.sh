#!/usr/bin/env bash
# Resident memory of the real game after a long storm of random play:
# deals, clicks and drags on the cards and cells, undo, the right-button
# peek; never the menus, so the game plays on for the whole time. Every move
# sets the dead-end search to work, which is what used to make it grow.
# Usage: memory_storm.sh GAME ZOOM SECONDS [SEED]
# Prints the resident memory at the end in KiB, or n/a.
GAME=$(readlink -f "$1"); ZOOM=$2; LIMIT=$3; SEED=${4:-2512}
. "$(dirname "$0")/../tests/e2e_lib.sh"
# Room for the zoomed window.
W=$(awk -v z="$ZOOM" 'BEGIN { printf "%d", 648 * z + 40 }')
H=$(awk -v z="$ZOOM" 'BEGIN { printf "%d", 520 * z + 40 }')
[ "$W" -lt 1024 ] && W=1024
[ "$H" -lt 768 ] && H=768
e2e_start_xvfb "${W}x${H}" >&2
WORK=$(mktemp -d)
RANDOM=$SEED
E2E_GAME_ARGS="--zoom $ZOOM" e2e_start_game "$WORK" >&2 || { echo n/a; exit 0; }
if grep -q "BAD ZOOM" "$WORK/out.txt"; then
    echo "zoom $ZOOM not taken by this build" >&2
    echo n/a
    exit 0
fi
# The game's pixels to the window's: the zoom is a factor on both axes.
# Never a negative number, which xdotool would take for an option.
at() { awk -v z="$ZOOM" -v x="$1" -v y="$2" 'BEGIN { if (x < 0) x = 0; if (y < 0) y = 0; printf "%d %d", x * z, y * z }'; }
START=$SECONDS
while [ $((SECONDS - START)) -lt "$LIMIT" ] && kill -0 $GAME_PID 2>/dev/null; do
    batch=()
    for _ in $(seq 1 40); do
        r=$((RANDOM % 100))
        if [ $r -lt 2 ]; then
            batch+=(key F2)
        elif [ $r -lt 8 ]; then
            batch+=(key F10)
        elif [ $r -lt 12 ]; then
            batch+=(key Escape)
        elif [ $r -lt 80 ]; then
            # A column or a cell, clicked or dragged.
            if [ $((RANDOM % 3)) = 0 ]; then x=$((20 + RANDOM % 600)); y=$((30 + RANDOM % 80))
            else x=$((12 + 79 * (RANDOM % 8) + RANDOM % 70)); y=$((140 + RANDOM % 300)); fi
            batch+=(mousemove $(at $x $y) mousedown 1 sleep 0.02)
            [ $((RANDOM % 4)) = 0 ] && batch+=(mousemove $(at $((x + RANDOM % 200 - 100)) $((y + RANDOM % 100 - 50))))
            batch+=(mouseup 1)
        elif [ $r -lt 85 ]; then
            batch+=(mousemove $(at $((12 + 79 * (RANDOM % 8) + 30)) 200) mousedown 3 sleep 0.05 mouseup 3)
        else
            batch+=(mousemove $(at $((RANDOM % 640)) $((130 + RANDOM % 380))))
        fi
    done
    xdotool "${batch[@]}" 2>/dev/null
    sleep 0.05
done
rss=$(awk '/^VmRSS/ {print $2}' /proc/$GAME_PID/status 2>/dev/null)
echo "after $((SECONDS - START)) s at ${ZOOM}x: $rss KiB resident, peak $(awk '/^VmHWM/ {print $2}' /proc/$GAME_PID/status 2>/dev/null) KiB" >&2
echo "${rss:-n/a}"
e2e_stop_game
rm -rf "$WORK"
