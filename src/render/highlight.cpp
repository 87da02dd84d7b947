#include "render/highlight.h"

#include "game/cards.h"
#include "game/geometry.h"
#include "render/frame.h"
#include "render/pointer.h"
#include "shell/datafile.h"
#include "shell/state.h"
#include "ui/menus.h"
#include "ui/widgets.h"

// The highlight is built in the bottom-right corner of `buffer`: a pointer
// reaching past the card's right or lower edge is clipped by the bitmap.
static const int OUT_X = 729;
static const int OUT_Y = 504;
static const int CARD_W = 71;
static const int CARD_H = 96;
static const int ROW_STEP = 18;

void invert_card_color(BITMAP *p)
{
    const int depth = bitmap_color_depth(screen);
    // Mask colour above the output, so pointer rows above the card take nothing from it.
    rectfill(buffer, OUT_X, OUT_Y - 1 - mouse1.cursor_h, 800, OUT_Y - 1, colour[COLOUR_MASK]);

    bool yellow = false, red = false, black = false;
    for (int x = 0; x < CARD_W; x++) {
        for (int y = 0; y < CARD_H; y++) {
            const int c = getpixel(p, x, y);
            const int r = getr_depth(depth, c), g = getg_depth(depth, c), b = getb_depth(depth, c);
            if (r == 255 && g == 255 && b == 0) yellow = true;
            if (r == 255 && g == 0 && b == 0) red = true;
            if (r == 0 && g == 0 && b == 0) black = true;
            putpixel(buffer, OUT_X + x, OUT_Y + y, makecol_depth(depth, 255 - r, 255 - g, 255 - b));
        }
    }

    // Number cards get cyan where the inversion would only swap black and
    // white; court cards (with pure yellow) stay a plain negative.
    int from = -1;
    if (!yellow && red) from = 255;
    else if (!yellow && black) from = 0;
    if (from >= 0) {
        const int cyan = makecol_depth(depth, 0, 255, 255);
        for (int x = 0; x < CARD_W; x++) {
            for (int y = 0; y < CARD_H; y++) {
                const int c = getpixel(buffer, OUT_X + x, OUT_Y + y);
                if (getr_depth(depth, c) == from && getg_depth(depth, c) == from && getb_depth(depth, c) == from)
                    putpixel(buffer, OUT_X + x, OUT_Y + y, cyan);
            }
        }
    }
    apply_transparent(buffer, 1);
}

// A card picture masked over the table at (x, y), the pointer kept whole:
// where the card's corners let the table through, the scene stays.
static void show_card_bitmap(BITMAP *pic, int x, int y)
{
    pointer_off(dblbuffer, x, y, CARD_W, CARD_H);
    masked_blit(pic, dblbuffer, 0, 0, x, y, CARD_W, CARD_H);
    pointer_on(dblbuffer, x, y, CARD_W, CARD_H);
    blit(dblbuffer, screen, x, y, x, y, CARD_W, CARD_H);
}

// The peek's picture in cardtemp2 goes up with the pointer over it.
static void show_peek_bitmap(int x, int y) { show_card_bitmap(cardtemp2, x, y); }

void draw_card_keeping_pointer(BITMAP *pic, int x, int y)
{
    blit(pic, cardtemp, 0, 0, 0, 0, CARD_W, CARD_H);
    show_card_bitmap(cardtemp, x, y);
}

void draw_selected_card(DATAFILE *dat, int widget)
{
    const Widget &w = form[widget];
    invert_card_color(dat_bitmap(dat, w.value));
    blit(buffer, cardtemp, OUT_X, OUT_Y, 0, 0, CARD_W, CARD_H);
    show_card_bitmap(cardtemp, w.x, w.y);
}

static bool find_in_columns(int value, int *col, int *row)
{
    for (int c = 1; c <= 8; c++) {
        for (int r = 0; r < CARD_ROWS; r++) {
            if (card[c][r] != value) continue;
            *col = c;
            *row = r;
            return true;
        }
    }
    return false;
}

void mouse_rclick_events(DATAFILE *dat)
{
    if (global.modal_open == 1 || main_menu_sel_f != 0) return;
    const int px = mouse1.x, py = mouse1.y;
    for (int i = fn - 1; i >= 0; i--) {
        const Widget &w = form[i];
        if (w.kind != KIND_CARD || w.top != 0) continue;
        if (!(px > w.x && px < w.x + w.w && py > w.y && py < w.y + ROW_STEP)) continue;
        blit(dat_bitmap(dat, w.value), cardtemp2, 0, 0, 0, 0, w.w, w.h);
        show_peek_bitmap(w.x, w.y);
        global.peek_active = 1;
        global.peek_widget = i;
        return;
    }
}

// The column as it lies under the peeked card, back over the peek.
static void restore_peeked_column(DATAFILE *dat)
{
    const Widget &pw = form[global.peek_widget];
    // A peek at a free-cell card stays armed; once that card has gone home
    // its widget no longer says where it is drawn.
    if (pw.kind != KIND_CARD) {
        global.peek_active = 0;
        return;
    }
    // The whole card first: the covering cards go over it masked, so their
    // rounded corners show what lies beneath them in the column.
    blit(dat_bitmap(dat, pw.value), cardtemp2, 0, 0, 0, 0, pw.w, pw.h);
    int col = 0, row = 0;
    if (find_in_columns(pw.value, &col, &row)) {
        for (int k = row + 1; k < CARD_ROWS && card[col][k] != NO_CARD; k++) {
            const int off = (k - row) * ROW_STEP;
            card_position(card[col][k]);
            BITMAP *pic = dat_bitmap(dat, card[col][k]);
            int sx = 0, sy = 0;
            if (form[Curr_card].state == 1) {
                invert_card_color(pic);
                pic = buffer;
                sx = OUT_X;
                sy = OUT_Y;
            }
            masked_blit(pic, cardtemp2, sx, sy, 0, off, pw.w, pw.h - off);
        }
        global.peek_active = 0;
    }
    show_peek_bitmap(pw.x, pw.y);
}

void mouse_rrelease_events(DATAFILE *dat)
{
    if (global.peek_active != 1) return;
    restore_peeked_column(dat);
}

void end_peek(DATAFILE *dat)
{
    if (global.peek_active != 1) return;
    // A free-cell peek stays armed after its release; only one whose button
    // is still held (or whose release waits for this pass) shows anything.
    if (mouse1.right_down == 1 || mouse1.right_release == 1) restore_peeked_column(dat);
    global.peek_active = 0;
}
