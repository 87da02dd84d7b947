# Shared pieces of the Xvfb end-to-end tests. Source it; it expects
# GAME (path to the tarnivelo binary) and BUILD (build dir) set.
#
# Window tests run side by side, so each one keeps to its own:
# - Display: e2e_start_xvfb [WxH] starts a private Xvfb with -displayfd, so
#   the server itself takes a free display number under its lock file (no
#   guessing, no collisions) and DISPLAY is exported for xdotool, import and
#   the game. Start no Xvfb yourself and never set DISPLAY by hand; a script
#   may call e2e_start_xvfb again after killing XVFB_PID for another size.
# - Files: sourcing this makes a private folder and points TMPDIR at it, so
#   every plain mktemp -d of the script (and of the tools it runs) lands
#   there; the EXIT trap removes it with the game and Xvfb. Give mktemp no
#   /tmp path of its own. A script that sets its own EXIT trap calls
#   e2e_cleanup from it.
# - Nothing global: no fixed display numbers, no shared paths under /tmp,
#   screenshots only under $BUILD/<script name>/.
# A new tests/e2e_*.sh is picked up by tests/CMakeLists.txt and runs beside
# the others with a 120 s timeout; a longer one gets its entry in the table
# there.
set -u

E2E_FAILS=0
E2E_PASSES=0

E2E_TMP=$(mktemp -d "${TMPDIR:-/tmp}/tarnivelo-e2e-XXXXXX")
# Open to all: a case may run the game as another user (nobody) in a folder here.
chmod 755 "$E2E_TMP"
export TMPDIR=$E2E_TMP
trap e2e_cleanup EXIT

# Our own display (default 1024x768; full screen needs 800x600 to switch to).
e2e_start_xvfb() {
    local size=${1:-1024x768} fdfile="$E2E_TMP/displayfd" n
    for _ in 1 2 3; do
        : >"$fdfile"
        Xvfb -displayfd 3 -screen 0 "${size}x24" -nolisten tcp 3>"$fdfile" >"$E2E_TMP/xvfb.log" 2>&1 &
        XVFB_PID=$!
        for _ in $(seq 1 100); do
            n=$(head -n 1 "$fdfile" 2>/dev/null)
            if [ -n "$n" ] && xdpyinfo -display ":$n" >/dev/null 2>&1; then
                export DISPLAY=:$n
                return 0
            fi
            kill -0 $XVFB_PID 2>/dev/null || break
            sleep 0.05
        done
        kill $XVFB_PID 2>/dev/null
        wait $XVFB_PID 2>/dev/null
    done
    echo "could not start Xvfb" >&2
    exit 1
}

# The game goes first, while its X server still answers: Allegro's exit on
# the signal can hang for good on a connection that goes away meanwhile.
e2e_stop_game() {
    local state
    [ -n "${GAME_PID:-}" ] || return 0
    kill $GAME_PID 2>/dev/null
    for _ in $(seq 1 30); do
        state=$(awk '{print $3}' /proc/$GAME_PID/stat 2>/dev/null)
        [ -z "$state" ] || [ "$state" = Z ] && break
        sleep 0.1
    done
    kill -9 $GAME_PID 2>/dev/null
    wait $GAME_PID 2>/dev/null
    GAME_PID=
}

e2e_cleanup() {
    e2e_stop_game
    [ -n "${XVFB_PID:-}" ] && kill $XVFB_PID 2>/dev/null
    wait 2>/dev/null
    [ -n "${E2E_TMP:-}" ] && rm -rf "$E2E_TMP"
    return 0
}

# Starts $GAME in directory $1 (its working directory); its output goes to
# out.txt and err.txt in $2 (default $1).
# Options for the game's command line go in E2E_GAME_ARGS (words).
e2e_start_game() {
    local dir=$1 logs=${2:-$1} try
    logs=$(cd "$logs" && pwd)
    for try in 1 2 3; do
        ( cd "$dir" && exec "$GAME" ${E2E_GAME_ARGS:-} >"$logs/out.txt" 2>"$logs/err.txt" ) &
        GAME_PID=$!
        for _ in $(seq 1 100); do
            WIN=$(xdotool search --name tarnivelo 2>/dev/null | head -n1)
            if [ -n "$WIN" ]; then
                # The window shows before the mouse is installed, and a move
                # made in between never reaches the game (its pointer then
                # stays in the middle): wait for the line that follows it.
                for _ in $(seq 1 50); do
                    grep -q "MOUSE DETECTED" "$logs/out.txt" 2>/dev/null && break
                    sleep 0.1
                done
                sleep 0.3
                return 0
            fi
            kill -0 $GAME_PID 2>/dev/null || break
            sleep 0.1
        done
        # Say why, for the log of a failed run.
        if kill -0 $GAME_PID 2>/dev/null; then
            echo "  no game window on $DISPLAY after 10 s; the game still runs: $(tr '\0' ' ' </proc/$GAME_PID/cmdline 2>/dev/null)"
        else
            echo "  the game ended before its window showed on $DISPLAY"
        fi
        tail -n 5 "$logs/out.txt" "$logs/err.txt" "$E2E_TMP/xvfb.log" 2>/dev/null | sed 's/^/    /'
        # Seen now and then with many X servers starting at once: Allegro
        # finds no X display although ours answers (the game's error output
        # says Allegro's reason). Twice more after a pause, then it counts.
        e2e_display_flake "$logs/out.txt" && [ $try != 3 ] && ! kill -0 $GAME_PID 2>/dev/null || break
        wait $GAME_PID 2>/dev/null
        sleep 1
        echo "  starting the game once more"
    done
    return 1
}

# Whether the game whose output is in $1 found no X display although ours
# answers (see e2e_start_game).
e2e_display_flake() { grep -q "COULD NOT INITIALIZE GRAPHICS" "$1" 2>/dev/null && xdpyinfo >/dev/null 2>&1; }

# e2e_run_to_box DIR OUT [SHOT]: runs $GAME in DIR, its output to OUT, until
# it ends, closing the message box (an xmessage, its child) it shows, after
# a screenshot to SHOT when given; sets BOX (yes or no) and RC. As in
# e2e_start_game, a start that found no display is tried twice more.
e2e_run_to_box() {
    local dir=$1 out=$2 shot=${3:-} try pid
    for try in 1 2 3; do
        ( cd "$dir" && exec "$GAME" >"$out" 2>&1 </dev/null ) &
        pid=$!
        BOX=no
        for _ in $(seq 1 100); do
            kill -0 $pid 2>/dev/null || break
            if xdotool search --name xmessage >/dev/null 2>&1; then
                BOX=yes; sleep 0.3; [ -z "$shot" ] || e2e_shot "$shot"
                pkill -x xmessage -P $pid; break
            fi
            sleep 0.1
        done
        wait $pid; RC=$?
        e2e_display_flake "$out" && [ $try != 3 ] || return 0
        echo "  no window (exit status $RC):"; sed 's/^/    /' "$out"
        sleep 1
        echo "  starting it once more"
    done
}

# Waits up to 10 s for the game to end; sets GAME_RC.
e2e_wait_exit() {
    for _ in $(seq 1 100); do
        if ! kill -0 $GAME_PID 2>/dev/null; then
            wait $GAME_PID; GAME_RC=$?; GAME_PID=; return 0
        fi
        sleep 0.1
    done
    GAME_RC=999
    return 1
}

e2e_move() { xdotool mousemove "$1" "$2"; sleep 0.05; }
# A press held about 50 ms, as a person clicks.
e2e_click() { e2e_move "$1" "$2"; xdotool mousedown 1; sleep 0.05; xdotool mouseup 1; sleep 0.15; }
e2e_key() { xdotool key --clearmodifiers "$@"; sleep 0.15; }
# Holds a chord about 100 ms, e.g. e2e_chord alt x
e2e_chord() {
    local k
    for k in "$@"; do xdotool keydown "$k"; done
    sleep 0.1
    for k in $(echo "$@" | tr ' ' '\n' | tac); do xdotool keyup "$k"; done
    sleep 0.15
}
e2e_shot() { import -window root -depth 8 "$1" 2>/dev/null; }

# The helpers below work on the script's screenshots by name: they read
# $SHOTS (the script's screenshot folder), and the card readers also
# $HELPER (tests/e2e_helper) and $DATA (data.dat), all set by the script.

# e2e_shot_named NAME [PAUSE] [ppm]: after PAUSE seconds (0 by default, for
# the slide or the redraw to end) the screen as $SHOTS/NAME.png; with "ppm"
# also as NAME.ppm, which the helper's card reader takes.
e2e_shot_named() {
    [ "${2:-0}" = 0 ] || sleep "$2"
    e2e_shot "$SHOTS/$1.png"
    [ "${3:-}" != ppm ] || convert "$SHOTS/$1.png" ppm:"$SHOTS/$1.ppm"
}

# e2e_seen NAME [LAYOUT]: the cards the helper reads on NAME.ppm in the
# layout (N by default: no bars; W with them), as the helper prints a table.
e2e_seen() { "$HELPER" cards "$DATA" "$SHOTS/$1.ppm" "${2:-N}"; }

# e2e_shot_pixel_is NAME X Y R,G,B: that pixel of NAME.png has that colour.
e2e_shot_pixel_is() { e2e_pixel_is "$SHOTS/$1.png" "$2" "$3" "$4"; }

# e2e_colour_count NAME R,G,B: how many pixels of NAME.png have that colour.
e2e_colour_count() {
    convert "$SHOTS/$1.png" -fill black +opaque "rgb($2)" -fill white -opaque "rgb($2)" \
        -format "%[fx:int(w*h*mean+0.5)]" info:
}

# The win's picture is on NAME.png: its light cyan, which nothing else shows
# that much of.
e2e_has_win_picture() { test "$(e2e_colour_count "$1" 128,248,240)" -gt 200; }

# e2e_table_of NAME: the table of NAME.png below the menu bar (no bars), the
# king's box blanked since he follows the pointer, as NAME.table.png.
e2e_table_of() {
    convert "$SHOTS/$1.png" -crop 648x498+0+22 +repage -fill black -draw "rectangle 309,29 344,64" \
        "$SHOTS/$1.table.png"
}
# e2e_same_table A B: the tables of A.png and B.png are the same, pixel for
# pixel; e2e_differ_table A B: they are not.
e2e_same_table() {
    e2e_table_of "$1"; e2e_table_of "$2"
    test "$(compare -metric AE "$SHOTS/$1.table.png" "$SHOTS/$2.table.png" null: 2>&1)" = 0
}
e2e_differ_table() { ! e2e_same_table "$1" "$2"; }

# Layout without bars at 1x: the middle of column C, and a point on the
# lowest card of a column of N cards.
e2e_col_x() { echo $((12 + 79 * ($1 - 1) + 35)); }
e2e_card_y() { echo $((133 + 18 * ($1 - 1) + 50)); }

# Colour of a pixel of a PNG as "r,g,b".
e2e_pixel() {
    convert "$1" -format "%[fx:int(255*p{$2,$3}.r)],%[fx:int(255*p{$2,$3}.g)],%[fx:int(255*p{$2,$3}.b)]" info:
}

e2e_pixel_is() { test "$(e2e_pixel "$1" "$2" "$3")" = "$4"; }

# e2e_click_move SX SY TX TY: one move as a player clicks it: the card, then
# (the pointer brought near first) its target.
e2e_click_move() {
    e2e_click "$1" "$2"
    e2e_move $(($3 - 3)) $(($4 - 3))
    e2e_click "$3" "$4"
}
# e2e_click_moves FILE: every move of a plan (lines as below) clicked, no
# look in between, then the script's rest_pointer.
e2e_click_moves() {
    local sx sy tx ty
    while read -r sx sy tx ty _; do e2e_click_move "$sx" "$sy" "$tx" "$ty"; done <"$1"
    rest_pointer
}

# Clicks a plan from the helper's solve, one "sx sy tx ty table" line a move,
# as a player would: the card, then (pointer brought near first) its target,
# then PAUSE seconds (0 by default) for slides and moves home. Every EVERY
# moves (10 by default) it calls the script's rest_pointer, shot moveN and
# seen moveN LAYOUT, and stops where the table seen is not the plan's.
# Sets PLAN_MOVES (moves clicked), PLAN_OFF ("" when all followed) and
# PLAN_LAST (the table the last move clicked should leave).
e2e_click_plan() {
    local plan=$1 layout=$2 every=${3:-10} pause=${4:-0} sx sy tx ty expect got
    PLAN_MOVES=0 PLAN_OFF="" PLAN_LAST=""
    while read -r sx sy tx ty expect; do
        e2e_click_move "$sx" "$sy" "$tx" "$ty"
        [ "$pause" = 0 ] || sleep "$pause"
        PLAN_MOVES=$((PLAN_MOVES + 1))
        if [ $((PLAN_MOVES % every)) = 0 ]; then
            rest_pointer
            shot "move$PLAN_MOVES"
            got=$(seen "move$PLAN_MOVES" "$layout")
            if [ "$got" != "$expect" ]; then PLAN_OFF="after move $PLAN_MOVES: saw $got, expected $expect"; break; fi
        fi
        PLAN_LAST=$expect
    done <"$plan"
}

# A settings record as the game keeps it: 13 little-endian int32 in an Allegro
# packfile (the stored, uncompressed variant "slh.", which the game reads alike).
# e2e_write_settings DIR closed won lost best_win best_loss streak last ms alrand full bars anim speed
e2e_write_settings() {
    local dir=$1 v s; shift
    {
        printf 'slh.'
        for v in "$@"; do
            v=$((v & 0xFFFFFFFF))
            for s in 0 8 16 24; do printf "\\$(printf '%03o' $(((v >> s) & 255)))"; done
        done
    } >"$dir/setastat.fyl"
}
# The defaults with the title and status bar shown.
e2e_settings_with_bars() { e2e_write_settings "$1" 1 0 0 0 0 0 -1 1 0 0 1 1 10; }

# The 13 fields of DIR/setastat.fyl on one line as the helper prints them
# ("closed won lost ..."; nothing or its complaint for a bad file), and the
# games won and lost of them.
e2e_stats_line() { "$HELPER" settings "$1/setastat.fyl" 2>/dev/null | head -n 1; }
e2e_won_count() { "$HELPER" settings "$1/setastat.fyl" 2>/dev/null | awk 'NR == 1 { print $2 }'; }
e2e_lost_count() { "$HELPER" settings "$1/setastat.fyl" 2>/dev/null | awk 'NR == 1 { print $3 }'; }

# Alt+X, then up to 10 s for the game to end (GAME_RC as e2e_wait_exit).
e2e_quit_game() { e2e_chord alt x; e2e_wait_exit; }

# A script in parts keeps its third argument in PART ("all" when none):
# e2e_part NAME guards a section that part NAME runs.
e2e_part() { [ "$PART" = all ] || [ "$PART" = "$1" ]; }

e2e_check() {
    local what=$1; shift
    if "$@"; then E2E_PASSES=$((E2E_PASSES + 1)); echo "ok: $what"
    else E2E_FAILS=$((E2E_FAILS + 1)); echo "FAILED: $what"; fi
}

e2e_finish() {
    echo "$E2E_PASSES passed, $E2E_FAILS failed"
    [ $E2E_FAILS -eq 0 ]
}

# Select Game by F3, the number typed, OK; then the script's own
# rest_pointer puts the pointer where its shots want it.
e2e_select_game() {
    e2e_key F3
    xdotool type --delay 60 "$1"
    sleep 0.2
    e2e_click 360 352
    rest_pointer
}
# The same while a game runs: the quit confirmation first, Yes.
e2e_select_game_in_play() {
    e2e_key F3
    sleep 0.2
    e2e_click 357 272
    xdotool type --delay 60 "$1"
    sleep 0.2
    e2e_click 360 352
    rest_pointer
}
