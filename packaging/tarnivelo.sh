#!/bin/sh
# Starts Tarnivelo in the player's own data folder. The game keeps its
# settings and statistics file (setastat.fyl) in its working directory and
# finds data.dat beside its executable, so the launcher creates
# $XDG_DATA_HOME/tarnivelo (or ~/.local/share/tarnivelo) and runs the game
# there; the settings file never lands in a system folder.
here=$(dirname "$(readlink -f -- "$0")")
game="$here/../lib/tarnivelo/tarnivelo"

# Said on standard error and, for a player who started it from the desktop
# menu and sees no terminal, in a message box too.
fail() {
    echo "tarnivelo: $1" >&2
    if [ ! -t 2 ] && [ -n "${DISPLAY:-}" ] && command -v xmessage >/dev/null 2>&1; then
        xmessage -center -buttons OK:0 -default OK "Tarnivelo cannot start: $1" >/dev/null 2>&1
    fi
    exit 1
}

# A HOME that is no absolute path ("-n", "games", empty) would put the
# folder wherever the launcher was started: the account's own home then.
case "${HOME:-}" in
    /*) home=$HOME ;;
    *) home=$(getent passwd "$(id -u)" 2>/dev/null | cut -d: -f6) ;;
esac
case "${XDG_DATA_HOME:-}" in
    /*) base=$XDG_DATA_HOME ;;
    *)
        case "$home" in
            /*) base=$home/.local/share ;;
            *) fail "no home folder: HOME is not an absolute path and the account has none" ;;
        esac
        ;;
esac
dir=$base/tarnivelo
mkdir -p -- "$dir" 2>/dev/null || fail "cannot make the folder $dir for the statistics"
cd -- "$dir" || fail "cannot enter the folder $dir"
exec "$game" "$@"
