#!/bin/sh
# Starts Tarnivelo in the player's own data folder. The game keeps its
# settings and statistics file (setastat.fyl) in its working directory and
# finds data.dat beside its executable, so the launcher creates
# $XDG_DATA_HOME/tarnivelo (or ~/.local/share/tarnivelo) and runs the game
# there; the settings file never lands in a system folder.
set -e
here=$(dirname "$(readlink -f "$0")")
game="$here/../lib/tarnivelo/tarnivelo"
case "${XDG_DATA_HOME:-}" in
    /*) base=$XDG_DATA_HOME ;;
    *)
        if [ -z "${HOME:-}" ]; then
            echo "tarnivelo: neither XDG_DATA_HOME nor HOME is set" >&2
            exit 1
        fi
        base=$HOME/.local/share
        ;;
esac
dir=$base/tarnivelo
mkdir -p "$dir"
cd "$dir"
exec "$game" "$@"
