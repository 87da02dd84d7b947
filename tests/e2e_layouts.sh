#!/usr/bin/env bash
# The real game in each of its three layouts, chosen through "setastat.fyl":
# the drawn frame, the cells and the king at their pixels on a screenshot, then
# a deal through the Game menu with the cards in the layout's columns.
# Screenshots are kept in <build>/e2e_layouts/ for looking at.
GAME=$(readlink -f "$1"); BUILD=$(readlink -f "$2")
. "$(dirname "$0")/e2e_lib.sh"

SHOTS="$BUILD/e2e_layouts"
mkdir -p "$SHOTS"

write_settings() {
    local dir=$1 full=$2 bars=$3
    e2e_write_settings "$dir" 1 0 0 0 0 0 -1 1 0 "$full" "$bars" 1 10
}

start_display() { e2e_start_xvfb "$1"; }
stop_display() {
    if [ -n "${GAME_PID:-}" ]; then
        e2e_chord alt x
        e2e_wait_exit || { kill $GAME_PID 2>/dev/null; wait $GAME_PID 2>/dev/null; GAME_PID=; }
    fi
    kill $XVFB_PID 2>/dev/null
    wait $XVFB_PID 2>/dev/null
    XVFB_PID=
}

# pixels SHOT "x,y" ... : prints "r,g,b" per point, one convert for all.
pixels() {
    local shot=$1 fmt="" p x y
    shift
    for p in "$@"; do
        x=${p%,*}; y=${p#*,}
        fmt="$fmt%[fx:int(255*p{$x,$y}.r)],%[fx:int(255*p{$x,$y}.g)],%[fx:int(255*p{$x,$y}.b)]\n"
    done
    convert "$shot" -format "$fmt" info:
}

# expect SHOT LABEL "x,y=r,g,b" ... : one check for the whole list.
expect() {
    local shot=$1 label=$2
    shift 2
    local points=() wants=() e
    for e in "$@"; do points+=("${e%%=*}"); wants+=("${e#*=}"); done
    local got i=0 bad=""
    while read -r got; do
        [ "$got" = "${wants[$i]}" ] || bad="$bad (${points[$i]}: $got, want ${wants[$i]})"
        i=$((i + 1))
    done < <(pixels "$shot" "${points[@]}")
    [ $i -eq ${#points[@]} ] || bad="$bad (read $i of ${#points[@]} pixels)"
    [ -z "$bad" ] || echo "  $label:$bad"
    [ -z "$bad" ]
}

# Black pixels in a w x h area at x, y.
black_count() {
    convert "$1" -crop "$4x$5+$2+$3" +repage -fill white +opaque black -format "%[fx:int(w*h*(1-mean)+0.5)]" info:
}

NAVY=0,0,127; BLACK=0,0,0; WHITE=255,255,255; LIGHT=191,191,191; GREY=127,127,127
PALE=223,223,223; GREEN=0,120,0; BRIGHT=0,255,0

check_layout() {
    local name=$1 full=$2 bars=$3 display=$4 W=$5 H=$6
    local top=23 x0=4 home=357 king=305 focus=133 menu_y=0 pitch=79 first=12 label_y=3
    if [ "$bars" = 1 ] || [ "$full" = 1 ]; then top=50; focus=160; menu_y=27; label_y=30; fi
    if [ "$full" = 1 ]; then x0=69; home=435; king=377; pitch=80; first=80; fi

    start_display "$display"
    local work
    work=$(mktemp -d)
    write_settings "$work" "$full" "$bars"
    e2e_check "$name: the game starts" e2e_start_game "$work"
    local shot="$SHOTS/$name-empty.png" dealt="$SHOTS/$name-dealt.png"
    e2e_shot "$shot"
    e2e_check "$name: the settings file was taken as it is" test ! -e "$work/setastat.fyl.bad"

    local ky=$((top + 25))
    e2e_check "$name: cells and king box" expect "$shot" cells \
        "$x0,$top=$BLACK" "$((x0 + 71)),$((top + 1))=$BRIGHT" "$((x0 + 1)),$((top + 96))=$BRIGHT" \
        "$((x0 + 35)),$((top + 50))=$GREEN" "$((x0 + 216)),$top=$BLACK" "$((x0 + 287)),$((top + 50))=$BRIGHT" \
        "$home,$top=$BLACK" "$((home + 216 + 71)),$((top + 96))=$BRIGHT" "$((home - 1)),$((top + 50))=$GREEN" \
        "$king,$ky=$BRIGHT" "$((king + 39)),$((ky + 38))=$BLACK" "$((king + 1)),$((ky + 38))=$BLACK" \
        "200,400=$GREEN"
    e2e_check "$name: menu bar with its underlined titles" expect "$shot" "menu bar" \
        "300,$((menu_y + 5))=$LIGHT" "300,$((menu_y + 19))=$GREY" "2,300=$GREY" \
        "14,$((menu_y + 14))=$BLACK" "24,$((menu_y + 14))=$BLACK" "63,$((menu_y + 14))=$BLACK" "74,$((menu_y + 14))=$BLACK"
    e2e_check "$name: \"Game\" and \"Help\" written" test "$(black_count "$shot" 14 "$menu_y" 88 13)" -gt 40

    if [ "$bars" = 1 ] || [ "$full" = 1 ]; then
        e2e_check "$name: title bar, icon and close box" expect "$shot" "title bar" \
            "300,5=$NAVY" "9,9=0,0,255" "10,15=$LIGHT" "$((W - 27)),6=$WHITE" "$((W - 7)),24=$BLACK" \
            "$((W - 24)),21=$LIGHT" "$((W - 18)),15=$BLACK" "$((W - 21)),18=$BLACK" "$((W - 13)),19=$BLACK"
        e2e_check "$name: title text in white" test "$(convert "$shot" -crop 200x14+25+8 +repage -fill black +opaque white -format "%[fx:int(w*h*mean+0.5)]" info:)" -gt 150
        e2e_check "$name: window frame" expect "$shot" frame \
            "0,300=$PALE" "1,300=$PALE" "100,1=$WHITE" "$((W - 1)),300=$BLACK" "$((W - 2)),300=$GREY" \
            "$((W - 3)),300=$LIGHT" "$((W - 4)),300=$GREEN"
        e2e_check "$name: status bar and clock box" expect "$shot" "status bar" \
            "100,$((H - 14))=$LIGHT" "100,$((H - 28))=$WHITE" "100,$((H - 1))=$BLACK" "$((W - 1)),$((H - 20))=$BLACK" \
            "$((W - 76)),$((H - 25))=$GREY" "$((W - 5)),$((H - 5))=$WHITE" \
            "$((W - 81)),$((H - 15))=$WHITE" "$((W - 80)),$((H - 15))=$GREY"
        e2e_check "$name: the clock shows a time" test "$(black_count "$shot" $((W - 70)) $((H - 23)) 55 15)" -gt 10
    else
        e2e_check "$name: no title bar, frame or status bar" expect "$shot" "no bars" \
            "300,5=$LIGHT" "$((W - 18)),15=$LIGHT" "$((W - 1)),300=$GREEN" "0,300=$GREEN" \
            "100,$((H - 14))=$GREEN" "$((W - 40)),$((H - 15))=$GREEN"
    fi

    # Deal through the Game menu: "New Game" is its first item.
    e2e_click 30 $((menu_y + 9))
    e2e_click 50 $((menu_y + 31))
    sleep 0.5
    e2e_shot "$dealt"
    local c x pts=() bottom
    for c in 1 2 3 4 5 6 7 8; do
        x=$((first + pitch * (c - 1)))
        bottom=$((focus + 18 * 6 + 96))
        [ $c -gt 4 ] && bottom=$((focus + 18 * 5 + 96))
        # Rounded top corner over the table, the face inside, the table
        # right of the card and below the column.
        pts+=("$x,$focus=$GREEN" "$((x + 2)),$((focus + 1))=$WHITE" "$((x + 71)),$((focus + 50))=$GREEN"
              "$((x + 35)),$bottom=$GREEN" "$((x + 35)),$((bottom - 1))=$BLACK")
    done
    e2e_check "$name: eight dealt columns in their places" expect "$dealt" columns "${pts[@]}"
    e2e_check "$name: game number label" test "$(black_count "$dealt" $((W - 100)) $label_y 80 16)" -gt 20
    e2e_check "$name: cells still empty after the deal" expect "$dealt" "cells after the deal" \
        "$x0,$top=$BLACK" "$((x0 + 35)),$((top + 50))=$GREEN" "$home,$top=$BLACK"

    stop_display
    rm -rf "$work"
}

check_layout plain 0 0 1024x768 648 520
check_layout bars 0 1 1024x768 648 520
check_layout full 1 0 800x600 800 600

e2e_finish
