#include "game/cards.h"

#include <cstdint>

int card[CARD_COLUMNS][CARD_ROWS];
CellRecord freecell[CELL_COUNT];
int fillcell[4];
int cards_left = 0;
int game_number = 0;
int my_seed = 0;

void my_srand(int seed) { my_seed = seed; }

int my_rand()
{
    // 32-bit wrap-around, done unsigned to stay defined.
    my_seed = (int32_t)((uint32_t)my_seed * 214013U + 2531011U);
    return (int)(((uint32_t)my_seed >> 16) & 0x7FFF);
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

void clear_cells()
{
    cards_left = 52;
    for (int i = 0; i < 4; i++) fillcell[i] = NO_CARD;
    for (int i = 0; i < CELL_COUNT; i++) {
        freecell[i].value = NO_CARD;
        freecell[i].kind = i < 4 ? CELL_FREE : CELL_HOME;
    }
}
