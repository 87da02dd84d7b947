#include "game/cards.h"

#include <cstdint>

#include "game/capacity.h"
#include "render/card_metrics.h"
#include "render/frame.h"
#include "state/settings.h"
#include "state/state.h"

int card[CARD_COLUMNS][CARD_ROWS];
CellRecord freecell[8];
int fillcell[4];
int cards_left = 0;
int game_number = 0;
int my_seed = 0;

void my_srand(int seed) { my_seed = seed; }

int my_rand()
{
    // 32-bit wrap-around, done unsigned to stay defined.
    my_seed = (int32_t)((uint32_t)my_seed * 214013u + 2531011u);
    return ((uint32_t)my_seed >> 16) & 0x7FFF;
}

static void deal(int number)
{
    for (int c = 0; c < CARD_COLUMNS; c++)
        for (int r = 0; r < CARD_ROWS; r++) card[c][r] = NO_CARD;
    int deck[52];
    for (int i = 0; i < 52; i++) deck[i] = i;
    int left = 52;
    my_srand(number);
    for (int i = 0; i < 52; i++) {
        int j = my_rand() % left;
        card[(i % 8) + 1][i / 8] = deck[j];
        left--;
        deck[j] = deck[left];
    }
}

void ms_deals(int number) { deal(number); }
void alrand_deals(int number) { deal(number); }

void init_freecell(DATAFILE *dat)
{
    global.peek_active = 0;
    global.selected_widget = 0;
    global.card_selected = 0;
    global.game_state = GAME_PLAYING;
    setastat.game_closed = 0;
    save_settings();
    global.king_tracking = 1;
    flag.recalc_targets = 0;
    flag.cursor_shape = CURSOR_ARROW;
    flag.drop_cursor_armed = 0;
    flag.click_selects = 1;
    free_n = 0;
    cards_left = 52;
    for (int i = 0; i < 4; i++) fillcell[i] = NO_CARD;
    draw_freecell(dat);

    bool bars = temp_show_full_display == 1 || temp_go_full_screen == 1;
    int top = bars ? 50 : 23;
    int x0 = temp_go_full_screen == 1 ? 69 : 4;
    int home0 = x0 + 288 + (temp_go_full_screen == 1 ? 78 : 65);
    for (int i = 0; i < 8; i++) {
        CellRecord &c = freecell[i];
        c.value = NO_CARD;
        c.kind = i < 4 ? 0 : 1;
        c.w = CELL_W;
        c.h = CELL_H;
        c.x = i < 4 ? x0 + CELL_W * i : home0 + CELL_W * (i - 4);
        c.y = top;
    }
}
