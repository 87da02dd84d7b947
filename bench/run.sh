#!/usr/bin/env bash
# Benchmarks, all from one run. Usage: bench/run.sh BUILD_DIR
set -u
BUILD=$(cd "${1:-build}" && pwd)
SECONDS_IDLE=${BENCH_IDLE_SECONDS:-10}
cd "$(dirname "$0")/.."
export GAME="$BUILD/tarnivelo" BUILD
. tests/e2e_lib.sh
e2e_start_xvfb

ticks=$(getconf CLK_TCK)
# CPU share of a process over the idle window, in percent of one core.
idle_cpu() {
    local prog=$1 dir
    dir=$(mktemp -d)
    ( cd "$dir" && exec "$prog" >/dev/null 2>&1 ) &
    local pid=$!
    sleep 2
    local a b
    a=$(awk '{print $14 + $15}' /proc/$pid/stat)
    sleep "$SECONDS_IDLE"
    b=$(awk '{print $14 + $15}' /proc/$pid/stat)
    kill $pid 2>/dev/null; wait $pid 2>/dev/null
    rm -rf "$dir"
    awk -v a="$a" -v b="$b" -v t="$ticks" -v s="$SECONDS_IDLE" 'BEGIN { printf "%.1f", 100 * (b - a) / t / s }'
}

game=$(idle_cpu "$BUILD/tarnivelo")
noyield=$(idle_cpu "$BUILD/tarnivelo_noyield")
floor=$(idle_cpu "$BUILD/bench/sleep_floor")

printf '%-58s %s\n' "benchmark" "result"
printf '%-58s %s\n' "idle CPU, game (% of a core, ${SECONDS_IDLE} s)" "$game"
printf '%-58s %s\n' "idle CPU, game with the loop's yield off" "$noyield"
printf '%-58s %s\n' "idle CPU, Allegro program that only sleeps (floor)" "$floor"
awk -v g="$game" -v n="$noyield" -v f="$floor" 'BEGIN {
    printf "%-58s %.1f\n", "idle CPU ratio, yield off / yield on", (g > 0 ? n / g : 0);
    printf "%-58s %+.1f\n", "game above the floor (percentage points)", g - f }'

for b in "$BUILD"/bench/*_bench; do
    [ -x "$b" ] && (cd "$(mktemp -d)" && "$b")
done
