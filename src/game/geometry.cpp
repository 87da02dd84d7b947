/*
 * Turns column numbers into screen positions, lays out a fresh deal as widgets and pixels, and
 * looks cards up by value. place_cards reads the card table and draws each card into dblbuffer
 * first, then copies that patch to the screen. The two lookups scan columns 1 to 8 and leave their
 * answers in the globals below, so a caller must read them before the next lookup.
 */
#include "game/geometry.h"

#include "game/cards.h"
#include "render/card_metrics.h"
#include "render/frame.h"
#include "render/resources.h"
#include "state/settings.h"
#include "render/bitmaps.h"
#include "state/state.h"
#include "state/widgets.h"

int Curr_pos[2];
int Curr_card;
int Prev_pos[2];
int Prev_card;

int column_x(int c)
{
    // Column 1 starts at x 80 and column 8 at 640 here; the other layout runs from 12 to 565.
    if (temp_go_full_screen == 1) return 80 + 80 * (c - 1);
    return 12 + 79 * (c - 1);
}

static void draw_game_number(DATAFILE *dat)
{
    const int x = screen_width() - 100;
    const int y = bars_shown() ? 30 : 3;
    // Printed over the menu bar as init_screen left it, so nothing is erased first.
    if (setastat.opt_ms_deals == 1)
        textprintf_ex(dblbuffer, game_font(dat), x, y, 0, -1, "%s%d", "#MS ", game_number);
    if (setastat.opt_alrand_deals == 1)
        textprintf_ex(dblbuffer, game_font(dat), x, y, 0, -1, "%s%d", "#MS ", game_number);
    blit(dblbuffer, screen, x, y, x, y, 80, 16);
}

void place_cards(DATAFILE *dat)
{
    draw_game_number(dat);

    for (int c = 1; c <= 8; c++) {
        const int x = column_x(c);
        // Four columns of seven and four of six make up the 52 cards.
        const int last_row = c <= 4 ? 6 : 5;
        for (int r = 0; r <= last_row; r++) {
            const int y = FOCUS_Y + ROW_STEP * r;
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

// A value that is not in the table leaves the results as the previous lookup set them.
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
            // For a card at row 5 this is the value at row 4. The first widget holding it is
            // taken, whereas card_position keeps the last match.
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
