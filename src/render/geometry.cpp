#include "render/geometry.h"

#include "game/cards.h"
#include "render/animation.h"
#include "render/bitmaps.h"
#include "render/card_metrics.h"
#include "render/frame.h"
#include "render/highlight.h"
#include "render/pointer.h"
#include "render/resources.h"
#include "state/settings.h"
#include "state/state.h"
#include "state/widgets.h"

int Curr_pos[2];
int Curr_card;
int Prev_pos[2];
int Prev_card;

static const int STATUS_BAR_H = 28;

int column_x(int c)
{
    if (temp_go_full_screen == 1) return 80 + 80 * (c - 1);
    return 12 + 79 * (c - 1);
}

int table_bottom() { return bars_shown() ? screen_height() - STATUS_BAR_H : screen_height(); }

int cards_in_column(int c)
{
    int n = 0;
    while (n < CARD_ROWS && card[c][n] != NO_CARD && card[c][n] != EMPTY_COLUMN) n++;
    return n;
}

int column_row_step(int length)
{
    if (length < 2) return ROW_STEP;
    const int room = table_bottom() - CARD_H - FOCUS_Y;
    const int step = room / (length - 1);
    if (step >= ROW_STEP) return ROW_STEP;
    // A table too small for any step still keeps the cards in order.
    return step < 1 ? 1 : step;
}

int row_step(int c) { return column_row_step(cards_in_column(c)); }

int row_y(int c, int r) { return FOCUS_Y + row_step(c) * r; }

static int card_widget(int value)
{
    for (int i = 0; i < fn; i++)
        if (form[i].value == value && form[i].kind == KIND_CARD) return i;
    return -1;
}

void lay_out_column(DATAFILE *dat, int c, int step)
{
    const int n = cards_in_column(c);
    bool moved = false;
    for (int r = 0; r < n; r++) {
        const int i = card_widget(card[c][r]);
        if (i < 0) continue;
        const int y = FOCUS_Y + step * r;
        if (form[i].y != y || form[i].x != column_x(c)) moved = true;
        form[i].x = column_x(c);
        form[i].y = y;
    }
    if (!moved) return;

    // Composed afresh in temp, the pointer put back over it.
    const int x = column_x(c), y0 = FOCUS_Y, h = table_bottom() - FOCUS_Y;
    rectfill(temp, 0, 0, CARD_W - 1, h - 1, colour[COLOUR_TABLE]);
    for (int r = 0; r < n; r++) {
        const int i = card_widget(card[c][r]);
        BITMAP *pic = dat_bitmap(dat, card[c][r]);
        int sx = 0, sy = 0;
        if (i >= 0 && form[i].state == 1) {
            invert_card_color(pic);
            pic = buffer;
            sx = HIGHLIGHT_OUT_X;
            sy = HIGHLIGHT_OUT_Y;
        }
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

void place_cards(DATAFILE *dat)
{
    draw_game_number(dat);

    for (int c = 1; c <= 8; c++) {
        const int x = column_x(c);
        const int last_row = c <= 4 ? 6 : 5;
        const int step = column_row_step(last_row + 1);
        for (int r = 0; r <= last_row; r++) {
            const int y = FOCUS_Y + step * r;
            Widget w{};
            w.kind = KIND_CARD;
            w.value = card[c][r];
            w.top = r == last_row ? 1 : 0;
            w.id = ID_CARD;
            w.h = CARD_H;
            w.w = CARD_W;
            w.col = c;
            w.row = r;
            w.x = x;
            w.y = y;
            w.focus_y = FOCUS_Y;
            w.state = 0;
            w.hover = 2;
            // Only the uncovered cards take clicks; the others join when uncovered.
            register_widget(w, r == last_row);

            masked_blit(dat_bitmap(dat, card[c][r]), dblbuffer, 0, 0, x, y, CARD_W, CARD_H);
            blit(dblbuffer, screen, x, y, x, y, CARD_W, CARD_H);
        }
    }
}

void card_position(int value)
{
    for (int c = 1; c <= 8; c++) {
        for (int r = 0; r < CARD_ROWS; r++) {
            if (card[c][r] != value) continue;
            for (int i = 0; i < fn; i++)
                if (form[i].value == value) Curr_card = i;
            Curr_pos[0] = c;
            Curr_pos[1] = r;
            return;
        }
    }
}

void previous_card(int widget)
{
    const int value = form[widget].value;
    // No early stop: with several empty columns (98) the last one decides.
    for (int c = 1; c <= 8; c++) {
        for (int r = 0; r < CARD_ROWS; r++) {
            if (card[c][r] != value) continue;
            if (r == 0) {
                Prev_card = -1;
                Prev_pos[0] = c;
                Prev_pos[1] = -1;
                continue;
            }
            const int above = card[c][r - 1];
            for (int i = 0; i < fn; i++) {
                if (form[i].value == above) {
                    Prev_card = i;
                    break;
                }
            }
            Prev_pos[0] = c;
            Prev_pos[1] = r - 1;
        }
    }
}
