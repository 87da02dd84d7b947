// The card table, the cells and the deals.
#pragma once

#include "game/card_codes.h"

// card[col][row]; row 0 is the deepest card, drawn at the top of the column.
extern int card[CARD_COLUMNS][CARD_ROWS];

// Where a cell lies on the screen is the drawing's business (cell_rect).
struct CellRecord {
    int value;  // card lying there (a home cell's top card); 99 = empty
    int kind;   // CELL_FREE or CELL_HOME
};
const int CELL_FREE = 0;
const int CELL_HOME = 1;
const int CELL_COUNT = 8;
// Records 0-3 are the free cells, 4-7 the home cells, left to right.
extern CellRecord freecell[CELL_COUNT];
extern int fillcell[4];  // top card of home cells 0-3, 99 = empty
extern int cards_left;   // cards not yet home; 0 = won
extern int game_number;  // the deal on the table

extern int my_seed;
void my_srand(int seed);
int my_rand();  // the Microsoft C run-time generator, 0..32767

// Fill `card` with the deal for this number (the two options deal alike).
void ms_deals(int number);
void alrand_deals(int number);

// Empties the cells and the home cells and counts all 52 cards in play,
// ready for a deal.
void clear_cells();
