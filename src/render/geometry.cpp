/*
 * Works out where cards lie and turns the game's table into widgets and pictures. Positions come
 * from screen_layout, cell_rect and the length of a column, since a long column is squeezed until
 * its last card fits above table_bottom. place_table builds the whole table; lay_out_column later
 * moves the widgets of one column to a new step and repaints it. Both need the layout set by
 * init_screen, and place_table also needs the rectangles from place_cells.
 */
#include "render/geometry.h"

#include "game/cards.h"
#include "game/current_game.h"
#include "render/animation.h"
#include "render/bitmaps.h"
#include "render/card_metrics.h"
#include "render/cells.h"
#include "render/frame.h"
#include "render/highlight.h"
#include "render/pointer.h"
#include "render/resources.h"
#include "render/widget_query.h"
#include "state/settings.h"
#include "state/state.h"
#include "state/widgets.h"

static const int STATUS_BAR_H = 28;

// Columns count from 1: column 8 lies at 80 + 560 = 640 in full screen and at 12 + 553 = 565 in
// the window.
int column_x(int c)
{
    if (screen_layout.full_screen_layout == 1) return 80 + 80 * (c - 1);
    return 12 + 79 * (c - 1);
}

int table_bottom() { return bars_shown() ? screen_height() - STATUS_BAR_H : screen_height(); }

int cards_in_column(int c) { return current_table().len[c]; }

int column_row_step(int length)
{
    // Also keeps the divisor length - 1 from being zero.
    if (length < 2) return ROW_STEP;
    const int room = table_bottom() - CARD_H - screen_layout.FOCUS_Y;
    // With table_bottom 492 and FOCUS_Y 160 the room is 236: 10 cards would get 26 and are held to
    // 18, while 19 get 13, the last one ending at 160 + 234 + 96 = 490.
    const int step = room / (length - 1);
    if (step >= ROW_STEP) return ROW_STEP;
    // A table too small for any step still keeps the cards in order.
    return step < 1 ? 1 : step;
}

int row_step(int c) { return column_row_step(cards_in_column(c)); }

// The step follows the present length, so a y kept from before a card came or went can be out of
// date.
int row_y(int c, int r) { return screen_layout.FOCUS_Y + row_step(c) * r; }

void lay_out_column(DATAFILE *dat, int c, int step)
{
    const model::Table &t = current_table();
    const int n = cards_in_column(c);
    bool moved = false;
    for (int r = 0; r < n; r++) {
        const int i = card_widget(t.card[c][r]);
        // A card without a widget has no position to update but is still drawn below.
        if (i < 0) continue;
        const int y = screen_layout.FOCUS_Y + step * r;
        if (form[i].y != y || form[i].x != column_x(c)) moved = true;
        form[i].x = column_x(c);
        form[i].y = y;
    }
    // An empty column ends here as well, so nothing is erased for it.
    if (!moved) return;

    // Composed afresh in temp, the pointer put back over it.
    const int x = column_x(c), y0 = screen_layout.FOCUS_Y, h = table_bottom() - screen_layout.FOCUS_Y;
    rectfill(temp, 0, 0, CARD_W - 1, h - 1, colour[COLOUR_TABLE]);
    for (int r = 0; r < n; r++) {
        const int i = card_widget(t.card[c][r]);
        BITMAP *pic = dat_bitmap(dat, t.card[c][r]);
        int sx = 0, sy = 0;
        if (i >= 0 && form[i].state == 1) {
            // The highlight is built in one fixed corner of buffer, so it must be blitted before
            // the next card is inverted.
            invert_card_color(pic);
            pic = buffer;
            sx = HIGHLIGHT_OUT_X;
            sy = HIGHLIGHT_OUT_Y;
        }
        // Masked, so the rounded corners show the card beneath.
        masked_blit(pic, temp, sx, sy, 0, step * r, CARD_W, CARD_H);
    }
    pointer_on(temp, x, y0, CARD_W, h, x, y0);
    blit(temp, dblbuffer, 0, 0, x, y0, CARD_W, h);
    blit(dblbuffer, screen, x, y0, x, y0, CARD_W, h);
    // A card held over the column stays on top.
    lifted_scene_repainted(x, y0, CARD_W, h);
}

static void draw_game_number(DATAFILE *dat)
{
    const int x = screen_width() - 100;
    const int y = bars_shown() ? 30 : 3;
    // Printed over the menu bar as init_screen left it, so nothing is erased first.
    if (setastat.opt_ms_deals == 1) textprintf_ex(dblbuffer, game_font(dat), x, y, 0, -1, "%s%d", "#MS ", game_number);
    if (setastat.opt_alrand_deals == 1)
        textprintf_ex(dblbuffer, game_font(dat), x, y, 0, -1, "%s%d", "#MS ", game_number);
    blit(dblbuffer, screen, x, y, x, y, 80, 16);
}

static Widget card_at(int v, int x, int y, int focus_y, int top, int col, int row)
{
    Widget w{};
    w.kind = KIND_CARD;
    w.value = v;
    w.top = top;
    w.id = ID_CARD;
    w.h = CARD_H;
    w.w = CARD_W;
    w.col = col;
    w.row = row;
    w.x = x;
    w.y = y;
    w.focus_y = focus_y;
    w.state = 0;
    w.hover = 2;
    return w;
}

static void draw_card_at(DATAFILE *dat, int v, int x, int y)
{
    masked_blit(dat_bitmap(dat, v), dblbuffer, 0, 0, x, y, CARD_W, CARD_H);
    blit(dblbuffer, screen, x, y, x, y, CARD_W, CARD_H);
}

void place_table(DATAFILE *dat)
{
    const model::Table &t = current_table();
    for (int c = 1; c <= 8; c++) {
        const int x = column_x(c);
        const int n = t.len[c];
        // A long column lies squeezed.
        const int step = column_row_step(n);
        // Drawn from row 0 down, so each card overlaps the one before it.
        for (int r = 0; r < n; r++) {
            const int y = screen_layout.FOCUS_Y + step * r;
            // Only the uncovered cards take clicks; the others join when uncovered.
            register_widget(card_at(t.card[c][r], x, y, screen_layout.FOCUS_Y, r == n - 1 ? 1 : 0, c, r), r == n - 1);
            draw_card_at(dat, t.card[c][r], x, y);
        }
    }
    for (int i = 0; i < 4; i++) {
        if (t.cell[i] == NO_CARD) continue;
        const CellRect &cell = cell_rect[i];
        register_widget(card_at(t.cell[i], cell.x + 1, cell.y + 1, cell.y + 1, 0, 0, 0), true);
        draw_card_at(dat, t.cell[i], cell.x + 1, cell.y + 1);
    }
    for (int i = 0; i < 4; i++) {
        if (t.fillcell[i] == NO_CARD) continue;
        const CellRect &cell = cell_rect[4 + i];
        // Focus and column stay 0 and the widget is not listed, so a home card takes no clicks
        // itself.
        Widget w = card_at(t.fillcell[i], cell.x + 1, cell.y + 1, 0, 0, 0, 0);
        w.kind = KIND_HOME_CARD;
        register_widget(w, false);
        draw_card_at(dat, t.fillcell[i], cell.x + 1, cell.y + 1);
    }
    for (int c = 1; c <= 8; c++) {
        if (t.len[c] > 0) continue;
        // Nothing is drawn for an empty column; the card-sized placeholder gives it a place that
        // takes clicks.
        Widget p = card_at(EMPTY_COLUMN, column_x(c), screen_layout.FOCUS_Y, screen_layout.FOCUS_Y, 0, c, 0);
        p.kind = KIND_PLACEHOLDER;
        register_widget(p, true);
    }
}

void place_cards(DATAFILE *dat)
{
    draw_game_number(dat);
    place_table(dat);
}
