#!/bin/bash
# Records the golden pictures afresh after a deliberate change to what the
# player sees: tests/record_golden.sh BUILD_DIR [PICTURE_DIR]
# Rewrites tests/golden/golden.txt and saves every moment as PNG in
# PICTURE_DIR (BUILD_DIR/golden unless given) to be looked at.
set -euo pipefail
build=${1:?usage: tests/record_golden.sh BUILD_DIR [PICTURE_DIR]}
source_dir=$(cd "$(dirname "$0")/.." && pwd)
pictures=${2:-$build/golden}
mkdir -p "$pictures"
pictures=$(cd "$pictures" && pwd)
cmake --build "$build" --target test_golden
rm -f "$pictures"/*.png
TARNIVELO_GOLDEN_RECORD=1 TARNIVELO_GOLDEN_PNG="$pictures" TARNIVELO_SOURCE_DIR="$source_dir" \
    timeout 300 "$build/tests/test_golden"
echo "Pictures in $pictures"
