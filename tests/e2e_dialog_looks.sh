#!/usr/bin/env bash
# The real game in a window: Credits, About Tarnivelo and About Author opened
# from the Help menu by clicks, and Options by F5. On each screenshot the
# dialog's bevelled frame is exactly the frame's colours all round (the
# watermark stays inside), and every coloured text's ink reads at least 3 : 1
# against the grey face: a colour that did not is darkened just enough,
# keeping its hue, and one that did is drawn as given.
GAME=$1; BUILD=$2
. "$(dirname "$0")/e2e_lib.sh"
e2e_start_xvfb

SHOTS=$BUILD/e2e_dialog_looks
mkdir -p "$SHOTS"
WORK=$(mktemp -d)
e2e_check "game window opens" e2e_start_game "$WORK"

# frame_whole SHOT X Y W H: the raised bevel of a W x H dialog at (X, Y).
# Its far edge lies outside the picture: white on the left and top, pale grey
# just inside them, grey on the right and bottom.
frame_whole() {
    convert "$1" -crop "$4x$5+$2+$3" +repage txt:- | awk -F'[,:() ]+' -v W="$4" -v H="$5" '
        NR == 1 { next }
        {
            x = $1; y = $2; c = $3 "," $4 "," $5
            if (x == 0 || y == 0) want = "255,255,255"
            else if (x == W - 1 || y == H - 1) want = "127,127,127"
            else if (x == 1 || y == 1) want = "223,223,223"
            else next
            seen++
            if (c != want && wrong++ < 5) print "  frame pixel " x "," y " is " c ", not " want
        }
        END { exit !(seen == 3 * (W + H) - 9 && wrong == 0) }'
}

# row_reads SHOT X Y W H "r,g,b ...": the text in the box, on the face and the
# pale emblems, shows exactly one ink per given colour. Each ink reads 3 : 1
# on the face; a given colour that reads is drawn as it is, one that does not
# is scaled down to below 3.1 : 1 with its hue kept (channels within a step).
row_reads() {
    convert "$1" -crop "$4x$5+$2+$3" +repage txt:- | awk -F'[,:() ]+' -v given="$6" '
        function lum(r, g, b) { return 0.2126 * ch(r) + 0.7152 * ch(g) + 0.0722 * ch(b) }
        function ch(v) { v /= 255; return v <= 0.04045 ? v / 12.92 : ((v + 0.055) / 1.055) ^ 2.4 }
        function contrast(a, b) { return a > b ? (a + 0.05) / (b + 0.05) : (b + 0.05) / (a + 0.05) }
        function max3(a, b, c) { return a > b ? (a > c ? a : c) : (b > c ? b : c) }
        function abs(v) { return v < 0 ? -v : v }
        BEGIN { face = lum(191, 191, 191); n = split(given, want, " ") }
        NR == 1 { next }
        {
            c = $3 "," $4 "," $5
            if (c != "191,191,191" && c != "223,223,223") ink[c]++
        }
        END {
            bad = 0
            for (c in ink) {
                split(c, p, ",")
                r = contrast(lum(p[1], p[2], p[3]), face)
                if (r < 3) { print "  ink " c " only " r " : 1"; bad = 1 }
                found = 0
                for (i = 1; i <= n; i++) {
                    split(want[i], q, ",")
                    if (c == want[i]) { found = 1; used[i] = 1; break }
                    if (contrast(lum(q[1], q[2], q[3]), face) >= 3) continue
                    k = max3(p[1], p[2], p[3]) / max3(q[1], q[2], q[3])
                    if (k < 1 && abs(p[1] - q[1] * k) <= 1.5 && abs(p[2] - q[2] * k) <= 1.5 &&
                        abs(p[3] - q[3] * k) <= 1.5 && r < 3.1) { found = 1; used[i] = 1; break }
                }
                if (!found) { print "  ink " c " (" ink[c] " px, " r " : 1) is no given colour made readable"; bad = 1 }
            }
            for (i = 1; i <= n; i++) if (!used[i]) { print "  no ink for " want[i]; bad = 1 }
            exit bad
        }'
}

BLUE=0,40,192; RED=248,96,88; TEAL=0,128,128; GREEN=40,104,0; OCHRE=152,104,0
# Dialog origins and sizes; each text row as "dy dx colours" in the dialog,
# boxed from dx - 1 to the face's inner edge and 16 rows down.
CREDITS="190 125 412 191"
CREDITS_ROWS=("38 13 $BLUE $RED" "55 13 $BLUE $RED" "84 14 $TEAL" "101 14 $TEAL" "118 14 $TEAL"
              "147 14 $GREEN" "164 14 $GREEN")
ABOUT="190 125 380 296"
ABOUT_ROWS=("38 145 $RED $BLUE" "56 145 $BLUE" "74 145 $BLUE" "115 32 $OCHRE $TEAL" "132 32 $TEAL"
            "149 32 $TEAL" "166 32 $TEAL" "183 32 $TEAL" "215 32 $GREEN" "232 32 $GREEN"
            "249 32 $GREEN" "266 32 $GREEN")
AUTHOR="190 125 420 310"
AUTHOR_ROWS=("38 190 48,166,0 $RED" "57 190 184,128,248" "76 190 248,232,16" "95 190 $BLUE"
             "114 190 72,232,248" "133 190 $OCHRE" "175 32 $TEAL" "192 32 $TEAL" "209 32 $TEAL"
             "226 32 $TEAL" "243 32 $TEAL" "260 32 $TEAL" "277 32 $TEAL")
OPTIONS="300 200 300 280"
OPTIONS_ROWS=("57 135 255,255,255" "174 37 0,0,0")

# check_dialog NAME SHOT "X Y W H" ROW...
check_dialog() {
    local name=$1 shot=$2 x y w h row dy dx colours
    read -r x y w h <<<"$3"; shift 3
    e2e_check "$name: frame whole" frame_whole "$shot" "$x" "$y" "$w" "$h"
    for row in "$@"; do
        read -r dy dx colours <<<"$row"
        e2e_check "$name: text at $dx,$dy reads" row_reads "$shot" $((x + dx - 1)) $((y + dy)) \
            $((w - 2 - dx)) 16 "$colours"
    done
}

# open_from_help Y SHOT: the Help menu, the item at height Y, the pointer off the dialog.
open_from_help() {
    e2e_move 70 9
    e2e_click 70 9
    e2e_move 80 "$1"
    e2e_click 80 "$1"
    e2e_move 20 500
    sleep 0.2
    e2e_shot "$2"
}

open_from_help 56 "$SHOTS/credits.png"
check_dialog Credits "$SHOTS/credits.png" "$CREDITS" "${CREDITS_ROWS[@]}"
e2e_key Escape
open_from_help 76 "$SHOTS/about.png"
check_dialog "About Tarnivelo" "$SHOTS/about.png" "$ABOUT" "${ABOUT_ROWS[@]}"
e2e_key Escape
open_from_help 96 "$SHOTS/about_author.png"
check_dialog "About Author" "$SHOTS/about_author.png" "$AUTHOR" "${AUTHOR_ROWS[@]}"
e2e_key Escape

e2e_key F5
e2e_move 20 500
sleep 0.2
e2e_shot "$SHOTS/options.png"
check_dialog Options "$SHOTS/options.png" "$OPTIONS" "${OPTIONS_ROWS[@]}"
e2e_key Escape

e2e_chord alt x
e2e_wait_exit
e2e_check "Alt+X leaves with exit code 0" test "$GAME_RC" = 0

for f in "$SHOTS"/*.png; do convert "$f" -crop 648x520+0+0 +repage "$f"; done
rm -rf "$WORK"
e2e_finish
