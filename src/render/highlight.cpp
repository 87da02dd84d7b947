#include "render/highlight.h"

#include <optional>

#include "game/current_game.h"
#include "render/bitmaps.h"
#include "render/card_metrics.h"
#include "render/frame.h"
#include "render/geometry.h"
#include "render/pointer.h"
#include "render/resources.h"
#include "render/widget_query.h"
#include "state/state.h"
#include "state/widgets.h"

// The highlight is built in the bottom-right corner of `buffer`: a pointer
// reaching past the card's right or lower edge is clipped by the bitmap.
static const int OUT_X = HIGHLIGHT_OUT_X;
static const int OUT_Y = HIGHLIGHT_OUT_Y;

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
    if (!yellow && red)
        from = 255;
    else if (!yellow && black)
        from = 0;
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

void show_peek(DATAFILE *dat, int widget)
{
    const Widget &w = form[widget];
    blit(dat_bitmap(dat, w.value), cardtemp2, 0, 0, 0, 0, w.w, w.h);
    show_peek_bitmap(w.x, w.y);
}

void restore_peeked_column(DATAFILE *dat)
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
    if (pw.state == 1) {
        // Selected since the press (in a cell, or uncovered by now): it goes
        // back highlighted.
        invert_card_color(dat_bitmap(dat, pw.value));
        blit(buffer, cardtemp2, OUT_X, OUT_Y, 0, 0, pw.w, pw.h);
    }
    if (const std::optional<CardSpot> spot = find_card(pw.value)) {
        const model::Table &t = current_table();
        const int col = spot->col, row = spot->row;
        for (int k = row + 1; k < t.len[col]; k++) {
            const int off = (k - row) * row_step(col);
            const int covering = card_widget(t.card[col][k]);
            BITMAP *pic = dat_bitmap(dat, t.card[col][k]);
            int sx = 0, sy = 0;
            if (covering >= 0 && form[covering].state == 1) {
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

void end_peek(DATAFILE *dat)
{
    if (global.peek_active != 1) return;
    // A free-cell peek stays armed after its release; only one whose button
    // is still held (or whose release waits for this pass) shows anything.
    if (mouse1.right_down == 1 || mouse1.right_release == 1) restore_peeked_column(dat);
    global.peek_active = 0;
}
