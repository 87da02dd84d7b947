#!/usr/bin/env bash
# The static checks of src/ and tools/: clang-tidy with the checks chosen in
# .clang-tidy, then cppcheck. Any finding of either fails.
# Usage: lint/run.sh <build dir>; the build folder must be configured with
# CMAKE_EXPORT_COMPILE_COMMANDS (make lint does that), as both tools read
# each file's flags from its compile_commands.json.
set -uo pipefail
SRC=$(cd "$(dirname "$0")/.." && pwd)
BUILD=$(readlink -f "${1:-build}")
JOBS=${JOBS:-$(nproc 2>/dev/null || echo 2)}
DB="$BUILD/compile_commands.json"
[ -f "$DB" ] || { echo "lint: $DB is missing: configure with -DCMAKE_EXPORT_COMPILE_COMMANDS=ON"; exit 2; }
cd "$SRC" || exit 2
failed=0

# run-clang-tidy (Debian's clang-tidy package) runs one clang-tidy per file,
# JOBS at a time; it prints each command it starts, which is left out here.
log="$BUILD/lint-clang-tidy.log"
run-clang-tidy -quiet -j "$JOBS" -p "$BUILD" "^$SRC/(src|tools)/" 2>&1 | sed 's/\x1b\[[0-9;]*m//g' >"$log"
rc=${PIPESTATUS[0]}
found=$(grep -cE '^[^ ].*: (warning|error): ' "$log")
if [ $rc -ne 0 ] || [ "$found" -ne 0 ]; then
    grep -vE '^(clang-tidy|[0-9]+ (warning|error)s? (generated|treated)|Suppressed|Use -header-filter|Error while processing)' "$log" |
        sed 's/\x1b\[[0-9;]*m//g'
    echo "lint: clang-tidy FAILED ($found findings; log: $log)"
    failed=1
else
    echo "lint: clang-tidy clean"
fi

# cppcheck reads the same compile commands, limited to src/ and tools/.
# Allegro's headers are not read (they are system headers); lint/allegro.cfg
# tells it the one Allegro macro that reads as a statement. useStlAlgorithm
# is off: a loop over a fixed array of a few cells reads as plainly as an
# algorithm call and it asks for nothing else.
mkdir -p "$BUILD/cppcheck"
log="$BUILD/lint-cppcheck.log"
cppcheck --project="$DB" --file-filter="$SRC/src/*" --file-filter="$SRC/tools/*" -j "$JOBS" --quiet \
    --std=c++17 --enable=warning,style,performance,portability --inline-suppr \
    --library="$SRC/lint/allegro.cfg" --suppress=useStlAlgorithm \
    --cppcheck-build-dir="$BUILD/cppcheck" --error-exitcode=1 \
    --template='{file}:{line}:{column}: {severity}: {message} [{id}]' >"$log" 2>&1
rc=$?
if [ $rc -ne 0 ] || [ -s "$log" ]; then
    cat "$log"
    echo "lint: cppcheck FAILED (log: $log)"
    failed=1
else
    echo "lint: cppcheck clean"
fi
exit $failed
