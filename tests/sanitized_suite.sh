#!/usr/bin/env bash
# The headless test programs built with AddressSanitizer and UBSan in a
# build directory of their own, then run, then the real binary of that
# build driven under Xvfb; any sanitizer report fails.
# Usage: sanitized_suite.sh <source dir> <build dir> [step]
#   step: build | unit | e2e <script> [script args]; none runs them all.
# ctest runs the steps as separate tests, the build first as their fixture,
# so the unit programs and the window scripts run side by side. make test
# starts the build step early too, beside the main build: a lock keeps the
# two runs of it apart, and the second then finds the tree built.
# JOBS, when set, is how many jobs it builds and tests with (else one a core).
SRC=$(readlink -f "$1"); BUILD=$(readlink -f "$2")
STEP=${3:-all}
[ $# -ge 3 ] && shift 3 || shift $#
set -u
DIR="$BUILD/sanitized"
JOBS=${JOBS:-$(nproc 2>/dev/null || echo 4)}

# Stop at the first report of either sanitizer, with a stack.
export ASAN_OPTIONS=halt_on_error=1:abort_on_error=0:detect_leaks=0:strict_string_checks=1:detect_stack_use_after_return=1
export UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1
REPORT="runtime error:|ERROR: AddressSanitizer|ERROR: LeakSanitizer|SUMMARY: UndefinedBehaviorSanitizer"

build_step() {
    mkdir -p "$BUILD"
    exec 9>"$BUILD/sanitized.lock"
    flock 9
    echo "configuring $DIR"
    # Ninja, as the main build (see the Makefile); a tree made for Makefiles
    # is configured afresh.
    grep -qs '^CMAKE_GENERATOR:INTERNAL=Ninja$' "$DIR/CMakeCache.txt" || rm -rf "$DIR/CMakeCache.txt" "$DIR/CMakeFiles"
    cmake -G Ninja -S "$SRC" -B "$DIR" -DTARNIVELO_SANITIZE=ON -DCMAKE_BUILD_TYPE=RelWithDebInfo >"$BUILD/sanitized-configure.log" 2>&1 ||
        { tail -n 40 "$BUILD/sanitized-configure.log"; echo "sanitized suite: configure FAILED"; return 1; }
    # Not niced: this build is the longest chain of make test.
    echo "building with $JOBS jobs"
    cmake --build "$DIR" -j "$JOBS" >"$BUILD/sanitized-build.log" 2>&1 ||
        { grep -E "error|Error" "$BUILD/sanitized-build.log" | head -n 40; echo "sanitized suite: build FAILED"; return 1; }
    echo "sanitized build ready"
}

unit_step() {
    local log="$BUILD/sanitized-tests.log" rc reports
    (cd "$DIR" && ctest -R '^test_' -j "$JOBS" --output-on-failure --timeout 60) >"$log" 2>&1
    rc=$?
    # A report in a child process or a test that swallowed it still counts.
    reports=$(grep -cE "$REPORT" "$log")
    grep -E "tests passed|Total Test time" "$log"
    if [ $rc -ne 0 ] || [ "$reports" -ne 0 ]; then
        grep -E -B2 -A25 "runtime error:|ERROR: AddressSanitizer|ERROR: LeakSanitizer" "$log" | head -n 150
        grep -E "\(Failed\)|\(SEGFAULT\)|\(Subprocess|\(Timeout\)|Not Run" "$log"
        echo "sanitized suite FAILED: ctest exit $rc, $reports sanitizer reports (log: $log)"
        return 1
    fi
    echo "sanitized unit tests: clean, no sanitizer reports"
}

# The real binary built the same way, under Xvfb. A sanitizer report ends
# the game with a non-zero exit code, which each script counts as a failure.
e2e_step() {
    local script=$1; shift
    local log="$BUILD/sanitized-$script.log" failed=""
    bash "$SRC/tests/$script.sh" "$DIR/tarnivelo" "$DIR" "$@" >"$log" 2>&1 || failed="failed"
    echo "$script (sanitized binary): $(tail -n 1 "$log")"
    if grep -qE "runtime error:|ERROR: AddressSanitizer" "$DIR/$script"/* "$log" 2>/dev/null; then failed="$failed, sanitizer report"; fi
    if [ -n "$failed" ]; then
        grep -E "FAILED|signal|exit code|runtime error|AddressSanitizer" "$log" | head -n 20
        echo "sanitized $script FAILED ($failed; log: $log)"
        return 1
    fi
}

case $STEP in
    build) build_step ;;
    unit) unit_step ;;
    e2e) e2e_step "$@" ;;
    all)
        build_step || exit 1
        unit_step || exit 1
        ok=0
        for run in "e2e_acceptance" "e2e_bad_files" "e2e_monkey 4000 150"; do
            e2e_step $run || ok=1
        done
        [ $ok = 0 ] && echo "sanitized suite: clean, no sanitizer reports"
        exit $ok ;;
    *) echo "unknown step: $STEP"; exit 2 ;;
esac
