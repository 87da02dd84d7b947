#!/usr/bin/env bash
# The launcher (packaging/tarnivelo.sh) in an installed layout with a
# stand-in game that reports where it was started: the data folder is
# absolute whatever HOME holds, odd names are no options to mkdir, and a
# failure started from the desktop shows in a message box too.
GAME=$1; BUILD=$2
. "$(dirname "$0")/e2e_lib.sh"
SRC=$(cd "$(dirname "$0")/.." && pwd)
e2e_start_xvfb

ROOT=$(mktemp -d)
mkdir -p "$ROOT/bin" "$ROOT/lib/tarnivelo"
cp "$SRC/packaging/tarnivelo.sh" "$ROOT/bin/tarnivelo"
printf '#!/bin/sh\npwd\necho "args: $*"\n' >"$ROOT/lib/tarnivelo/tarnivelo"
chmod +x "$ROOT/bin/tarnivelo" "$ROOT/lib/tarnivelo/tarnivelo"
account_home=$(getent passwd "$(id -u)" | cut -d: -f6)
# The account's own folder may be made by the odd-HOME cases: removed
# afterwards unless it was there before.
made=""
for d in "$account_home/.local" "$account_home/.local/share" "$account_home/.local/share/tarnivelo"; do
    [ -d "$d" ] || made="$d $made"
done
START=$(mktemp -d)

# launch HOME: runs the launcher from START with that HOME and no XDG_DATA_HOME.
launch() { ( cd "$START" && env -u XDG_DATA_HOME HOME="$1" "$ROOT/bin/tarnivelo" --zoom 2 </dev/null 2>"$START/err.txt" ); }

H=$ROOT/home
mkdir -p "$H"
out=$(launch "$H")
e2e_check "an absolute HOME: the game runs in HOME/.local/share/tarnivelo" test "$(echo "$out" | head -n1)" = "$H/.local/share/tarnivelo"
e2e_check "the arguments reach the game" test "$(echo "$out" | tail -n1)" = "args: --zoom 2"

for odd in -n games ""; do
    out=$(launch "$odd")
    e2e_check "HOME=\"$odd\": the folder is the account's, absolute" test "$(echo "$out" | head -n1)" = "$account_home/.local/share/tarnivelo"
    e2e_check "HOME=\"$odd\": nothing made where it was started" test -z "$(ls -A "$START" | grep -v err.txt)"
done

out=$( cd "$START" && env HOME="$H" XDG_DATA_HOME="$ROOT/-p" "$ROOT/bin/tarnivelo" </dev/null 2>/dev/null | head -n1 )
e2e_check "a folder named like an option is made as a folder" test "$out" = "$ROOT/-p/tarnivelo"

# A data folder that cannot be made: said on standard error, and in a box
# when no terminal shows it (started from the desktop menu).
touch "$ROOT/blocked"
( cd "$START" && exec env HOME="$H" XDG_DATA_HOME="$ROOT/blocked" "$ROOT/bin/tarnivelo" </dev/null >/dev/null 2>"$START/err.txt" ) &
pid=$!
shown=no
for _ in $(seq 1 50); do
    kill -0 $pid 2>/dev/null || break
    if xdotool search --name xmessage >/dev/null 2>&1; then
        shown=yes; sleep 0.2; e2e_shot "$ROOT/box.png"; pkill -x xmessage -P $pid; break
    fi
    sleep 0.1
done
wait $pid; rc=$?
e2e_check "a folder that cannot be made: exit status 1" test "$rc" = 1
e2e_check "a folder that cannot be made: said on standard error" grep -q "cannot make the folder $ROOT/blocked/tarnivelo" "$START/err.txt"
e2e_check "a folder that cannot be made: a message box" test "$shown" = yes
mkdir -p "$BUILD/e2e_launcher" && cp "$ROOT/box.png" "$BUILD/e2e_launcher/" 2>/dev/null

for d in $made; do rmdir "$d" 2>/dev/null; done
rm -rf "$ROOT" "$START"
e2e_finish
