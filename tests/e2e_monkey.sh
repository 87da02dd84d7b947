#!/usr/bin/env bash
# A frantic child at the real game under Xvfb: at least 10 000 random pointer
# moves, presses, releases and keys, bounded in time. The game may end only
# by its own Exit or Alt+X (exit code 0; it is started again and the monkey
# goes on), never by a signal; "setastat.fyl" is a valid record after every
# batch of events; at the end Alt+X still ends the game.
# Usage: e2e_monkey.sh <tarnivelo> <build dir> [events] [seconds] [seed]
# ctest runs it as three parts of 4 000 events with their own seeds, side by
# side on their own displays.
GAME=$(readlink -f "$1"); BUILD=$(readlink -f "$2")
EVENTS=${3:-12000}; LIMIT=${4:-240}; SEED=${5:-20240611}
. "$(dirname "$0")/e2e_lib.sh"
HELPER="$BUILD/tests/e2e_helper"

# An 800x600 screen: the monkey may tick full screen mode, which the game
# then switches to at its next start.
e2e_start_xvfb 800x600
WORK=$(mktemp -d)
RANDOM=$SEED

KEYS=(F1 F2 F3 F4 F5 F10 Escape Escape Return Up Down Left Right BackSpace 0 1 2 3 5 7 9
      n s r t o u h c a b x space N alt+g alt+h Tab)

# Mostly where things are: the columns, the cells, the menus, the dialogs.
point() {
    case $((RANDOM % 10)) in
        0|1|2) PX=$((RANDOM % 820 - 10)); PY=$((RANDOM % 620 - 10)) ;;
        3|4|5) PX=$((12 + 79 * (RANDOM % 8) + RANDOM % 72)); PY=$((133 + RANDOM % 300)) ;;
        6) PX=$((RANDOM % 648)); PY=$((20 + RANDOM % 130)) ;;
        7) PX=$((RANDOM % 260)); PY=$((RANDOM % 220)) ;;
        *) PX=$((240 + RANDOM % 320)); PY=$((140 + RANDOM % 320)) ;;
    esac
}

LEFT=up RIGHT=up PX=300 PY=300
# One batch of random events as xdotool arguments in BATCH; N in BATCH_N.
make_batch() {
    BATCH=() BATCH_N=0
    local i r
    for i in $(seq 1 "$1"); do
        r=$((RANDOM % 100))
        if [ $r -lt 38 ]; then
            if [ $((RANDOM % 3)) = 0 ]; then point; else PX=$((PX + RANDOM % 21 - 10)); PY=$((PY + RANDOM % 21 - 10)); fi
            [ $PX -lt 0 ] && PX=0; [ $PY -lt 0 ] && PY=0
            BATCH+=(mousemove $PX $PY)
        elif [ $r -lt 60 ]; then
            if [ $LEFT = up ]; then BATCH+=(mousedown 1); LEFT=down; else BATCH+=(mouseup 1); LEFT=up; fi
        elif [ $r -lt 67 ]; then
            if [ $RIGHT = up ]; then BATCH+=(mousedown 3); RIGHT=down; else BATCH+=(mouseup 3); RIGHT=up; fi
        elif [ $r -lt 92 ]; then
            BATCH+=(key "${KEYS[$((RANDOM % ${#KEYS[@]}))]}")
        elif [ $r -lt 93 ]; then
            BATCH+=(key alt+x)
        else
            BATCH+=(sleep 0.0$((RANDOM % 5 + 1)))
            continue
        fi
        BATCH_N=$((BATCH_N + 1))
        # Now and then a pause, so that the game sees held buttons and moves.
        [ $((RANDOM % 4)) = 0 ] && BATCH+=(sleep 0.00$((RANDOM % 9 + 1)))
    done
}

SENT=0 RESTARTS=0 SIGNALLED=0 BAD_RECORDS=0 OTHER_EXITS=0 BOXES=0
record_ok() { "$HELPER" settings "$WORK/setastat.fyl" >"$WORK/record.txt" 2>&1; }

# The game ended: by its own exit (code 0), or by anything else.
game_ended() {
    wait $GAME_PID
    local rc=$?
    GAME_PID=
    if [ $rc -gt 128 ]; then
        SIGNALLED=$((SIGNALLED + 1))
        echo "  the game died by signal $((rc - 128)) after $SENT events"
        tail -n 5 "$WORK/err.txt"
    elif [ $rc -ne 0 ]; then
        OTHER_EXITS=$((OTHER_EXITS + 1))
        echo "  the game ended with exit code $rc after $SENT events"
    fi
    cp "$WORK/out.txt" "$WORK/out.$RESTARTS.txt"
}

# A message box (the game could not start): a player reads it and presses Return.
close_box() {
    local box
    box=$(pgrep -P "$GAME_PID" -x xmessage | head -n 1)
    [ -z "$box" ] && return 1
    BOXES=$((BOXES + 1))
    echo "  message box: $(tr '\0' ' ' <"/proc/$box/cmdline")"
    xdotool search --class Xmessage windowfocus --sync key Return 2>/dev/null
    sleep 0.5
    kill -0 "$box" 2>/dev/null && kill "$box"
    return 0
}

e2e_check "the game starts" e2e_start_game "$WORK"
START=$SECONDS
while [ $SENT -lt "$EVENTS" ] && [ $((SECONDS - START)) -lt "$LIMIT" ]; do
    if [ -z "$GAME_PID" ] || ! kill -0 $GAME_PID 2>/dev/null; then
        [ -n "$GAME_PID" ] && game_ended
        record_ok || { BAD_RECORDS=$((BAD_RECORDS + 1)); echo "  not a valid record: $(cat "$WORK/record.txt")"; }
        LEFT=up RIGHT=up
        xdotool mouseup 1 mouseup 3 keyup alt keyup x 2>/dev/null
        e2e_start_game "$WORK" || { close_box; sleep 0.5; continue; }
        RESTARTS=$((RESTARTS + 1))
    fi
    make_batch 100
    xdotool "${BATCH[@]}" 2>/dev/null
    SENT=$((SENT + BATCH_N))
    close_box
    record_ok || { BAD_RECORDS=$((BAD_RECORDS + 1)); echo "  not a valid record after $SENT events: $(cat "$WORK/record.txt")"; }
done
ELAPSED=$((SECONDS - START))
xdotool mouseup 1 mouseup 3 2>/dev/null

# Still answering at the end: Alt+X ends it at once, whatever is open.
if [ -n "$GAME_PID" ] && kill -0 $GAME_PID 2>/dev/null; then
    xdotool mousemove 300 300
    e2e_chord alt x
    e2e_wait_exit
    e2e_check "at the end Alt+X still ends the game with exit code 0" test "$GAME_RC" = 0
else
    [ -n "$GAME_PID" ] && game_ended
fi

echo "monkey: $SENT events in $ELAPSED s, $RESTARTS restarts after Exit or Alt+X, $BOXES message boxes"
echo "  record now: $(head -n 1 "$WORK/record.txt")"
e2e_check "at least $EVENTS events sent (sent $SENT)" test "$SENT" -ge "$EVENTS"
e2e_check "the game never died by a signal" test "$SIGNALLED" = 0
e2e_check "the game never ended but by its own exit (code 0)" test "$OTHER_EXITS" = 0
e2e_check "the settings file was a valid record after every batch" test "$BAD_RECORDS" = 0
e2e_check "the settings file is a valid record at the end" record_ok
rm -rf "$WORK"
e2e_finish
