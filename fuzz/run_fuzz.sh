#!/usr/bin/env bash
# Runs the files fuzzer for a bounded time from a few seed files and
# prints how many inputs it tried. Fails on any crash or sanitizer report.
FUZZER=$(readlink -f "$1"); SECONDS_TO_RUN=${2:-45}
set -u
WORK=$(mktemp -d)
trap 'rm -rf "$WORK"' EXIT
mkdir "$WORK/corpus" "$WORK/findings"

byte() { printf "\\$(printf %03o "$1")"; }
le32() { byte $(($1 & 255)); byte $((($1 >> 8) & 255)); byte $((($1 >> 16) & 255)); byte $((($1 >> 24) & 255)); }
record() { local v; for v in "$@"; do le32 "$v"; done; }
# Byte 0 chooses the way to disk: 0 raw, 1 compressed packfile, 2 stored packfile.
{ printf '\x01'; record 1 0 0 0 0 0 -1 1 0 0 0 1 10; } >"$WORK/corpus/defaults"
{ printf '\x02'; record 0 31 17 6 3 2 1 0 1 0 1 0 120; } >"$WORK/corpus/player"
{ printf '\x01'; record 1 5 -5 0 0 -2147483648 7 2 2 5 -1 9 5000; } >"$WORK/corpus/odd"
{ printf '\x00slh!'; head -c 60 /dev/zero; } >"$WORK/corpus/raw"
# 3: tarnivelo.cfg, 4: a data file.
printf '\x03[options]\nwarn_unwinnable = 0\nzoom = auto\nfinish_by_itself = 1\n' >"$WORK/corpus/options"
printf '\x03[options]\nzoom = 9\nwarn_unwinnable\n# a comment\n' >"$WORK/corpus/options-damaged"
{ printf '\x04'; head -c 4000 "$(dirname "$FUZZER")/../data.dat"; } >"$WORK/corpus/data" 2>/dev/null

cd "$WORK/findings"
# The fuzzer's own working folder goes inside WORK, which the trap removes.
TMPDIR="$WORK" "$FUZZER" -max_total_time="$SECONDS_TO_RUN" -max_len=4096 -print_final_stats=1 \
    -artifact_prefix="$WORK/findings/" "$WORK/corpus" >"$WORK/log.txt" 2>&1
rc=$?
runs=$(grep -o 'stat::number_of_executed_units: *[0-9]*' "$WORK/log.txt" | grep -o '[0-9]*$')
if [ $rc -ne 0 ]; then
    tail -n 60 "$WORK/log.txt"
    for f in "$WORK"/findings/crash-* "$WORK"/findings/leak-* "$WORK"/findings/timeout-*; do
        [ -e "$f" ] && { echo "input $f:"; od -An -tx1 "$f" | head -n 8; }
    done
    echo "settings fuzzer FAILED after ${runs:-?} executions"
    exit 1
fi
grep -E '^Done|cov:' "$WORK/log.txt" | tail -n 2
echo "settings fuzzer: ${runs:-?} executions in ${SECONDS_TO_RUN} s, no findings"
