#!/bin/bash
# The format check on small made-up trees with this tree's .clang-format: it
# must name an unformatted file and let a formatted tree through.
# Usage: check_format_cases.sh PATH_TO_check_format.sh SOURCE_DIR
set -u
check="${1:?usage: check_format_cases.sh CHECK_SCRIPT SOURCE_DIR}"
style="${2:?usage: check_format_cases.sh CHECK_SCRIPT SOURCE_DIR}/.clang-format"
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

failures=0
# case NAME EXPECTED(pass|fail) NAMED_FILE FILE CONTENT [FILE CONTENT]...
# NAMED_FILE is the file a failure must name (- when it passes).
case_() {
    local name=$1 expected=$2 named=$3
    shift 3
    local root="$tmp/$name"
    mkdir -p "$root"
    cp "$style" "$root/.clang-format"
    while [ $# -ge 2 ]; do
        mkdir -p "$(dirname "$root/$1")"
        printf '%s\n' "$2" >"$root/$1"
        shift 2
    done
    local out got
    out=$(bash "$check" "$root" 2>&1)
    if [ $? -eq 0 ]; then got=pass; else got=fail; fi
    if [ "$got" != "$expected" ] || { [ "$named" != - ] && ! grep -q "not formatted: $named\$" <<<"$out"; }; then
        echo "FAIL $name: expected $expected (naming $named), got $got"
        echo "$out" | sed 's/^/    /'
        failures=$((failures + 1))
    else
        echo "ok   $name ($got)"
    fi
}

good=$'int twice(int x) { return 2 * x; }'
case_ formatted pass - src/a.cpp "$good" src/a.h $'#pragma once\nint twice(int x);'
case_ crowded fail ./src/b.cpp src/a.cpp "$good" src/b.cpp $'int  twice(int x){return 2*x;}'
case_ header fail ./src/a.h src/a.cpp "$good" src/a.h $'#pragma once\nint twice(int   x);'
case_ c_file fail ./tools/c.c tools/c.c $'int main(void){return 0;}'
case_ tabs fail ./src/t.cpp src/t.cpp $'void f()\n{\n\tint x = 1;\n}'
case_ no_sources fail - README $'nothing to check'

[ $failures -eq 0 ] || { echo "$failures cases FAILED"; exit 1; }
echo "all cases passed"
