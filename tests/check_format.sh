#!/bin/bash
# Every C and C++ source of the tree as .clang-format lays it out; names the
# files that are not. Fix them with: clang-format -i FILE...
# Usage: check_format.sh SOURCE_DIR
set -u
root="${1:?usage: check_format.sh SOURCE_DIR}"
cd "$root" || exit 2
tool=$(command -v clang-format || command -v clang-format-14) || { echo "clang-format not found"; exit 2; }
# The tracked files when the folder is a git checkout's top, else every
# source file (an unpacked tarball).
if [ "$(git rev-parse --show-toplevel 2>/dev/null)" = "$(pwd -P)" ]; then
    mapfile -t files < <(git ls-files -- '*.cpp' '*.h' '*.c')
else
    mapfile -t files < <(find . -path ./build -prune -o -type f \( -name '*.cpp' -o -name '*.h' -o -name '*.c' \) -print | sort)
fi
[ ${#files[@]} -gt 0 ] || { echo "no sources found under $root"; exit 2; }
# One run for all; each place that differs is reported as FILE:LINE:COL: error.
out=$("$tool" --dry-run --Werror "${files[@]}" 2>&1)
rc=$?
if [ $rc -ne 0 ]; then
    mapfile -t bad < <(printf '%s\n' "$out" | sed -n 's/^\([^:]*\):[0-9]*:[0-9]*: error: .*/\1/p' | sort -u)
    if [ ${#bad[@]} -eq 0 ]; then
        printf '%s\n' "$out" | head -n 20
        echo "clang-format failed (exit $rc)"
        exit 1
    fi
    printf 'not formatted: %s\n' "${bad[@]}"
    echo "${#bad[@]} of ${#files[@]} files differ from .clang-format; run: clang-format -i ${bad[*]}"
    exit 1
fi
echo "all ${#files[@]} sources formatted"
