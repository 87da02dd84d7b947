#!/usr/bin/env bash
# Benchmarks, all from one run, printed as one table of medians.
# Usage: bench/run.sh BUILD_DIR
#   BENCH_RUNS          runs per figure (default 3; start-up takes at least 5)
#   BENCH_IDLE_SECONDS  length of each idle-CPU window (default 10)
#   BENCH_TABLE         where the table is also written (default BUILD_DIR/bench-table.md)
set -u
BUILD=$(cd "${1:-build}" && pwd)
RUNS=${BENCH_RUNS:-3}
SECONDS_IDLE=${BENCH_IDLE_SECONDS:-10}
TABLE=${BENCH_TABLE:-$BUILD/bench-table.md}
cd "$(dirname "$0")/.."
SRC=$(pwd)
export GAME="$BUILD/tarnivelo" BUILD
. tests/e2e_lib.sh
e2e_start_xvfb

ROWS=$(mktemp)
trap 'e2e_cleanup; rm -f "$ROWS"' EXIT
row() { printf '%s\t%s\n' "$1" "$2" >>"$ROWS"; }
note() { echo "  $*" >&2; }
# Median of the numbers on standard input, one a line.
median() {
    sort -g | awk '{ a[NR] = $1 } END {
        if (NR == 0) { print "n/a"; exit }
        if (NR % 2) print a[(NR + 1) / 2]; else print (a[NR / 2] + a[NR / 2 + 1]) / 2 }'
}
fmt() { awk -v v="$1" -v f="$2" 'BEGIN { if (v == "n/a") print v; else printf f, v }'; }
fresh_game() {   # $1 = program; starts it in a fresh folder, sets GAME_PID and DIR
    DIR=$(mktemp -d)
    ( cd "$DIR" && exec "$1" >out.txt 2>&1 ) &
    GAME_PID=$!
}
# Says so when the program has ended on its own.
still_running() {
    kill -0 $GAME_PID 2>/dev/null && return 0
    note "$(basename "$1") ended early: $(tail -n 3 "$DIR/out.txt" 2>/dev/null | tr '\n' ' ')"
    return 1
}
end_game() { kill $GAME_PID 2>/dev/null; wait $GAME_PID 2>/dev/null; GAME_PID=; rm -rf "$DIR"; }

# --- Idle CPU: share of one core over the window, from /proc/PID/stat ---------
ticks=$(getconf CLK_TCK)
idle_cpu() {
    fresh_game "$1"
    sleep 2
    local a b
    still_running "$1" || { end_game; return; }
    a=$(awk '{print $14 + $15}' /proc/$GAME_PID/stat)
    sleep "$SECONDS_IDLE"
    b=$(awk '{print $14 + $15}' /proc/$GAME_PID/stat)
    end_game
    awk -v a="$a" -v b="$b" -v t="$ticks" -v s="$SECONDS_IDLE" 'BEGIN { printf "%.2f\n", 100 * (b - a) / t / s }'
}
note "idle CPU: $RUNS x 5 programs x ${SECONDS_IDLE} s"
game=""; rest1=""; noyield=""; block=""; floor=""
for _ in $(seq 1 "$RUNS"); do
    game="$game $(idle_cpu "$BUILD/tarnivelo")"
    rest1="$rest1 $(idle_cpu "$BUILD/tarnivelo_rest1")"
    noyield="$noyield $(idle_cpu "$BUILD/tarnivelo_noyield")"
    block="$block $(idle_cpu "$BUILD/bench/block_floor")"
    floor="$floor $(idle_cpu "$BUILD/bench/sleep_floor")"
done
game=$(echo $game | tr ' ' '\n' | median)
rest1=$(echo $rest1 | tr ' ' '\n' | median)
noyield=$(echo $noyield | tr ' ' '\n' | median)
block=$(echo $block | tr ' ' '\n' | median)
floor=$(echo $floor | tr ' ' '\n' | median)
row "idle CPU, game, empty table (% of one core over ${SECONDS_IDLE} s)" "$(fmt "$game" %.1f)"
row "idle CPU, game with the old loop, rest(1) a pass (%)" "$(fmt "$rest1" %.1f)"
row "idle CPU, game with the loop's yield off (% of one core)" "$(fmt "$noyield" %.1f)"
row "idle CPU ratio, yield off / game" \
    "$(awk -v g="$game" -v n="$noyield" 'BEGIN { if (g > 0) printf "%.0f x", n / g; else print "n/a (game at 0)" }')"
row "idle CPU, Allegro window that only blocks (floor, %)" "$(fmt "$block" %.1f)"
row "idle CPU, Allegro window that rests 1 ms a pass (%)" "$(fmt "$floor" %.1f)"
row "idle CPU, game above the blocking floor (percentage points)" \
    "$(awk -v g="$game" -v f="$block" 'BEGIN { printf "%+.1f", g - f }')"

# --- Press-to-pixel latency: the wake-up against the old rest(1) loop ---------
LATENCY=$BUILD/bench/latency_probe
if [ ! -x "$LATENCY" ] || [ "$SRC/bench/latency_probe.cpp" -nt "$LATENCY" ] || [ "$SRC/bench/game_process.h" -nt "$LATENCY" ]; then
    mkdir -p "$BUILD/bench"
    c++ -O2 -std=c++17 -Wall -Wextra "$SRC/bench/latency_probe.cpp" -lX11 -ldl -o "$LATENCY" || note "could not build latency_probe"
fi
SAMPLES=$(( 10 * RUNS ))
note "press-to-pixel: $SAMPLES presses and keys x 2 loops"
for kind in press key; do
    wake=$("$LATENCY" "$SAMPLES" "$BUILD/tarnivelo" $kind 2>/dev/null | awk '$1 >= 0' | median)
    old=$("$LATENCY" "$SAMPLES" "$BUILD/tarnivelo_rest1" $kind 2>/dev/null | awk '$1 >= 0' | median)
    what=$([ $kind = press ] && echo "button press on Game to the title sunk" || echo "Alt+G to the Game menu shown")
    row "latency, $what, wake-up / rest(1) (ms)" \
        "$(fmt "$wake" %.1f) / $(fmt "$old" %.1f) ($(awk -v w="$wake" -v o="$old" 'BEGIN { if (w == "n/a" || o == "n/a") print "n/a"; else printf "%+.1f", w - o }'))"
done

# --- Start-up to the first full frame, seen on the X display -------------------
PROBE=$BUILD/bench/startup_probe
if [ ! -x "$PROBE" ] || [ "$SRC/bench/startup_probe.cpp" -nt "$PROBE" ] || [ "$SRC/bench/game_process.h" -nt "$PROBE" ]; then
    mkdir -p "$BUILD/bench"
    c++ -O2 -std=c++17 -Wall -Wextra "$SRC/bench/startup_probe.cpp" -lX11 -o "$PROBE" || note "could not build startup_probe"
fi
STARTS=$(( RUNS > 5 ? RUNS : 5 ))
note "start-up: $STARTS runs"
startup=$("$PROBE" "$STARTS" "$BUILD/tarnivelo" 2>/dev/null | awk '$1 >= 0' | median)
row "start-up to the first full frame (ms)" "$(fmt "$startup" %.0f)"

# --- Resident memory after a deal (F2, New Game) -------------------------------
note "memory: $RUNS runs"
rss=""
for _ in $(seq 1 "$RUNS"); do
    fresh_game "$BUILD/tarnivelo"
    for _ in $(seq 1 50); do xdotool search --name tarnivelo >/dev/null 2>&1 && break; sleep 0.1; done
    sleep 0.5
    xdotool mousemove 300 300; sleep 0.2
    xdotool key F2; sleep 1.5
    rss="$rss $(awk '/^VmRSS/ {print $2}' /proc/$GAME_PID/status)"
    end_game
done
rss=$(echo $rss | tr ' ' '\n' | median)
row "resident memory after a deal (MiB)" "$(awk -v r="$rss" 'BEGIN { if (r == "n/a") print r; else printf "%.1f", r / 1024 }')"

# --- Resident memory after a long storm of random play (bench/memory_storm.sh) -
# At 1x and 3.5x side by side, each on an X server of its own. Goals: under
# 20 MiB at 1x and under 40 MiB at 3.5x after ten minutes.
STORM=${BENCH_STORM_SECONDS:-600}
note "memory storm: $STORM s at 1x and 3.5x, side by side"
storm1=$(mktemp); storm35=$(mktemp)
bash "$SRC/bench/memory_storm.sh" "$BUILD/tarnivelo" 1 "$STORM" >"$storm1" 2>/dev/null &
pid1=$!
bash "$SRC/bench/memory_storm.sh" "$BUILD/tarnivelo" 3.5 "$STORM" >"$storm35" 2>/dev/null &
pid35=$!
wait $pid1 $pid35
mib() { awk -v r="$(cat "$1")" 'BEGIN { if (r == "n/a" || r == "") print "n/a"; else printf "%.1f", r / 1024 }'; }
row "resident memory after $STORM s of random play, 1x (MiB)" "$(mib "$storm1")"
row "resident memory after $STORM s of random play, 3.5x (MiB)" "$(mib "$storm35")"
rm -f "$storm1" "$storm35"

# --- Card moves of 300 pixels at four speeds (bench/anim_bench) ----------------
note "card moves: $RUNS runs of anim_bench"
ANIM=$(mktemp)
for _ in $(seq 1 "$RUNS"); do (cd "$(mktemp -d)" && "$BUILD/bench/anim_bench") >>"$ANIM"; done
for speed in 1 10 60 200; do
    line=$(grep -m1 "speed $speed: ms" "$ANIM")
    [ -z "$line" ] && continue
    ms=$(grep "speed $speed: ms" "$ANIM" | cut -c60- | awk '{print $1}' | median)
    rest=$(echo "$line" | cut -c60- | cut -d' ' -f2-)
    row "card move 300 px, speed $speed: ms (steps x step period = ms)" "$(fmt "$ms" %.1f) $rest"
done
raw=$(grep "unpaced drawing only" "$ANIM" | cut -c60- | awk '{print $1}' | median)
[ "$raw" != n/a ] && row "card move 300 px, speed 10, drawing only, no pacing (ms)" "$(fmt "$raw" %.2f)"
rm -f "$ANIM"

# --- Instructions (callgrind on bench/instr_bench) -----------------------------
if ! command -v valgrind >/dev/null && [ "$(id -u)" = 0 ]; then
    note "installing valgrind"
    DEBIAN_FRONTEND=noninteractive apt-get install -y -qq valgrind >/dev/null 2>&1
fi
if command -v valgrind >/dev/null && [ -x "$BUILD/bench/instr_bench" ]; then
    note "instructions: callgrind"
    CG=$(mktemp -d)
    ( cd "$CG" && valgrind --tool=callgrind --callgrind-out-file="$CG/cg.out" --collect-atstart=no \
        '--toggle-collect=instr_*' "$BUILD/bench/instr_bench" >"$CG/counts.txt" 2>"$CG/valgrind.txt" )
    callgrind_annotate --inclusive=yes --threshold=100 "$CG/cg.out" >"$CG/annotate.txt" 2>/dev/null
    # Inclusive instructions of one instr_* function, divided by its count.
    per() {
        local ir n
        ir=$(grep -m1 ":$1 \[" "$CG/annotate.txt" | awk '{gsub(",", "", $1); print $1}')
        n=$(awk -v f="$1" '$1 == f {print $2}' "$CG/counts.txt")
        awk -v i="${ir:-0}" -v n="${n:-0}" 'BEGIN { if (n > 0 && i > 0) printf "%.0f", i / n; else print "n/a" }'
    }
    idle_i=$(per instr_idle); ptr_i=$(per instr_pointer); step_i=$(per instr_card_steps)
    bare_p=$(per instr_bare_pointer); bare_s=$(per instr_bare_steps)
    speed=$(awk '$1 == "speed" {print $2}' "$CG/counts.txt")
    cursor=$(awk '$1 == "speed" {print $4}' "$CG/counts.txt")
    ratio() { awk -v a="$1" -v b="$2" 'BEGIN { if (a + 0 > 0 && b + 0 > 0) printf "%.1f x", a / b; else print "n/a" }'; }
    row "instructions per idle main-loop pass (dealt table)" "$idle_i"
    row "instructions per 1-pixel pointer move (a whole pass)" "$ptr_i"
    row "  the bare blits it copies to the screen (1 px strip + ${cursor} arrow)" "$bare_p ($(ratio "$ptr_i" "$bare_p"))"
    row "instructions per card-move step, speed $speed (300 px move / steps)" "$step_i"
    row "  the bare blit it copies to the screen ($((71 + ${speed:-0}))x96)" "$bare_s ($(ratio "$step_i" "$bare_s"))"
    full_i=$(per instr_full_redraw); zfull_i=$(per instr_zoom_full_redraw)
    zptr_i=$(per instr_zoom_pointer); zstep_i=$(per instr_zoom_card_steps)
    row "instructions per full-window redraw, 1x" "$full_i"
    row "instructions per full-window redraw, 3x (present step, memory window)" "$zfull_i ($(ratio "$zfull_i" "$full_i"))"
    row "instructions per 1-pixel pointer move, 3x (a whole pass)" "$zptr_i ($(ratio "$zptr_i" "$ptr_i"))"
    row "instructions per card-move step, 3x" "$zstep_i ($(ratio "$zstep_i" "$step_i"))"
    rm -rf "$CG"
else
    row "instructions (callgrind)" "n/a: valgrind is not installed"
fi

# --- Any other headless benchmark prints its own rows ---------------------------
for b in "$BUILD"/bench/*_bench; do
    case "$(basename "$b")" in anim_bench|instr_bench) continue ;; esac
    [ -x "$b" ] || continue
    (cd "$(mktemp -d)" && "$b") | while IFS= read -r line; do
        row "$(echo "${line:0:58}" | sed 's/ *$//')" "$(echo "${line:58}" | sed 's/^ *//')"
    done
done

# --- The table ----------------------------------------------------------------
cpu=$(awk -F': ' '/^model name/ {print $2; exit}' /proc/cpuinfo)
{
    echo "Tarnivelo $(git -C "$SRC" describe --always --dirty 2>/dev/null), $(date -u '+%Y-%m-%d %H:%M UTC'), $(nproc) cores, ${cpu:-unknown CPU}; medians of $RUNS runs (start-up: $STARTS)"
    echo
    awk -F'\t' '{ if (length($1) > w) w = length($1); l[NR] = $1; v[NR] = $2 }
        END {
            printf "| %-*s | %s |\n", w, "benchmark", "result"
            printf "|%s|%s|\n", sprintf("%*s", w + 2, "") , "--------"
            for (i = 1; i <= NR; i++) printf "| %-*s | %s |\n", w, l[i], v[i]
        }' "$ROWS" | sed '2s/ /-/g'
} | tee "$TABLE"
