#!/usr/bin/env bash
# The headless test programs built with AddressSanitizer and UBSan in a
# build directory of their own, then run, then the real binary of that
# build driven under Xvfb; any sanitizer report fails.
# Usage: sanitized_suite.sh <source dir> <build dir>
SRC=$(readlink -f "$1"); BUILD=$(readlink -f "$2")
set -u
DIR="$BUILD/sanitized"
JOBS=$(nproc 2>/dev/null || echo 4)

echo "configuring $DIR"
cmake -S "$SRC" -B "$DIR" -DTARNIVELO_SANITIZE=ON -DCMAKE_BUILD_TYPE=RelWithDebInfo >"$BUILD/sanitized-configure.log" 2>&1 ||
    { tail -n 40 "$BUILD/sanitized-configure.log"; echo "sanitized suite: configure FAILED"; exit 1; }
echo "building with $JOBS jobs"
cmake --build "$DIR" -j "$JOBS" >"$BUILD/sanitized-build.log" 2>&1 ||
    { grep -E "error|Error" "$BUILD/sanitized-build.log" | head -n 40; echo "sanitized suite: build FAILED"; exit 1; }

# Stop at the first report of either sanitizer, with a stack.
export ASAN_OPTIONS=halt_on_error=1:abort_on_error=0:detect_leaks=0:strict_string_checks=1:detect_stack_use_after_return=1
export UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1

cd "$DIR" || exit 1
ctest -R '^test_' -j "$JOBS" --output-on-failure --timeout 1500 >"$BUILD/sanitized-tests.log" 2>&1
rc=$?
# A report in a child process or a test that swallowed it still counts.
reports=$(grep -cE "runtime error:|ERROR: AddressSanitizer|ERROR: LeakSanitizer|SUMMARY: UndefinedBehaviorSanitizer" "$BUILD/sanitized-tests.log")
grep -E "tests passed|Total Test time" "$BUILD/sanitized-tests.log"
if [ $rc -ne 0 ] || [ "$reports" -ne 0 ]; then
    grep -E -B2 -A25 "runtime error:|ERROR: AddressSanitizer|ERROR: LeakSanitizer" "$BUILD/sanitized-tests.log" | head -n 150
    grep -E "\(Failed\)|\(SEGFAULT\)|\(Subprocess|\(Timeout\)|Not Run" "$BUILD/sanitized-tests.log"
    echo "sanitized suite FAILED: ctest exit $rc, $reports sanitizer reports (log: $BUILD/sanitized-tests.log)"
    exit 1
fi

# The real binary built the same way, under Xvfb: a player's session, the
# bad files and a shorter monkey. A sanitizer report ends the game with a
# non-zero exit code, which each script counts as a failure.
e2e_failed=""
for run in "e2e_acceptance" "e2e_bad_files" "e2e_monkey 4000 150"; do
    set -- $run
    script=$1; shift
    log="$BUILD/sanitized-$script.log"
    bash "$SRC/tests/$script.sh" "$DIR/tarnivelo" "$DIR" "$@" >"$log" 2>&1 || e2e_failed="$e2e_failed $script"
    echo "$script (sanitized binary): $(tail -n 1 "$log")"
    if grep -qE "runtime error:|ERROR: AddressSanitizer" "$DIR"/e2e_*/* "$log" 2>/dev/null; then e2e_failed="$e2e_failed $script(report)"; fi
done
if [ -n "$e2e_failed" ]; then
    for script in $e2e_failed; do grep -E "FAILED|signal|exit code" "$BUILD/sanitized-${script%(report)}.log" | head -n 20; done
    echo "sanitized suite FAILED in:$e2e_failed"
    exit 1
fi
echo "sanitized suite: clean, no sanitizer reports"
