#!/usr/bin/env bash
# The real binary against bad files on disk. A data file that is missing,
# empty, cut short, garbled, a directory, unreadable or of the wrong make:
# the load message naming its full path on standard output and in a message
# box, exit status 5, no crash, and the player's settings file left as it was. Then settings files
# the game cannot use as they are, and a working directory it cannot write:
# the game runs, plays and ends normally, and keeps or sets aside the
# player's file.
GAME=$(readlink -f "$1"); BUILD=$(readlink -f "$2")
. "$(dirname "$0")/e2e_lib.sh"
HELPER="$BUILD/tests/e2e_helper"
GOOD="$BUILD/data.dat"
SHOTS="$BUILD/e2e_bad_files"
mkdir -p "$SHOTS"
e2e_start_xvfb
ROOT=$(mktemp -d)
chmod 755 "$ROOT"
SIZE=$(stat -c %s "$GOOD")
TRIED=0

# A player's settings: seven wins, three losses, the bars on.
player_settings() { "$HELPER" write-settings "$1/setastat.fyl" 1 7 3 4 2 1 1 1 0 0 1 1 30; }

# Runs the copy of the game in $1 from $1/work, as user $2 (root or nobody);
# closes a message box with Return as a player would, or ends a game that
# started with Alt+X. Sets RC, BOX (the message box text, or "none") and
# STARTED (yes when the game window came up).
run_game() {
    local dir=$1 user=${2:-root} pid box_pid
    local as=()
    [ "$user" = nobody ] && as=(setpriv --reuid=65534 --regid=65534 --clear-groups)
    ( cd "$dir/work" && exec "${as[@]}" "$dir/tarnivelo" >out.txt 2>err.txt </dev/null ) &
    pid=$!
    BOX=none STARTED=no
    for _ in $(seq 1 100); do
        kill -0 $pid 2>/dev/null || break
        box_pid=$(pgrep -P $pid -x xmessage | head -n 1)
        if [ -n "$box_pid" ]; then
            # Under load the box may be found before its arguments can be read.
            local text=""
            for _ in 1 2 3 4 5 6 7 8 9 10; do
                text=$(tr '\0' ' ' <"/proc/$box_pid/cmdline" 2>/dev/null)
                case $text in *-center*) break ;; esac
                sleep 0.05
            done
            BOX=$(printf '%s' "$text" | sed 's/.*-center //; s/ *$//')
            sleep 0.3
            local w
            w=$(xdotool search --class Xmessage 2>/dev/null | head -n 1)
            [ -n "$w" ] && { xdotool windowfocus --sync "$w" key Return 2>/dev/null; sleep 0.5; }
            # The box's own process, if Return did not reach it.
            kill -0 "$box_pid" 2>/dev/null && kill "$box_pid"
            break
        fi
        if grep -q "MOUSE DETECTED" "$dir/work/out.txt" 2>/dev/null && [ $STARTED = no ] &&
           xdotool search --class Tarnivelo >/dev/null 2>&1 && ! grep -q "COULD NOT" "$dir/work/out.txt"; then
            sleep 1
            # Still no box after a second: the game is running.
            if [ -z "$(pgrep -P $pid -x xmessage)" ] && kill -0 $pid 2>/dev/null; then
                STARTED=yes
                [ -n "${PLAY:-}" ] && $PLAY "$dir"
                xdotool mousemove 300 300
                e2e_chord alt x
            fi
        fi
        sleep 0.1
    done
    for _ in $(seq 1 100); do kill -0 $pid 2>/dev/null || break; sleep 0.1; done
    if kill -0 $pid 2>/dev/null; then kill -9 $pid; fi
    wait $pid
    RC=$?
}

new_case() {
    local d="$ROOT/$1"
    mkdir -p "$d/work"
    cp "$GAME" "$d/tarnivelo"
    chmod -R a+rX "$d"
    player_settings "$d/work"
    cp "$d/work/setastat.fyl" "$d/settings.before"
    echo "$d"
}

expect_refused() {
    local name=$1 d=$2 user=${3:-root}
    TRIED=$((TRIED + 1))
    run_game "$d" "$user"
    if [ "$BOX" = none ]; then
        # Allegro writes the text to standard error when it cannot start the
        # box (a fork refused under a loaded machine): say so, try once more.
        echo "note: data file $name: no message box seen (taken for started: $STARTED, exit $RC); the game's output was:"
        cat "$d/work/out.txt" "$d/work/err.txt"
        run_game "$d" "$user"
    fi
    e2e_check "data file $name: the load message on standard output" grep -q "COULD NOT LOAD DATA FILE " "$d/work/out.txt"
    case $BOX in "Tarnivelo could not load its data file:"*"$d/data.dat"*) box_ok=yes ;; *) box_ok=no ;; esac
    e2e_check "data file $name: the message box names the file (it said: $BOX)" test $box_ok = yes
    e2e_check "data file $name: the load message names its full path" grep -q "COULD NOT LOAD DATA FILE $d/data.dat" "$d/work/out.txt"
    e2e_check "data file $name: exit status 5, no crash (got $RC)" test "$RC" = 5
    e2e_check "data file $name: the player's settings untouched" cmp -s "$d/work/setastat.fyl" "$d/settings.before"
}

# --- The data file ----------------------------------------------------------
d=$(new_case missing)
expect_refused missing "$d"

d=$(new_case empty); : >"$d/data.dat"
expect_refused empty "$d"

for n in 4 100 $((SIZE / 3)) $((SIZE / 2)) $((SIZE - 100)) $((SIZE - 3)); do
    d=$(new_case "cut$n"); head -c "$n" "$GOOD" >"$d/data.dat"
    expect_refused "cut to $n bytes" "$d"
done

d=$(new_case noise); head -c "$SIZE" /dev/urandom >"$d/data.dat"
expect_refused "of random bytes" "$d"

d=$(new_case header-noise); { head -c 4 "$GOOD"; head -c "$SIZE" /dev/urandom; } >"$d/data.dat"
expect_refused "with noise after its header" "$d"

for at in 200 $((SIZE / 2)) $((SIZE - 600)); do
    d=$(new_case "garbled$at"); cp "$GOOD" "$d/data.dat"
    dd if=/dev/urandom of="$d/data.dat" bs=1 seek="$at" count=512 conv=notrunc status=none
    expect_refused "garbled at byte $at" "$d"
done

d=$(new_case directory); mkdir "$d/data.dat"
expect_refused "that is a directory" "$d"

d=$(new_case zero); ln -s /dev/zero "$d/data.dat"
expect_refused "that is /dev/zero" "$d"

d=$(new_case unreadable); cp "$GOOD" "$d/data.dat"; chmod 000 "$d/data.dat"
expect_refused "that cannot be read" "$d" nobody

for kind in sound few-objects no-objects font-missing card-is-font small-card small-king small-pointer big-picture broken-jpeg; do
    d=$(new_case "$kind"); "$HELPER" bad-data "$kind" "$d/data.dat" "$GOOD"
    expect_refused "of the wrong make ($kind)" "$d"
done

# The same maker's whole file is taken: the refusals above are for their faults.
d=$(new_case fine); "$HELPER" bad-data fine "$d/data.dat" "$GOOD"
run_game "$d"
e2e_check "a whole data file made alike: the game starts" test "$STARTED" = yes
e2e_check "a whole data file made alike: exit code 0" test "$RC" = 0

# --- Settings files and the working directory ------------------------------
deal_and_look() {
    xdotool mousemove 640 510
    # What start-up found in the files may be told in a dialog first.
    sleep 0.3
    e2e_shot "$SHOTS/$(basename "$1")-start.png"
    e2e_key F4
    sleep 0.3
    e2e_shot "$SHOTS/$(basename "$1")-statistics.png"
    e2e_key Escape
    e2e_key F2
    sleep 0.3
    # A save the deal could not make is told in a dialog; the player closes it.
    e2e_shot "$SHOTS/$(basename "$1")-after-deal.png"
    e2e_key Escape
    xdotool mousemove 640 510
    sleep 0.4
    e2e_shot "$SHOTS/$(basename "$1")-dealt.png"
    convert "$SHOTS/$(basename "$1")-dealt.png" ppm:"$SHOTS/$(basename "$1")-dealt.ppm"
}
dealt_in() { "$HELPER" which-deal "$GOOD" "$SHOTS/$1-dealt.ppm" "$2" >/dev/null; }
valid_record() { "$HELPER" settings "$1/work/setastat.fyl" >/dev/null; }
PLAY=deal_and_look

settings_case() {
    local d
    d=$(new_case "$1")
    cp "$GOOD" "$d/data.dat"
    rm -f "$d/work/setastat.fyl"
    echo "$d"
}

d=$(settings_case settings-directory); mkdir "$d/work/setastat.fyl"; echo mine >"$d/work/setastat.fyl/inside"
TRIED=$((TRIED + 1)); run_game "$d"
e2e_check "settings file a directory: the game plays, exit code 0" test "$STARTED $RC" = "yes 0"
e2e_check "settings file a directory: dealt" dealt_in settings-directory N
e2e_check "settings file a directory: kept aside whole" test "$(cat "$d/work/setastat.fyl.bad-1/inside")" = mine
e2e_check "settings file a directory: the window told it (a dialog's title bar)" \
    test "$(e2e_pixel "$SHOTS/settings-directory-start.png" 400 158)" = 0,0,127
e2e_check "settings file a directory: a fresh record written" valid_record "$d"

d=$(settings_case settings-huge); head -c $((16 << 20)) /dev/urandom >"$d/work/setastat.fyl"; cp "$d/work/setastat.fyl" "$d/huge"
TRIED=$((TRIED + 1)); run_game "$d"
e2e_check "16 MB settings file: the game plays, exit code 0" test "$STARTED $RC" = "yes 0"
e2e_check "16 MB settings file: kept aside unchanged" cmp -s "$d/work/setastat.fyl.bad-1" "$d/huge"
e2e_check "16 MB settings file: a fresh record written" valid_record "$d"

# Counts at the end of their range, a game left running, options out of range.
d=$(settings_case settings-garbage); "$HELPER" write-settings "$d/work/setastat.fyl" 0 2147483647 2147483647 5 5 5 1 7 7 3 -5 2 99999
TRIED=$((TRIED + 1)); run_game "$d"
e2e_check "settings with extreme values: the game plays, exit code 0" test "$STARTED $RC" = "yes 0"
e2e_check "settings with extreme values: the Statistics dialog shows them" \
    test "$(e2e_pixel "$SHOTS/settings-garbage-statistics.png" 400 150)" = 0,0,127
e2e_check "settings with extreme values: the table in the plain window" dealt_in settings-garbage N
e2e_check "settings with extreme values: the counts did not wrap" \
    test "$("$HELPER" settings "$d/work/setastat.fyl" | cut -d' ' -f2,3)" = "2147483647 2147483647"
e2e_check "settings with extreme values: a valid record now" valid_record "$d"

# Values no game can reach: damage, kept aside as it was.
d=$(settings_case settings-impossible); "$HELPER" write-settings "$d/work/setastat.fyl" 0 2147483647 2147483647 -1 -2147483648 -2147483648 9 7 7 3 -5 2 99999
cp "$d/work/setastat.fyl" "$d/impossible"
TRIED=$((TRIED + 1)); run_game "$d"
e2e_check "settings with impossible values: the game plays, exit code 0" test "$STARTED $RC" = "yes 0"
e2e_check "settings with impossible values: kept aside unchanged" cmp -s "$d/work/setastat.fyl.bad-1" "$d/impossible"
e2e_check "settings with impossible values: the statistics start from 0" \
    test "$("$HELPER" settings "$d/work/setastat.fyl" | cut -d' ' -f2,3)" = "0 0"

d=$(settings_case settings-short); "$HELPER" write-settings "$d/work/setastat.fyl" 1 7 3 4 2 1 1 1 0 0 1 1 30
head -c 20 "$d/work/setastat.fyl" >"$d/short"; cp "$d/short" "$d/work/setastat.fyl"
TRIED=$((TRIED + 1)); run_game "$d"
e2e_check "settings file cut short: the game plays, exit code 0" test "$STARTED $RC" = "yes 0"
e2e_check "settings file cut short: kept aside unchanged" cmp -s "$d/work/setastat.fyl.bad-1" "$d/short"

d=$(new_case readonly-dir); cp "$GOOD" "$d/data.dat"
chmod 444 "$d/work/setastat.fyl"; chmod 555 "$d/work"
TRIED=$((TRIED + 1)); run_game "$d" nobody
e2e_check "unwritable working directory: the game plays, exit code 0" test "$STARTED $RC" = "yes 0"
e2e_check "unwritable working directory: the bars from the player's file" dealt_in readonly-dir W
e2e_check "unwritable working directory: the player's file unchanged" cmp -s "$d/work/setastat.fyl" "$d/settings.before"
e2e_check "unwritable working directory: the deal's failed save told in the window" \
    test "$(e2e_pixel "$SHOTS/readonly-dir-after-deal.png" 400 158)" = 0,0,127
e2e_check "unwritable working directory: said once on standard output" \
    test "$(grep -c 'COULD NOT WRITE SETTINGS FILE setastat.fyl' "$d/work/out.txt")" = 1
e2e_check "unwritable working directory: nothing else written" test "$(ls -A "$d/work" | tr '\n' ' ')" = "err.txt out.txt setastat.fyl "
chmod 755 "$d/work"

echo "bad files tried: $TRIED"
rm -rf "$ROOT"
e2e_finish
