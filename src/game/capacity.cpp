/*
 * Defines the shared capacity arrays and counters, which start at zero.
 */
#include "game/capacity.h"

int free_cell[9];
int free_n = 0;
int mouseD_card[MOUSED_CAPACITY];
int D_n = 0;

void calc_free_spaces() {}
