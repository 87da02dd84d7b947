#!/bin/bash
# The layering check on small made-up trees: it must refuse every include that
# reaches up and let the rest through.
# Usage: check_layers_cases.sh PATH_TO_check_layers.sh
set -u
check="${1:?usage: check_layers_cases.sh CHECK_SCRIPT}"
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

failures=0
# case NAME EXPECTED(pass|fail) FILE CONTENT [FILE CONTENT]...
case_() {
    local name=$1 expected=$2
    shift 2
    local root="$tmp/$name"
    mkdir -p "$root/src/state"
    echo '#pragma once' >"$root/src/state/state.h"
    while [ $# -ge 2 ]; do
        mkdir -p "$(dirname "$root/src/$1")"
        printf '%s\n' "$2" >"$root/src/$1"
        shift 2
    done
    local out got
    out=$(bash "$check" "$root" 2>&1)
    if [ $? -eq 0 ]; then got=pass; else got=fail; fi
    if [ "$got" != "$expected" ]; then
        echo "FAIL $name: expected $expected, got $got"
        echo "$out" | sed 's/^/    /'
        failures=$((failures + 1))
    else
        echo "ok   $name ($got)"
    fi
}

case_ same_folder pass ui/a.cpp '#include "ui/b.h"' ui/b.h '#pragma once'
case_ one_below pass render/a.cpp '#include "game/b.h"' game/b.h '#pragma once'
case_ top_reaches_bottom pass shell/main.cpp '#include "state/state.h"'
case_ system_headers_ignored pass game/a.cpp $'#include <allegro.h>\n#include <vector>'
case_ one_above fail render/a.cpp '#include "ui/menus.h"'
case_ bottom_reaches_top fail state/a.cpp '#include "shell/input.h"'
case_ header_reaches_up fail game/rules.h '#include "render/frame.h"'
case_ spaced_directive fail ui/a.cpp '  #  include "commands/commands.h"'
case_ later_line_reaches_up fail ui/a.cpp $'#include "ui/a.h"\n#include "state/state.h"\n#include "commands/keyboard.h"'
case_ unknown_folder fail extra/a.cpp '#include "state/state.h"'
case_ include_from_unknown_folder fail ui/a.cpp '#include "extra/a.h"'
case_ include_without_folder fail ui/a.cpp '#include "a.h"'
case_ game_reaches_ui fail game/moves.cpp '#include "ui/menus.h"'
case_ exempt_name_elsewhere fail ui/moves.cpp '#include "commands/commands.h"'
case_ state_header_with_allegro fail state/widgets.h '#include <allegro.h>'
case_ state_source_with_allegro pass state/settings.cpp '#include <allegro.h>'
case_ render_header_with_allegro pass render/bitmaps.h '#include <allegro.h>'
case_ commented_include_ignored pass state/a.cpp '// #include "shell/input.h"'

if [ "$failures" -gt 0 ]; then
    echo "$failures case(s) failed"
    exit 1
fi
echo "all cases passed"
